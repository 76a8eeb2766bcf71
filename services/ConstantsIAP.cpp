/*
 * Holds the product table and answers lookups in it. Find and AllProductIds both read the two
 * accessor functions, so a pack added to the gold list reaches the lookup and the id list without
 * further edits.
 */
#include "services/ConstantsIAP.h"

namespace spider {

const char* const ConstantsIAP::STORE_PUBLIC_KEY =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEALQ9+zB50M250qwnoNx6rhyD8wOfpr3jd244JDZzSLww=\n"
    "-----END PUBLIC KEY-----\n";

const std::vector<StoreProductInfo>& ConstantsIAP::GOLD_STORE_PRODUCTS() {
    // Built once, on the first call, and kept until the program ends, so references into it stay
    // valid.
    static const std::vector<StoreProductInfo> packs = {
        {"com.vortel.spider.gold1", "Starter Gold Pack", StoreProductType::Gold, 1000, 0},
        {"com.vortel.spider.gold2", "Novice Gold Pack", StoreProductType::Gold, 2000, 0},
        {"com.vortel.spider.gold3", "Best Gold Pack", StoreProductType::Gold, 3000, 0},
        {"com.vortel.spider.gold4", "Epic Gold Pack", StoreProductType::Gold, 4000, 0},
        {"com.vortel.spider.gold5", "Legendary Gold Pack", StoreProductType::Gold, 5000, 0},
        {"com.vortel.spider.gold6", "VIP Gold Pack", StoreProductType::Gold, 6000, 0},
    };
    return packs;
}

const StoreProductInfo& ConstantsIAP::LIMITED_REWARDED_OFFER() {
    static const StoreProductInfo offer{"com.vortel.spider.gold.limited", "Limited Offer Gold Pack",
                                        StoreProductType::Gold, 1000, 50};
    return offer;
}

const StoreProductInfo* ConstantsIAP::Find(const std::string& productId) {
    // Ids must match exactly: "com.vortel.spider.gold3" gives the 3000 gold pack. The result
    // points into a static table, so the caller must not free it and must expect null for an
    // unknown id.
    for (const StoreProductInfo& p : GOLD_STORE_PRODUCTS())
        if (p.ProductId == productId) return &p;
    if (LIMITED_REWARDED_OFFER().ProductId == productId) return &LIMITED_REWARDED_OFFER();
    return nullptr;
}

std::vector<std::string> ConstantsIAP::AllProductIds() {
    std::vector<std::string> ids;
    for (const StoreProductInfo& p : GOLD_STORE_PRODUCTS()) ids.push_back(p.ProductId);
    ids.push_back(LIMITED_REWARDED_OFFER().ProductId);
    return ids;
}

}  // namespace spider
