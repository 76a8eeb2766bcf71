#include "platform/app_store.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/culture.h"
#include "platform/dump.h"
#include "platform/engine_state.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/service_settings.h"
#include "platform/signature.h"
#include "platform/time.h"

namespace spider {
namespace {

using Json = nlohmann::ordered_json;
using StoreState = detail::AppStoreState;

constexpr std::string_view kSection = "purchases";
constexpr double kDefaultFetchSeconds = 1;
constexpr double kDefaultResultSeconds = 1;

// The store's own signing key. It belongs to the store, not to the app: the app is built
// with the public half only.
constexpr const char* kStorePrivateKeyPem =
    "-----BEGIN PRIVATE KEY-----\n"
    "MC4CAQAwBQYDK2VwBCIEIBvjmqFysc27cccLMtJxF5fNualV59swSXndAbDqzlNP\n"
    "-----END PRIVATE KEY-----\n";

// What the store sells when services.json names no prices.
const std::initializer_list<std::pair<const char*, double>> kDefaultPrices = {
    {"com.vortel.spider.gold1", 0.99},        {"com.vortel.spider.gold2", 1.99},
    {"com.vortel.spider.gold3", 2.99},        {"com.vortel.spider.gold4", 3.99},
    {"com.vortel.spider.gold5", 4.99},        {"com.vortel.spider.gold6", 5.99},
    {"com.vortel.spider.gold.limited", 0.99},
};

StoreState& S() { return detail::State().store; }

// ---- settings ----

ServiceSection Settings() { return ServiceSettings::Section(kSection); }

std::string Choice(const ServiceSection& s, std::string_view key, std::initializer_list<std::string_view> allowed) {
    const std::string fallback(*allowed.begin());
    std::string v = s.Text(key, fallback);
    if (std::find(allowed.begin(), allowed.end(), v) != allowed.end()) return v;
    Debug::LogWarning(std::string(ServiceSettings::kFileName) + ": \"purchases." + std::string(key) + "\" is not one of its values; using \"" + fallback + "\"");
    return fallback;
}

double Seconds(const ServiceSection& s, std::string_view key, double fallback) {
    const double v = s.Number(key, fallback);
    if (std::isfinite(v) && v >= 0) return v;
    Debug::LogWarning(std::string(ServiceSettings::kFileName) + ": \"purchases." + std::string(key) +
                      "\" must be zero or more seconds; using the default");
    return fallback;
}

// The price of a product in millionths, or nothing when the store does not offer it.
std::optional<int64_t> PriceMicros(const ServiceSection& s, const std::string& id) {
    std::optional<double> price;
    const std::string own = "prices." + id;
    if (s.Has(own)) {
        price = s.Value(own)->AsDouble();
    } else if (auto prices = s.Value("prices")) {
        if (!prices->IsObject()) {
            Debug::LogWarning("services.json: \"purchases.prices\" is not an object of prices; nothing is offered");
            return std::nullopt;
        }
        if (auto p = prices->Get(id)) price = p->AsDouble();
        else return std::nullopt;
    } else {
        for (const auto& [pid, p] : kDefaultPrices)
            if (id == pid) price = p;
        if (!price) return std::nullopt;
    }
    if (!price || !std::isfinite(*price) || *price < 0 || *price > 1e6) {
        Debug::LogWarning("services.json: the price of " + id + " is not a sum of money; the product is not offered");
        return std::nullopt;
    }
    return static_cast<int64_t>(std::llround(*price * 1e6));
}

std::string Currency(const ServiceSection& s) {
    std::string code = s.Text("currency", "USD");
    const bool iso = code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (iso) return code;
    Debug::LogWarning("services.json: \"purchases.currency\" is not an ISO currency code; using \"USD\"");
    return "USD";
}

// The store's own price text: two decimals in the device's format, with the currency's sign
// where it has a common one ("$0.99"; "0,99 €" in German).
std::string PriceText(int64_t micros, const std::string& currency) {
    const int64_t cents = (micros + 5000) / 10000;
    std::string digits = std::to_string(cents / 100);
    std::string frac = std::to_string(cents % 100);
    if (frac.size() < 2) frac.insert(0, "0");
    const Culture culture = Culture::Current();
    const std::string number = digits + culture.DecimalSeparator() + frac;
    std::string sign = currency;
    if (currency == "USD") sign = "$";
    else if (currency == "EUR") sign = "\u20AC";
    else if (currency == "GBP") sign = "\u00A3";
    else if (currency == "JPY") sign = "\u00A5";
    const bool english = culture.Name().empty() || culture.Name().rfind("en", 0) == 0;
    if (sign == currency) return number + " " + currency;
    return english ? sign + number : number + " " + sign;
}

// ---- the log ----

void Write(std::string_view kind, std::string_view name, Json extra = Json::object()) {
    Json line;
    line["time"] = Time::timeAsDouble();
    line["kind"] = kind;
    line["name"] = name;
    for (auto& [k, v] : extra.items()) line[k] = v;
    Files::AppendLine(AppStore::LogPath(), line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Call(std::string_view name, Json extra = Json::object()) { Write("call", name, std::move(extra)); }
void Callback(std::string_view name, Json extra = Json::object()) { Write("callback", name, std::move(extra)); }

Json OrderJson(const StoreOrder& o) {
    return Json{{"orderId", o.orderId}, {"productId", o.productId}, {"receipt", o.receipt}, {"signature", o.signature}};
}

// ---- the kept object that carries the store's timers ----

// Defined below: the dump reads the orders the store keeps.
size_t WaitingOrders();

// Shows the store's state in the dump as the kept object "AppStore".
class AppStoreView : public Component {
public:
    void Describe(Dump& out) const override {
        Component::Describe(out);
        out.Set("connected", S().connected);
        out.Set("products", static_cast<int64_t>(S().products.size()));
        out.Set("unconfirmedOrders", static_cast<int64_t>(WaitingOrders()));
    }
};

Component& View() {
    StoreState& s = S();
    if (!s.view) {
        GameObject* g = GameObject::Create("AppStore");
        DontDestroyOnLoad(g);
        s.view = g->AddComponent<AppStoreView>();
    }
    return *s.view;
}

// Runs `fn` on the main loop after `delay` seconds of game time (a later frame for 0).
void Later(double delay, std::function<void()> fn) { View().Invoke("store", delay, std::move(fn)); }

// ---- the orders the store keeps: paid, not yet confirmed ----

struct Book {
    int64_t nextOrder = 1;
    std::vector<StoreOrder> orders;
    std::optional<StoreOrder> lastIssued;  // for a "replay" setting
};

std::optional<StoreOrder> OrderFrom(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    StoreOrder o;
    for (auto [field, key] : {std::pair{&o.orderId, "orderId"}, std::pair{&o.productId, "productId"},
                              std::pair{&o.receipt, "receipt"}, std::pair{&o.signature, "signature"}}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
    }
    return o;
}

Book ReadBook() {
    Book book;
    ReadResult read = Files::Read(AppStore::OrdersPath(), 1 << 20);
    if (read.status == ReadStatus::NotFound) return book;
    if (!read.ok()) {
        Debug::LogError("App store: its orders were not read (" + read.error + ")");
        return book;
    }
    Json j = Json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    if (!j.is_object()) {
        Debug::LogError("App store: " + AppStore::OrdersPath() + " is damaged; the store starts without orders");
        return book;
    }
    if (auto it = j.find("next_order"); it != j.end() && it->is_number_integer()) book.nextOrder = std::max<int64_t>(1, it->get<int64_t>());
    if (auto it = j.find("orders"); it != j.end() && it->is_array())
        for (const Json& o : *it)
            if (auto order = OrderFrom(o)) book.orders.push_back(*order);
    if (auto it = j.find("last_issued"); it != j.end()) book.lastIssued = OrderFrom(*it);
    return book;
}

void WriteBook(const Book& book) {
    Json j;
    j["next_order"] = book.nextOrder;
    j["orders"] = Json::array();
    for (const StoreOrder& o : book.orders) j["orders"].push_back(OrderJson(o));
    if (book.lastIssued) j["last_issued"] = OrderJson(*book.lastIssued);
    const std::string text = j.dump(1);
    std::string error;
    if (!Files::WriteAtomic(AppStore::OrdersPath(), std::vector<uint8_t>(text.begin(), text.end()), error))
        Debug::LogError("App store: its orders were not written (" + error + ")");
}

size_t WaitingOrders() { return ReadBook().orders.size(); }

std::string OrderId(int64_t n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return "SIM." + digits;
}

StoreOrder Issue(Book& book, const std::string& productId, bool forged) {
    StoreOrder o;
    o.orderId = OrderId(book.nextOrder++);
    o.productId = productId;
    o.receipt = Json{{"orderId", o.orderId}, {"productId", productId}, {"store", "simulated"}}.dump();
    o.signature = Signature::Sign(forged ? Signature::NewPrivateKey() : std::string(kStorePrivateKeyPem), o.receipt);
    return o;
}

template <typename Fn, typename... Args>
void Raise(Fn StoreCallbacks::*member, Args&&... args) {
    if (Fn fn = S().callbacks.*member) fn(std::forward<Args>(args)...);  // a copy: it may replace the callbacks
}

}  // namespace

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::Cancelled: return "cancelled";
        case PurchaseFailureReason::Unavailable: return "unavailable";
        case PurchaseFailureReason::Declined: return "declined";
    }
    return "cancelled";
}

std::string AppStore::LogPath() { return Files::DataFolder() + "/logs/purchases.jsonl"; }
std::string AppStore::OrdersPath() { return Files::DataFolder() + "/app_store.json"; }

void AppStore::AddCallbacks(StoreCallbacks callbacks) {
    Call("add_callbacks");
    S().callbacks = std::move(callbacks);
}

void AppStore::RemoveCallbacks() {
    Call("remove_callbacks");
    S().callbacks = {};
}

bool AppStore::IsConnected() { return S().connected; }

void AppStore::Connect(std::function<void(std::optional<std::string>)> done) {
    Call("connect");
    StoreState& s = S();
    s.connected = false;
    const uint64_t attempt = ++s.connection;
    const std::string mode = Choice(Settings(), "connect", {"ok", "fail", "drop"});
    Later(0, [attempt, mode, done = std::move(done)] {
        if (S().connection != attempt) return;
        if (mode == "fail") {
            const std::string why = "the store cannot be reached";
            Callback("connect_failed", {{"message", why}});
            if (done) done(why);
            return;
        }
        S().connected = true;
        Callback("connected");
        if (done) done(std::nullopt);
        Raise(&StoreCallbacks::onStoreConnected);
        if (mode == "drop")
            Later(0, [attempt] {
                if (S().connection != attempt || !S().connected) return;
                S().connected = false;
                const std::string why = "the connection to the store was lost";
                Callback("disconnected", {{"message", why}});
                Raise(&StoreCallbacks::onStoreDisconnected, why);
            });
    });
}

void AppStore::FetchProducts(const std::vector<std::string>& productIds) {
    Call("fetch_products", {{"products", productIds}});
    const uint64_t attempt = S().connection;
    const ServiceSection settings = Settings();
    const bool fails = Choice(settings, "fetch", {"ok", "fail"}) == "fail";
    Later(Seconds(settings, "fetch_seconds", kDefaultFetchSeconds), [attempt, fails, productIds] {
        StoreState& s = S();
        if (s.connection != attempt || !s.connected) return;  // the connection was lost meanwhile
        if (fails) {
            const std::string why = "the products could not be fetched";
            Callback("products_fetch_failed", {{"message", why}});
            Raise(&StoreCallbacks::onProductsFetchFailed, why);
            return;
        }
        const ServiceSection now = Settings();
        const std::string currency = Currency(now);
        std::vector<StoreProduct> products;
        Json listed = Json::array();
        for (const std::string& id : productIds) {
            StoreProduct p;
            p.id = id;
            if (auto micros = PriceMicros(now, id)) {
                p.availableToPurchase = true;
                p.localizedPriceMicros = *micros;
                p.localizedPriceString = PriceText(*micros, currency);
                p.isoCurrencyCode = currency;
            }
            s.products.insert_or_assign(id, p);
            products.push_back(p);
            listed.push_back({{"id", id}, {"available", p.availableToPurchase}, {"price", p.localizedPriceString},
                              {"micros", p.localizedPriceMicros}, {"currency", p.isoCurrencyCode}});
        }
        Callback("products_fetched", {{"products", listed}});
        Raise(&StoreCallbacks::onProductsFetched, products);
    });
}

std::optional<StoreProduct> AppStore::Product(const std::string& productId) {
    const StoreState& s = S();
    auto it = s.products.find(productId);
    if (it == s.products.end()) return std::nullopt;
    return it->second;
}

void AppStore::FetchPurchases() {
    Call("fetch_purchases");
    const uint64_t attempt = S().connection;
    Later(0, [attempt] {
        if (S().connection != attempt || !S().connected) {
            const std::string why = "not connected to the store";
            Callback("purchases_fetch_failed", {{"message", why}});
            Raise(&StoreCallbacks::onPurchasesFetchFailed, why);
            return;
        }
        const std::vector<StoreOrder> pending = ReadBook().orders;
        Json ids = Json::array();
        for (const StoreOrder& o : pending) ids.push_back(o.orderId);
        Callback("purchases_fetched", {{"confirmed", Json::array()}, {"pending", ids}});
        Raise(&StoreCallbacks::onPurchasesFetched, std::vector<StoreOrder>{}, pending);
    });
}

void AppStore::Purchase(const std::string& productId) {
    Call("purchase", {{"product", productId}});
    const ServiceSection settings = Settings();
    const double delay = Seconds(settings, "result_seconds", kDefaultResultSeconds);
    std::optional<PurchaseFailureReason> failure;
    const auto product = Product(productId);
    if (!S().connected || !product || !product->availableToPurchase) {
        failure = PurchaseFailureReason::Unavailable;
    } else {
        const std::string result = Choice(settings, "result", {"pending", "cancelled", "unavailable", "declined"});
        if (result == "cancelled") failure = PurchaseFailureReason::Cancelled;
        else if (result == "unavailable") failure = PurchaseFailureReason::Unavailable;
        else if (result == "declined") failure = PurchaseFailureReason::Declined;
    }
    if (failure) {
        Later(delay, [productId, reason = *failure] {
            Callback("purchase_failed", {{"product", productId}, {"reason", PurchaseFailureReasonName(reason)}});
            Raise(&StoreCallbacks::onPurchaseFailed, productId, reason);
        });
        return;
    }
    // Paid: the order exists from now on, whatever becomes of the app.
    const std::string receipts = Choice(settings, "receipt", {"valid", "forged", "replay"});
    Book book = ReadBook();
    StoreOrder order = receipts == "replay" && book.lastIssued ? *book.lastIssued
                                                               : Issue(book, productId, receipts == "forged");
    book.orders.push_back(order);
    book.lastIssued = order;
    WriteBook(book);
    Later(delay, [order] {
        Callback("purchase_pending", {{"order", order.orderId}, {"product", order.productId}});
        Raise(&StoreCallbacks::onPurchasePending, order);
    });
}

void AppStore::Confirm(const std::string& orderId) {
    Call("confirm", {{"order", orderId}});
    if (Choice(Settings(), "confirm", {"ok", "hang"}) == "hang") return;  // the answer never comes
    Book book = ReadBook();
    auto it = std::find_if(book.orders.begin(), book.orders.end(), [&](const StoreOrder& o) { return o.orderId == orderId; });
    if (it == book.orders.end()) return;
    book.orders.erase(it);
    WriteBook(book);
}

}  // namespace spider
