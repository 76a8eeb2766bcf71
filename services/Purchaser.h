#pragma once
// The one facade over the app store's purchase service, kept for the whole run: connects,
// fetches the registered products as consumables, answers price queries, starts purchases for
// the store screens and tells them the outcome through callback lists.
//
// The service itself delivers every paid order: it checks that the order names a product it
// sells, that the store's signature over the receipt verifies with the store's public key and
// that the order was not delivered before; then it credits that order's own product to the
// record, saves the record, and only then confirms the order to the store. Orders the store
// still holds at start (paid, never confirmed) go the same way. A journal beside the record
// (PurchaseJournal) makes each order count exactly once, whenever the app may die.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/Singletons.h"
#include "platform/app_store.h"
#include "platform/event.h"
#include "services/ConstantsIAP.h"
#include "services/PurchaseJournal.h"

namespace spider {

class Purchaser : public SingletonMono<Purchaser> {
public:
    Event PurchaseRestored;
    Event PurchaseFailed;
    Event PurchaseStarted;
    Event PurchaseSuccess;
    Event ProductPricesReady;

    // The store's public key (PEM) that receipts must verify with: a setting of the scene
    // that makes the service, the key the store publishes by default.
    std::string storePublicKey = ConstantsIAP::STORE_PUBLIC_KEY;

    bool HasInitialized() const { return _hasInitialized; }
    bool WaitingInitialize() const { return _waitingInitialize; }
    StoreType OngoingPurchaseStoreType() const { return _ongoingPurchaseStoreType; }
    // The product of the order delivered last, and whether that order answered the purchase
    // started from a screen in this run (rather than one the store reported at start).
    const std::string& LastDeliveredProductId() const { return _lastDeliveredProductId; }
    bool LastDeliveryAnsweredPurchase() const { return _lastDeliveryAnsweredPurchase; }

    void StartInitializeProducts(const std::vector<std::string>& products);
    void InitializePurchasing();
    bool IsInitialized() const;
    // The store's price text of a registered product, or nothing.
    std::optional<std::string> GetLocalizedPriceString(const std::string& vendorId) const;
    // The store's price in millionths of the currency unit; zero for a product not known.
    int64_t GetLocalizedPrice(const std::string& vendorId) const;
    // The product's ISO currency code ("USD"), or nothing.
    std::optional<std::string> GetLocalizedCurrencySymbol(const std::string& vendorId) const;
    void BuyProduct(const std::string& vendorProductId, StoreType purchaseType);

    void Describe(Dump& out) const override;

protected:
    void InitOnAwake() override;

private:
    void OnStoreConnected();
    void OnStoreDisconnected(const std::string& description);
    void OnProductsFetched(const std::vector<StoreProduct>& products);
    void OnProductsFetchFailed(const std::string& failure);
    void OnPurchasesFetched(const std::vector<StoreOrder>& confirmed, const std::vector<StoreOrder>& pending);
    void OnPurchasesFetchFailed(const std::string& failure);
    void OnPurchasePending(const StoreOrder& order);
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);

    std::optional<StoreProduct> Known(const std::string& vendorId) const;
    // Settles a credit that a crash left between the journal and the record.
    void RecoverPendingCredit();
    // CreditedUnconfirmed: in the record, but the journal could not say so; the order is not
    // confirmed, so the next start settles it.
    enum class Delivery { Credited, CreditedUnconfirmed, AlreadyDelivered, Refused, NotNow };
    Delivery Deliver(const StoreOrder& order);
    bool ReceiptVerifies(const StoreOrder& order) const;

    bool _hasInitialized = false;
    bool _waitingInitialize = false;
    bool _hasStoreController = false;  // m_StoreController
    std::vector<std::string> _products;
    StoreType _ongoingPurchaseStoreType = StoreType::Menu_Gold;
    bool _awaitingPurchase = false;  // a purchase handed to the store has not been answered yet
    PurchaseJournal _journal;
    bool _journalUsable = false;
    std::set<std::string> _restoredThisRun;  // delivered from the store's list at start
    std::string _lastDeliveredProductId;
    bool _lastDeliveryAnsweredPurchase = false;
};

}  // namespace spider
