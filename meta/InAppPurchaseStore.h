#pragma once
// The store screens: the menu's gold store and the limited pack on the two power-up offers.
// A screen shows its tiles' store prices, starts a purchase from a tile and shows the outcome;
// the purchase service itself credits what was bought (Purchaser), so a screen only tells the
// player and, on a power-up offer, starts the power-up paid from the new gold.
// Screens listen to the purchase service only while enabled.
#include <functional>
#include <vector>

#include "platform/event.h"
#include "platform/object.h"
#include "services/ConstantsIAP.h"

namespace spider {

class GeneralPopup;
class StoreItem;

class InAppPurchaseParent : public Component {
public:
    std::vector<Ref<StoreItem>> _storeItems;
    Ref<GeneralPopup> _infoPopup;
    Ref<GameObject> _purchaseLoadingPanel;

    virtual void OnProductPurchasePressed(const StoreProductInfo& purchaseProduct);

protected:
    virtual void FillProductPrices();
    virtual void OnPurchaseFailed();
    virtual void AfterEnable() {}
    virtual void AfterDisable() {}
    virtual void AfterStart() {}
    virtual void StartInitializeScreen() {}
    virtual void OnPurchaseSuccessful() {}

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Whether the outcome of the latest purchase belongs to a screen of this kind.
    bool Ongoing() const;
    void HideLoading();
    void ShowPopup(const std::string& title, const std::string& message);

    StoreType _storeType = StoreType::Menu_Gold;
    StoreProductInfo _pendingProduct;
    bool _initialized = false;

private:
    ListenerId _failed = 0, _success = 0, _prices = 0;
};

class InAppPurchaseStore : public InAppPurchaseParent {
protected:
    void StartInitializeScreen() override = 0;
    void OnPurchaseSuccessful() override = 0;
};

// The menu's gold store: six tiles, one per gold pack.
class GoldStoreController : public InAppPurchaseStore {
public:
    // Refreshes the menu's gold counter after a credit (it does not follow the record).
    std::function<void()> goldChanged;

protected:
    void StartInitializeScreen() override;
    void OnPurchaseSuccessful() override;
};

// The limited pack on a power-up offer; its success starts the power-up.
class PowerUpIAPStore : public InAppPurchaseStore {
public:
    StoreType _powerUpStoreType = StoreType::PowerUp_Column;
    Ref<GameObject> PowerUpPopUp;

protected:
    void StartInitializeScreen() override;
    void OnPurchaseSuccessful() override;
    void FillProductPrices() override;
};

}  // namespace spider
