/*
 * Runs two chains of store callbacks. The first sets up: connect, fetch the products, announce the
 * prices, then fetch the orders the store already knows. The second delivers: an order from that
 * list or from a new purchase goes through Deliver, whose result decides which event listeners get
 * and whether the order is confirmed. Deliver keeps a strict order of journal, gold, save,
 * journal, so that RecoverPendingCredit can settle at the next start whatever was cut short. The
 * journal must load before either chain can deliver.
 */
#include "services/Purchaser.h"

#include <algorithm>

#include "foundation/Saturating.h"
#include "foundation/UltimateScript.h"
#include "platform/dump.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/signature.h"

namespace spider {
namespace {

void Warn(const StoreOrder& order, const std::string& why) {
    Debug::LogWarning("Purchase: order " + order.orderId + " of " + order.productId + " is not credited: " + why);
}

}  // namespace

void Purchaser::InitOnAwake() {
    const PurchaseJournal::LoadResult loaded = _journal.Load();
    UltimateScript* root = UltimateScript::Inst();
    // A damaged journal still counts as usable, because Load has then started a fresh one. An
    // unreadable journal, a missing root or disabled saving does not: a credit could not be kept,
    // so BuyProduct and Deliver both turn away on this flag.
    _journalUsable = loaded != PurchaseJournal::LoadResult::Unreadable && root && !root->SavingDisabled();
    if (!_journalUsable) {
        Debug::LogWarning("Purchase: paid orders cannot be delivered in this run; they wait at the store");
        return;
    }
    RecoverPendingCredit();
}

// Needs the root, which InitOnAwake has checked. An order worth 1000 begun at 500 gold is
// journalled with 500 and 1500. If the saved gold is still 500, the save did not happen and 1000
// is added now; any other amount is taken to mean that it did. Nothing is confirmed here: when the
// store lists the order as pending again, Deliver finds it delivered and the caller confirms it.
void Purchaser::RecoverPendingCredit() {
    const auto& pending = _journal.Pending();
    if (!pending) return;
    UltimateScript& root = *UltimateScript::Inst();
    // A copy, because Finish resets the optional that pending refers to.
    const PurchaseJournal::Credit credit = *pending;
    std::string error;
    if (root.PlayerData().PlayerGold != credit.goldBefore) {
        // The save went through before the app ended.
        Debug::Log("Purchase: order " + credit.orderId + " was credited before the app ended");
        if (!_journal.Finish(error)) Debug::LogError("Purchase: the journal could not be written (" + error + ")");
        return;
    }
    Debug::Log("Purchase: order " + credit.orderId + " was not yet in the record; it is credited now");
    const int64_t amount = credit.goldAfter - credit.goldBefore;
    // Clamped so that the cast to int32_t cannot wrap; a negative difference adds nothing.
    root.IncreaseGold(static_cast<int32_t>(std::clamp<int64_t>(amount, 0, INT32_MAX)));
    if (!root.Save()) {
        root.DecreaseGold(static_cast<int32_t>(std::clamp<int64_t>(amount, 0, INT32_MAX)));
        return;  // the journal still says "not credited": the next start tries again
    }
    if (!_journal.Finish(error)) Debug::LogError("Purchase: the journal could not be written (" + error + ")");
}

void Purchaser::StartInitializeProducts(const std::vector<std::string>& products) {
    if (products.empty()) return;
    // Stored before the connection state is looked at: if a connection is already being made,
    // InitializePurchasing returns at once and OnStoreConnected fetches this newer list.
    _products = products;
    if (!_hasStoreController || !_hasInitialized)
        InitializePurchasing();
    else
        ProductPricesReady.Invoke();
}

void Purchaser::InitializePurchasing() {
    if (_hasStoreController && (_hasInitialized || _waitingInitialize)) return;
    if (!_hasStoreController && _waitingInitialize) return;
    _hasInitialized = false;
    _waitingInitialize = true;
    // The old set has to go before a new one is added, or a reconnect could leave two sets
    // registered and each store event handled twice.
    if (_hasStoreController) AppStore::RemoveCallbacks();  // a failed or dropped connection
    _hasStoreController = true;
    Ref<Purchaser> self(this);
    StoreCallbacks callbacks;
    callbacks.onStoreConnected = [self] {
        if (self) self->OnStoreConnected();
    };
    callbacks.onStoreDisconnected = [self](const std::string& d) {
        if (self) self->OnStoreDisconnected(d);
    };
    callbacks.onProductsFetched = [self](const std::vector<StoreProduct>& p) {
        if (self) self->OnProductsFetched(p);
    };
    callbacks.onProductsFetchFailed = [self](const std::string& f) {
        if (self) self->OnProductsFetchFailed(f);
    };
    callbacks.onPurchasesFetched = [self](const std::vector<StoreOrder>& c, const std::vector<StoreOrder>& p) {
        if (self) self->OnPurchasesFetched(c, p);
    };
    callbacks.onPurchasesFetchFailed = [self](const std::string& f) {
        if (self) self->OnPurchasesFetchFailed(f);
    };
    callbacks.onPurchasePending = [self](const StoreOrder& o) {
        if (self) self->OnPurchasePending(o);
    };
    callbacks.onPurchaseFailed = [self](const std::string& id, PurchaseFailureReason r) {
        if (self) self->OnPurchaseFailed(id, r);
    };
    // Registered before Connect, so that a connection made at once still finds its callbacks.
    AppStore::AddCallbacks(std::move(callbacks));
    AppStore::Connect([self](std::optional<std::string> error) {
        if (!self || !error) return;
        Debug::LogWarning("Purchase: the store did not connect (" + *error + ")");
        self->_hasInitialized = false;
        self->_waitingInitialize = false;
    });
}

bool Purchaser::IsInitialized() const { return _hasStoreController && _hasInitialized; }

// The common gate for price queries and purchases: the products must have been fetched, and this
// one must be registered and on sale at the store.
std::optional<StoreProduct> Purchaser::Known(const std::string& vendorId) const {
    if (!IsInitialized() || std::find(_products.begin(), _products.end(), vendorId) == _products.end())
        return std::nullopt;
    auto product = AppStore::Product(vendorId);
    if (!product || !product->availableToPurchase) return std::nullopt;
    return product;
}

std::optional<std::string> Purchaser::GetLocalizedPriceString(const std::string& vendorId) const {
    if (auto p = Known(vendorId)) return p->localizedPriceString;
    return std::nullopt;
}

int64_t Purchaser::GetLocalizedPrice(const std::string& vendorId) const {
    if (auto p = Known(vendorId)) return p->localizedPriceMicros;
    return 0;
}

std::optional<std::string> Purchaser::GetLocalizedCurrencySymbol(const std::string& vendorId) const {
    if (auto p = Known(vendorId)) return p->isoCurrencyCode;
    return std::nullopt;
}

void Purchaser::BuyProduct(const std::string& vendorProductId, StoreType purchaseType) {
    // Set ahead of the checks, so listeners to PurchaseFailed can already read which screen's
    // purchase it was.
    _ongoingPurchaseStoreType = purchaseType;
    if (!_journalUsable) {
        Debug::LogWarning("Purchase: " + vendorProductId + " is not sold in this run: its delivery could not be kept");
        PurchaseFailed.Invoke();
        return;
    }
    if (!Known(vendorProductId)) {
        PurchaseFailed.Invoke();
        return;
    }
    PurchaseStarted.Invoke();
    // Raised before the call, so that an answer arriving during it is still recognised as the
    // answer to this purchase.
    _awaitingPurchase = true;
    AppStore::Purchase(vendorProductId);
}

// ---- the store's callbacks ----

void Purchaser::OnStoreConnected() {
    if (_products.empty()) {
        // With nothing to fetch the attempt ends here; clearing the flag lets a later
        // StartInitializeProducts begin a new one.
        _waitingInitialize = false;
        return;
    }
    AppStore::FetchProducts(_products);
}

void Purchaser::OnStoreDisconnected(const std::string& description) {
    Debug::LogWarning("Purchase: the store disconnected (" + description + ")");
    _hasInitialized = false;
    _waitingInitialize = false;
}

void Purchaser::OnProductsFetched(const std::vector<StoreProduct>&) {
    _hasInitialized = true;
    _waitingInitialize = false;
    // Prices come first; the order list is asked for once _hasInitialized is set and the products
    // are known.
    ProductPricesReady.Invoke();
    AppStore::FetchPurchases();
}

void Purchaser::OnProductsFetchFailed(const std::string& failure) {
    Debug::LogWarning("Purchase: the products were not fetched (" + failure + ")");
    _hasInitialized = false;
    _waitingInitialize = false;
}

void Purchaser::OnPurchasesFetched(const std::vector<StoreOrder>& confirmed, const std::vector<StoreOrder>& pending) {
    if (confirmed.empty() && pending.empty()) return;
    PurchaseRestored.Invoke();
    // Paid before this run and never confirmed: delivered as a new order is.
    for (const StoreOrder& order : pending) {
        const Delivery d = Deliver(order);
        if (d == Delivery::Credited || d == Delivery::CreditedUnconfirmed) {
            _restoredThisRun.insert(order.orderId);
            // Both fields are set before the event, because listeners read them to learn what was
            // delivered and whether a screen was waiting for it.
            _lastDeliveredProductId = order.productId;
            _lastDeliveryAnsweredPurchase = false;
            PurchaseSuccess.Invoke();
        }
        // A refused or postponed order stays unconfirmed, and so does one whose journal entry
        // could not be finished. An order delivered earlier is confirmed without a second success
        // event.
        if (d == Delivery::Credited || d == Delivery::AlreadyDelivered) AppStore::Confirm(order.orderId);
    }
}

void Purchaser::OnPurchasesFetchFailed(const std::string& failure) {
    Debug::LogWarning("Purchase: the existing orders were not fetched (" + failure + ")");
}

void Purchaser::OnPurchasePending(const StoreOrder& order) {
    // Read and cleared before delivery, so one purchase is answered once and a listener that
    // starts another from the event does not have its flag wiped.
    const bool answers = _awaitingPurchase;
    _awaitingPurchase = false;
    // Delivered already from the store's list at start, before this report of it arrived.
    const bool restoredThisRun = _restoredThisRun.contains(order.orderId);
    const Delivery d = Deliver(order);
    if (d == Delivery::Credited || d == Delivery::CreditedUnconfirmed ||
        (d == Delivery::AlreadyDelivered && restoredThisRun)) {
        _lastDeliveredProductId = order.productId;
        _lastDeliveryAnsweredPurchase = answers;
        PurchaseSuccess.Invoke();
    } else if (answers) {
        // An order no screen is waiting for fails without an event.
        PurchaseFailed.Invoke();
    }
    if (d == Delivery::Credited || d == Delivery::AlreadyDelivered) AppStore::Confirm(order.orderId);
}

void Purchaser::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    Debug::Log("Purchase: " + productId + " failed (" + std::string(PurchaseFailureReasonName(reason)) + ")");
    _awaitingPurchase = false;
    PurchaseFailed.Invoke();
}

// ---- delivery ----

bool Purchaser::ReceiptVerifies(const StoreOrder& order) const {
    // The signature covers the receipt's raw text, so it is checked before any of that text is
    // parsed. A valid signature alone is not enough: a receipt for order A does not pass for order
    // B, nor for another product.
    if (!Signature::Verify(storePublicKey, order.receipt, order.signature)) return false;
    // The signed statement must be of this very order.
    const JsonParseResult parsed = ParseJson(order.receipt);
    return parsed.value && parsed.value->GetString("orderId") == order.orderId &&
           parsed.value->GetString("productId") == order.productId;
}

Purchaser::Delivery Purchaser::Deliver(const StoreOrder& order) {
    UltimateScript* root = UltimateScript::Inst();
    if (!_journalUsable || !root) {
        Warn(order, "its delivery cannot be kept in this run; it waits at the store");
        return Delivery::NotNow;
    }
    const StoreProductInfo* info = ConstantsIAP::Find(order.productId);
    // The id check protects the journal, where the id becomes one word of a line.
    if (!info || std::find(_products.begin(), _products.end(), order.productId) == _products.end() ||
        !PurchaseJournal::WellFormedId(order.orderId)) {
        Warn(order, "the product is not one the game sells");
        return Delivery::Refused;
    }
    if (!ReceiptVerifies(order)) {
        Warn(order, "its receipt does not verify with the store's key (forged or altered)");
        return Delivery::Refused;
    }
    // Asked after the receipt check, because this result leads the caller to confirm the order.
    if (_journal.Delivered(order.orderId)) {
        Warn(order, "it was delivered before (a replayed receipt, or a confirmation that did not reach the store)");
        return Delivery::AlreadyDelivered;
    }
    const int64_t before = root->PlayerData().PlayerGold;
    // The sum saturates, so gold near the upper limit does not wrap round to a negative amount.
    const PurchaseJournal::Credit credit{order.orderId, order.productId, before,
                                         SaturatingAdd(before, static_cast<int64_t>(info->Amount))};
    std::string error;
    // The journal learns of the credit before the record can hold it.
    if (!_journal.Begin(credit, error)) {
        Warn(order, "the purchase journal could not be written (" + error + "); it waits at the store");
        return Delivery::NotNow;
    }
    root->IncreaseGold(info->Amount);
    // Written now, not by a later worker: the record holds the credit before the store is told.
    if (!root->Save()) {
        // Undoes the increase in memory, so a later save cannot carry gold for an order that is
        // still waiting, then drops the journal entry. The store keeps the unconfirmed order, so
        // it can be delivered on a later report.
        root->DecreaseGold(info->Amount);
        if (!_journal.Abandon(error)) Debug::LogError("Purchase: the journal could not be written (" + error + ")");
        Warn(order, "the record could not be saved; it waits at the store");
        return Delivery::NotNow;
    }
    Debug::Log("Purchase: order " + order.orderId + " credited " + std::to_string(info->Amount) + " gold");
    // The gold is saved by now, so a failure here must not take it back. Finish still marks the
    // order as delivered in memory, which keeps a second report in this run from crediting it
    // again.
    if (!_journal.Finish(error)) {
        // The next start reads the saved gold to settle it; until then the order stays unconfirmed.
        Debug::LogError("Purchase: the journal could not be written (" + error + ")");
        return Delivery::CreditedUnconfirmed;
    }
    return Delivery::Credited;
}

// Adds the connection state to what the base component writes; the store type goes out as its
// number.
void Purchaser::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("HasInitialized", _hasInitialized);
    out.Set("WaitingInitialize", _waitingInitialize);
    out.Set("OngoingPurchaseStoreType", static_cast<int64_t>(_ongoingPurchaseStoreType));
}

}  // namespace spider
