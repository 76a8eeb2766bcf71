#pragma once
// A product tile of a store screen: shows the product and its store price and starts its
// purchase from its buy button, which can be pressed only once a price is known.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/object.h"
#include "services/ConstantsIAP.h"

namespace spider {

class Button;
class InAppPurchaseParent;
class Text;

class StoreItem : public Component {
public:
    Ref<InAppPurchaseParent> _store;
    StoreProductInfo _productInfo;
    bool _hasProduct = false;
    Ref<Button> _purchaseButton;
    Ref<Text> _itemPriceText;

    virtual void InitializeStoreItem(const StoreProductInfo& productInfo, InAppPurchaseParent& storeReference);
    // The buy button.
    virtual void OnPurchasePressed();
    // The price, or "Loading..." with the buy button disabled while there is none.
    virtual void SetProductPrice(const std::optional<std::string>& priceText);
    const std::string& GetProductId() const { return _productInfo.ProductId; }

    void Describe(Dump& out) const override;
};

// A tile of the menu's gold store: the pack's gold as its title.
class GoldStoreItem : public StoreItem {
public:
    Ref<Text> _itemTitle;
    void InitializeStoreItem(const StoreProductInfo& productInfo, InAppPurchaseParent& storeReference) override;
};

// The limited pack on a power-up offer: its gold, its price and the price before the discount.
class PowerUpStoreItem : public StoreItem {
public:
    Ref<Text> _itemPriceBeforeText;
    Ref<Text> _goldAmount;
    Ref<GameObject> _pricePanel;
    Ref<GameObject> _loadingPanel;

    void InitializeStoreItem(const StoreProductInfo& productInfo, InAppPurchaseParent& storeReference) override;
    // `currencyText` nothing: the price is not known yet. `priceMicros` in millionths.
    void SetProductPrice(const std::optional<std::string>& currencyText, int64_t priceMicros);
};

}  // namespace spider
