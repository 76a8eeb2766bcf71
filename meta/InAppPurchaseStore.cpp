/*
 * Binds store screens to the purchase service. Tiles receive their products when the screen starts
 * and their prices once the service has them, and a purchase goes out with the screen's store
 * type. The outcome comes back through listeners held from OnEnable to OnDisable, and the handlers
 * first ask Ongoing() whether it concerns their own store type. Price filling does nothing until
 * StartInitializeScreen has set _initialized.
 */
#include "meta/InAppPurchaseStore.h"

#include "foundation/Constants.h"
#include "foundation/UltimateScript.h"
#include "foundation/UserInformer.h"
#include "game/PowerUps.h"
#include "meta/StoreItem.h"
#include "platform/log.h"
#include "services/Purchaser.h"

namespace spider {

// ---- the base of every screen ----

void InAppPurchaseParent::OnEnable() {
    if (Purchaser* p = Purchaser::Inst()) {
        // The callbacks hold a Ref and test it on every call, so a notice that arrives once the
        // Ref is empty does nothing.
        Ref<InAppPurchaseParent> self(this);
        _failed = p->PurchaseFailed.AddListener([self] {
            if (self) self->OnPurchaseFailed();
        });
        _success = p->PurchaseSuccess.AddListener([self] {
            if (self) self->OnPurchaseSuccessful();
        });
        _prices = p->ProductPricesReady.AddListener([self] {
            if (self) self->FillProductPrices();
        });
    }
    // A screen enabled again may have missed a price notice while it was off, so it asks for the
    // prices itself.
    if (_initialized) FillProductPrices();
    AfterEnable();
}

void InAppPurchaseParent::OnDisable() {
    if (Purchaser* p = Purchaser::Inst()) {
        p->PurchaseFailed.RemoveListener(_failed);
        p->PurchaseSuccess.RemoveListener(_success);
        p->ProductPricesReady.RemoveListener(_prices);
    }
    // The ids are cleared so that a later disable cannot pass on a registration that has already
    // ended.
    _failed = _success = _prices = 0;
    AfterDisable();
}

void InAppPurchaseParent::Start() {
    StartInitializeScreen();
    AfterStart();
}

void InAppPurchaseParent::OnProductPurchasePressed(const StoreProductInfo& purchaseProduct) {
    _pendingProduct = purchaseProduct;
    if (GameObject* g = _purchaseLoadingPanel.get()) g->SetActive(true);
    if (Purchaser* p = Purchaser::Inst())
        p->BuyProduct(purchaseProduct.ProductId, _storeType);
    else
        OnPurchaseFailed();
}

void InAppPurchaseParent::FillProductPrices() {
    Purchaser* p = Purchaser::Inst();
    // Prices can become ready before the tiles have their products; StartInitializeScreen calls
    // this again once they do.
    if (!_initialized || _storeItems.empty() || !p) return;
    for (const Ref<StoreItem>& item : _storeItems)
        if (StoreItem* tile = item.get()) tile->SetProductPrice(p->GetLocalizedPriceString(tile->GetProductId()));
}

bool InAppPurchaseParent::Ongoing() const {
    const Purchaser* p = Purchaser::Inst();
    // False without a service, so a handler that gets past this test may use Purchaser::Inst()
    // without checking it again.
    return p && _storeType == p->OngoingPurchaseStoreType();
}

void InAppPurchaseParent::HideLoading() {
    if (GameObject* g = _purchaseLoadingPanel.get()) g->SetActive(false);
}

void InAppPurchaseParent::ShowPopup(const std::string& title, const std::string& message) {
    if (GeneralPopup* popup = _infoPopup.get()) {
        popup->SetTitle(title);
        popup->SetInfo(message, true, true);
    }
}

void InAppPurchaseParent::OnPurchaseFailed() {
    if (!Ongoing()) return;
    HideLoading();
    ShowPopup("PURCHASE FAILED", "Purchase failed. Please try again.");
}

// ---- the menu's gold store ----

void GoldStoreController::StartInitializeScreen() {
    _storeType = StoreType::Menu_Gold;
    const auto& packs = ConstantsIAP::GOLD_STORE_PRODUCTS();
    // Tiles and packs are paired by index, so the counts must match. With five tiles for six packs
    // no tile is bound and _initialized stays false, which also keeps prices from being filled.
    if (_storeItems.size() != packs.size()) {
        Debug::LogError("The gold store has " + std::to_string(_storeItems.size()) + " tiles for " +
                        std::to_string(packs.size()) + " gold packs; it sells nothing");
        return;
    }
    for (size_t i = 0; i < packs.size(); ++i)
        if (StoreItem* tile = _storeItems[i].get()) tile->InitializeStoreItem(packs[i], *this);
    // Must come before FillProductPrices, which returns at once while this is false.
    _initialized = true;
    FillProductPrices();
}

void GoldStoreController::OnPurchaseSuccessful() {
    if (!Ongoing()) return;
    HideLoading();
    const Purchaser* p = Purchaser::Inst();
    // What the service credited: the delivered order's own product.
    const StoreProductInfo* product = ConstantsIAP::Find(p->LastDeliveredProductId());
    // A delivered id that is not in the catalogue ends here: the loading panel is already hidden,
    // but no amount can be shown.
    if (!product) return;
    if (goldChanged) goldChanged();
    ShowPopup("PURCHASE SUCCESSFUL", "Thank you for your purchase! " + std::to_string(product->Amount) + " <sprite=" +
                                         (product->Type == StoreProductType::Gold ? "0" : "1") +
                                         "> has been added to your account.");
}

// ---- the limited pack on a power-up offer ----

void PowerUpIAPStore::StartInitializeScreen() {
    // Each offer carries its own store type, so Ongoing() can tell the column offer's purchase
    // from the other one's.
    _storeType = _powerUpStoreType;
    if (!_storeItems.empty())
        if (StoreItem* tile = _storeItems.front().get()) tile->InitializeStoreItem(ConstantsIAP::LIMITED_REWARDED_OFFER(), *this);
    _initialized = true;
    FillProductPrices();
}

void PowerUpIAPStore::FillProductPrices() {
    Purchaser* p = Purchaser::Inst();
    if (!_initialized || _storeItems.empty() || !p) return;
    // This tile takes the currency symbol and the price separately, unlike the base screen's
    // single string; a front tile of another kind is left alone.
    auto* tile = dynamic_cast<PowerUpStoreItem*>(_storeItems.front().get());
    if (!tile) return;
    tile->SetProductPrice(p->GetLocalizedCurrencySymbol(tile->GetProductId()), p->GetLocalizedPrice(tile->GetProductId()));
}

void PowerUpIAPStore::OnPurchaseSuccessful() {
    if (!Ongoing()) return;
    HideLoading();
    const Purchaser* p = Purchaser::Inst();
    // Only the pack bought here pays for the power-up; an order the store reported at start
    // was credited and nothing more.
    if (!p->LastDeliveryAnsweredPurchase() || p->LastDeliveredProductId() != ConstantsIAP::LIMITED_REWARDED_OFFER().ProductId)
        return;
    // The power-up is tried before any gold is taken: if it does not start, the cost is not
    // charged. The offer closes either way.
    const bool started = _storeType == StoreType::PowerUp_Column ? PreviewController::TryPreview() : SwapController::TrySwap();
    if (GameObject* g = PowerUpPopUp.get()) g->SetActive(false);
    UltimateScript* root = UltimateScript::Inst();
    if (!started || !root) return;
    root->DecreaseGold(Constants::REWARDED_ADS_GOLD_COST);
    root->RequestSave();
}

}  // namespace spider
