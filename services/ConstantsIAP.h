#pragma once
// The products the game sells (consumable gold packs) and the kinds of screen that sell them.
// Prices are never kept here: they come from the app store through the purchase service.
#include <cstdint>
#include <string>
#include <vector>

namespace spider {

// Which kind of screen started a purchase.
enum class StoreType : int32_t { Menu_Gold = 0, PowerUp_Column = 1, PowerUp_Swap = 2 };

enum class StoreProductType : int32_t { Gold = 0, Gem = 1 };

struct StoreProductInfo {
    std::string ProductId;
    std::string ProductTitle;
    StoreProductType Type = StoreProductType::Gold;
    int32_t Amount = 0;          // the gold the product grants
    int32_t DiscountAmount = 0;  // percent taken off the shown pre-discount price
};

class ConstantsIAP {
public:
    // The six gold packs of the gold store, in their order.
    static const std::vector<StoreProductInfo>& GOLD_STORE_PRODUCTS();
    // The pack sold on the power-up offers.
    static const StoreProductInfo& LIMITED_REWARDED_OFFER();
    // The product of that id among all of the above, or nothing.
    static const StoreProductInfo* Find(const std::string& productId);
    // The public half of the app store's receipt-signing key (PEM), as the store publishes it:
    // the default of Purchaser::storePublicKey.
    static const char* const STORE_PUBLIC_KEY;
    // Every product id, gold packs first, then the limited offer.
    static std::vector<std::string> AllProductIds();
};

}  // namespace spider
