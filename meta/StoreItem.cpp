/*
 * Ties a shop entry to its product and store, passes a press on to that store, and draws the price
 * or a waiting state. InitializeStoreItem has to run before a press has any effect. The gold and
 * power-up variants call the base version first and then write the product's amount into their own
 * label.
 */
#include "meta/StoreItem.h"

#include "foundation/StringHelper.h"
#include "meta/InAppPurchaseStore.h"
#include "platform/dump.h"
#include "platform/rich_text.h"
#include "platform/ui.h"

namespace spider {

void StoreItem::InitializeStoreItem(const StoreProductInfo& productInfo, InAppPurchaseParent& storeReference) {
    _productInfo = productInfo;
    _hasProduct = true;
    _store = &storeReference;
}

// A press does nothing while no product is set or when the store reference yields null.
void StoreItem::OnPurchasePressed() {
    if (InAppPurchaseParent* store = _store.get(); store && _hasProduct) store->OnProductPurchasePressed(_productInfo);
}

// A missing price means it is still awaited: the entry shows the loading text and cannot be
// pressed. A later call with a price reverses both.
void StoreItem::SetProductPrice(const std::optional<std::string>& priceText) {
    if (Text* t = _itemPriceText.get()) t->text = priceText ? *priceText : std::string("Loading...");
    if (Button* b = _purchaseButton.get()) b->interactable = priceText.has_value();
}

void StoreItem::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("ProductId", _productInfo.ProductId);
}

void GoldStoreItem::InitializeStoreItem(const StoreProductInfo& productInfo, InAppPurchaseParent& storeReference) {
    StoreItem::InitializeStoreItem(productInfo, storeReference);
    if (Text* t = _itemTitle.get()) t->text = StringHelper::FormatGold(productInfo.Amount);
}

void PowerUpStoreItem::InitializeStoreItem(const StoreProductInfo& productInfo, InAppPurchaseParent& storeReference) {
    StoreItem::InitializeStoreItem(productInfo, storeReference);
    if (Text* t = _goldAmount.get()) t->text = "<sprite=0>" + StringHelper::FormatGold(productInfo.Amount);
}

void PowerUpStoreItem::SetProductPrice(const std::optional<std::string>& currencyText, int64_t priceMicros) {
    Button* buy = _purchaseButton.get();
    // The waiting state ignores priceMicros and returns before any price text is touched.
    if (!currencyText) {
        if (GameObject* g = _loadingPanel.get()) g->SetActive(true);
        if (GameObject* g = _pricePanel.get()) g->SetActive(false);
        if (buy) buy->interactable = false;
        return;
    }
    if (Text* t = _itemPriceText.get()) t->text = StringHelper::FormatPrice(priceMicros) + " " + *currencyText;
    if (buy) buy->interactable = true;
    const int64_t discount = _productInfo.DiscountAmount;
    // The share of the old price still being paid. At a discount of 100 it is 0, and the check
    // below then avoids dividing by zero and leaves the earlier-price label as it was.
    const int64_t rest = 100 - discount;
    // Store prices stay far below 2^63 / 100 millionths.
    if (rest > 0 && priceMicros >= 0 && priceMicros < INT64_MAX / 100) {
        // price x 100 / (100 - discount), to the nearest millionth.
        const int64_t before = (priceMicros * 100 + rest / 2) / rest;
        // With a discount of 20 and a price of 4000000, rest is 80 and (400000000 + 40) / 80 gives
        // 5000000, so 5 units before the discount. Adding half of rest makes the integer division
        // round to nearest.
        if (Text* t = _itemPriceBeforeText.get()) t->text = StringHelper::FormatPrice(before) + " " + *currencyText;
    }
    // The panels swap last, when the price texts are already filled in.
    if (GameObject* g = _loadingPanel.get()) g->SetActive(false);
    if (GameObject* g = _pricePanel.get()) g->SetActive(true);
}

}  // namespace spider
