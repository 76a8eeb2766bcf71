#pragma once
// The app store's in-app purchase service: connection, the product catalogue with prices,
// purchases of consumables, the orders that wait for confirmation.
//
// This build carries a simulated store in place of the vendor library; nothing above this
// header can tell. As a real store does, it signs each order's receipt with a key pair of its
// own (the app is built with the public half only) and keeps every order that was paid but not yet
// confirmed across runs (the file app_store.json in the data folder). Its behaviour comes from
// the "purchases" section of services.json, read at each call, so the test script's
// `service purchases KEY VALUE` takes effect at the next one:
//   connect         "ok" (default), "fail" (the connection fails) or "drop" (connects, then
//                   the connection is lost on the next frame)
//   fetch           "ok" (default) or "fail": the product fetch
//   fetch_seconds   game seconds from a product fetch to its answer (1)
//   result          "pending" (default: paid, waiting for confirmation), "cancelled" (the
//                   player closed the store's sheet), "unavailable" or "declined" (payment)
//   result_seconds  game seconds from a purchase to its report (1); the order of a paid
//                   purchase exists at the store from the moment of purchase
//   confirm         "ok" (default: the order is consumed) or "hang" (no answer ever comes)
//   currency        ISO code of every price ("USD")
//   prices          product id -> price, e.g. {"com.vortel.spider.gold1": 0.99}; a product
//                   not listed is not offered. `prices.ID` (a key of its own, for the script
//                   command) overrides one entry.
//   receipt         "valid" (default), "forged" (signed with a key that is not the store's)
//                   or "replay" (the next paid purchase re-sends the last order the store
//                   issued, with its id and receipt, as if it were new)
// Callbacks reach the game on the main loop, never inside the call that caused them. Every
// call (queries aside) and every callback is one JSON line in logs/purchases.jsonl with
// "time" (game seconds), "kind" ("call" or "callback"), "name" and its arguments. Once called,
// the store shows its state in the scene dump as the kept object "AppStore".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace spider {

struct StoreProduct {
    std::string id;
    bool availableToPurchase = false;
    std::string localizedPriceString;  // as the store shows it, e.g. "$0.99"
    int64_t localizedPriceMicros = 0;  // the price in millionths of the currency unit
    std::string isoCurrencyCode;       // "USD"
};

// A paid order waiting for confirmation. The receipt is the store's statement of the order
// (JSON text naming "orderId" and "productId"), signed by the store's private key.
struct StoreOrder {
    std::string orderId;
    std::string productId;
    std::string receipt;
    std::string signature;  // base64 Ed25519 signature of `receipt`
};

enum class PurchaseFailureReason { Cancelled, Unavailable, Declined };
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);  // "cancelled" ...

struct StoreCallbacks {
    std::function<void()> onStoreConnected;
    std::function<void(const std::string& description)> onStoreDisconnected;
    std::function<void(const std::vector<StoreProduct>& products)> onProductsFetched;
    std::function<void(const std::string& failure)> onProductsFetchFailed;
    std::function<void(const std::vector<StoreOrder>& confirmed, const std::vector<StoreOrder>& pending)>
        onPurchasesFetched;
    std::function<void(const std::string& failure)> onPurchasesFetchFailed;
    std::function<void(const StoreOrder& order)> onPurchasePending;
    std::function<void(const std::string& productId, PurchaseFailureReason reason)> onPurchaseFailed;
};

class AppStore {
public:
    // Registers the callbacks (replacing earlier ones) or removes them.
    static void AddCallbacks(StoreCallbacks callbacks);
    static void RemoveCallbacks();
    // One connection attempt; `done` runs on the main loop with nothing on success or the
    // reason of the failure. A success is followed by the connected callback.
    static void Connect(std::function<void(std::optional<std::string> error)> done);
    static bool IsConnected();
    // Fetches the products of these ids (each a consumable).
    static void FetchProducts(const std::vector<std::string>& productIds);
    // The product of that id as last fetched, if the store has it.
    static std::optional<StoreProduct> Product(const std::string& productId);
    // The orders that exist at the store: none confirmed (consumables are consumed), and
    // those paid and not yet confirmed.
    static void FetchPurchases();
    // Ends in exactly one pending-order or one failed-order callback.
    static void Purchase(const std::string& productId);
    // Consumes the order, so the product can be bought again.
    static void Confirm(const std::string& orderId);

    static std::string LogPath();
    static std::string OrdersPath();
};

}  // namespace spider
