// Purchases through the real executable: the gold store's tiles before and after the store's
// prices arrive, a bought pack credited and saved before its confirmation, failures, orders
// left at the store by a crash at any instant, forged and replayed receipts, and the limited
// pack on a power-up offer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider {
namespace {

namespace fs = std::filesystem;
using testing::AppRunner;
using testing::LoadRecord;

// The expected balances are written as this plus what was bought, so a missing or a double credit
// shows as a wrong sum.
constexpr int64_t kStartGold = 10;
const std::string kGold3 = "com.vortel.spider.gold3";
// The files a delivery changes, for the write-step switches of the test build.
const std::string kDeliveryFiles = "SPIDER_TEST_WRITE_STEPS=ss.dat,purchases.journal,app_store.json,purchases.jsonl";

// A record of a day whose prize was taken, with kStartGold gold, and `services` as the
// simulated services' settings.
void Prepare(const AppRunner& app, const std::string& services = "{}") {
    // The record is prepared first and the leftovers are removed after it, so the logs, the
    // store's orders and the journal all start out empty for the run under test.
    testing::PrepareRecord(app, [](PlayerSaveData& d) { d.PlayerGold = kStartGold; });
    fs::remove_all(app.DataDir() / "logs");
    fs::remove(app.DataDir() / "app_store.json");
    fs::remove(app.DataDir() / "purchases.journal");
    // The temporary stream is closed at the end of this statement, so the settings are complete on
    // disk before the app starts.
    std::ofstream(app.DataDir() / "services.json") << services;
}

// Returns -1 when no record can be loaded, a balance that no test expects.
int64_t SavedGold(const AppRunner& app) {
    auto d = LoadRecord(app);
    return d ? d->PlayerGold : -1;
}

// A log that does not exist gives an empty list, which a count then reads as zero calls. A line
// that is not valid JSON throws and fails the test.
std::vector<nlohmann::json> StoreLog(const AppRunner& app) {
    std::vector<nlohmann::json> out;
    std::ifstream in(app.DataDir() / "logs" / "purchases.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Both fields have to match, because the log holds calls and callbacks side by side. Each
// comparison adds 0 or 1. Every line must have both keys, as reading a missing key from a const
// object is undefined.
int Count(const std::vector<nlohmann::json>& log, const std::string& kind, const std::string& name) {
    int n = 0;
    for (const auto& l : log) n += l["kind"] == kind && l["name"] == name;
    return n;
}

// The orders the store still holds (paid, not confirmed).
size_t OrdersAtStore(const AppRunner& app) {
    // A store file that is missing, or has no orders in it, counts as zero orders.
    auto j = app.ReadJson("data/app_store.json");
    return j.is_object() && j.contains("orders") ? j["orders"].size() : 0;
}

// The pointer leads into the dump passed in, so that dump has to be a named variable that outlives
// it. The result is null when the object has no such component.
const nlohmann::json* Component(const nlohmann::json& obj, const std::string& type) {
    for (const auto& c : obj["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The texts of the active objects named `name` whose path contains `under`, in order.
std::vector<std::string> Texts(const nlohmann::json& dump, const std::string& name, const std::string& under = "") {
    std::vector<std::string> out;
    for (const auto& o : dump["objects"]) {
        // Hidden objects are skipped, since panels that are closed still appear in the dump.
        if (o["name"] != name || !o["active"].get<bool>()) continue;
        // An empty `under` is found in every path, so the default applies no filter.
        if (o["path"].get<std::string>().find(under) == std::string::npos) continue;
        if (const auto* t = Component(o, "RichText")) out.push_back(t->value("text", ""));
    }
    return out;
}

// Gives one entry for each visible purchase button, so comparing with a vector of six checks the
// number of tiles as well as their state. A button whose dump does not mention "interactable"
// counts as pressable.
std::vector<bool> Pressable(const nlohmann::json& dump, const std::string& under) {
    std::vector<bool> out;
    for (const auto& o : dump["objects"])
        if (o["name"] == "OnPurchasePressed" && o["active"].get<bool>() &&
            o["path"].get<std::string>().find(under) != std::string::npos)
            if (const auto* b = Component(o, "Button")) out.push_back(b->value("interactable", true));
    return out;
}

// Joins title and text as "TITLE|text", so one comparison covers both. An empty string means that
// no popup is open.
std::string Popup(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"])
        if (o["name"] == "PurchasePopup" && o["active"].get<bool>()) {
            std::string all;
            for (const auto& t : Texts(dump, "PopupTitle", "PurchasePopup")) all += t + "|";
            for (const auto& t : Texts(dump, "Info", "PurchasePopup")) all += t;
            return all;
        }
    return "";
}

// The numbered write steps a run reported, as "KIND NAME", in order.
std::vector<std::string> WriteSteps(const std::string& output) {
    // A line such as "write step 7: rename ss.dat" gives "rename ss.dat". The number itself is
    // dropped; the position in the list stands for it, with step 1 at index 0.
    static const std::regex step("write step \\d+: (\\w+ [\\w.]+)");
    std::vector<std::string> out;
    for (std::sregex_iterator it(output.begin(), output.end(), step), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}

const std::string kOpenStore = "wait 1.2\ntap-object OpenGoldStore\n";
// Several buttons share this name and the number picks one of them; the tests expect it to buy the
// pack of 3000 gold.
const std::string kBuyGold3 = "tap-object OnPurchasePressed 3\n";

TEST(AppPurchases, TilesReadLoadingAndCannotBePressedUntilThePricesArrive) {
    AppRunner app;
    // Three seconds is long enough for the store to be opened, dumped and pressed before the
    // prices are there.
    Prepare(app, R"({"purchases": {"fetch_seconds": 3}})");
    const std::string before = app.Path("before.json").string(), after = app.Path("after.json").string();
    // Two frames let the panel appear while the prices are still on their way. The press is sent
    // in that state, and the three seconds after it carry the run past their arrival.
    auto run = app.Run(kOpenStore + "frames 2\ndump " + before + "\n" + kBuyGold3 + "wait 3\ndump " + after + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto loading = app.ReadJson("before.json");
    EXPECT_EQ(Texts(loading, "Price", "GoldStorePanel"), std::vector<std::string>(6, "Loading..."));
    EXPECT_EQ(Pressable(loading, "GoldStorePanel"), std::vector<bool>(6, false));
    EXPECT_EQ(Count(StoreLog(app), "call", "purchase"), 0);  // the press did nothing
    EXPECT_EQ(SavedGold(app), kStartGold);
    const auto ready = app.ReadJson("after.json");
    EXPECT_EQ(Texts(ready, "Price", "GoldStorePanel"),
              (std::vector<std::string>{"$0.99", "$1.99", "$2.99", "$3.99", "$4.99", "$5.99"}));
    // The same six buttons become pressable once the prices are in, so the earlier refusal came
    // from the loading state.
    EXPECT_EQ(Pressable(ready, "GoldStorePanel"), std::vector<bool>(6, true));
    EXPECT_EQ(Texts(ready, "Gold", "GoldStorePanel"),
              (std::vector<std::string>{"1.000", "2.000", "3.000", "4.000", "5.000", "6.000"}));
}

TEST(AppPurchases, BuyingGold3SavesTheCreditBeforeTheConfirmationAndThanksThePlayer) {
    AppRunner app;
    Prepare(app);
    const std::string shot = app.Path("done.json").string();
    // Killed, not closed: no pause or quit writes the record after the delivery.
    auto run = app.Run(kOpenStore + "wait 1.5\n" + kBuyGold3 + "wait 1.5\ndump " + shot + "\nkill\n", "", kDeliveryFiles);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(SavedGold(app), kStartGold + 3000);
    const auto done = app.ReadJson("done.json");
    for (const auto& o : done["objects"])
        if (const auto* store = o["name"] == "AppStore" ? Component(o, "AppStoreView") : nullptr) {
            // The default of -1 makes a view that does not report the field fail instead of
            // passing as zero.
            EXPECT_EQ(store->value("unconfirmedOrders", -1), 0);
        }
    EXPECT_EQ(Popup(done),
              "PURCHASE SUCCESSFUL|Thank you for your purchase! 3000  has been added to your account.");  // the coin is a sprite
    const auto log = StoreLog(app);
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back()["name"], "confirm");
    EXPECT_EQ(Count(log, "callback", "purchase_pending"), 1);
    EXPECT_EQ(OrdersAtStore(app), 0u);
    // The record was on disk before the confirmation's line: the last step writes that line.
    const std::vector<std::string> steps = WriteSteps(run.output);
    // Finds the last occurrence by searching backwards. With 5 steps and the match at index 3, the
    // reverse distance is 1 and 5 - 1 - 1 gives 3. A step that never occurred has distance 5, and
    // the subtraction wraps round to the largest size_t.
    const auto last = [&](const std::string& step) {
        return steps.size() - 1 - static_cast<size_t>(std::find(steps.rbegin(), steps.rend(), step) - steps.rbegin());
    };
    const size_t saved = last("rename ss.dat"), delivered = last("rename purchases.journal"),
                 confirmed = last("append purchases.jsonl");
    // A missing confirmation step has the wrapped index and stops the test here. A missing save or
    // delivery step has it too, and then fails the comparison in which it should be the smaller
    // one.
    ASSERT_LT(confirmed, steps.size());
    EXPECT_LT(saved, delivered) << "the journal says the order is delivered once the record holds it";
    EXPECT_LT(delivered, confirmed) << "the confirmation's line follows both";
}

TEST(AppPurchases, AFailedPurchaseShowsItsPopupAndChangesNothing) {
    for (const char* result : {"cancelled", "unavailable", "declined"}) {
        SCOPED_TRACE(result);
        AppRunner app;
        Prepare(app);
        const std::string dump = app.Path("d.json").string();
        // The outcome is switched while the app runs, after the store has opened normally, so the
        // prices load and the button can be pressed.
        auto run = app.Run(kOpenStore + "wait 1.5\nservice purchases result " + result + "\n" + kBuyGold3 +
                           "wait 1.5\ndump " + dump + "\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Popup(app.ReadJson("d.json")), "PURCHASE FAILED|Purchase failed. Please try again.");
        EXPECT_EQ(SavedGold(app), kStartGold);
        EXPECT_EQ(OrdersAtStore(app), 0u);
        // A failed purchase does not even create the journal.
        EXPECT_FALSE(fs::exists(app.DataDir() / "purchases.journal"));
    }
}

// A kill leaves an order at the store; the next start delivers it once, or, when the record
// already holds it, only confirms it.
TEST(AppPurchases, AnOrderLeftByAKillIsNeitherLostNorCreditedTwice) {
    // `services` decides how far the purchase gets, and `afterPress` is how long the app lives
    // after the press.
    struct Case {
        const char* label;
        std::string services;
        std::string afterPress;
    };
    const Case cases[] = {
        {"killed after the credit, before the confirmation", R"({"purchases": {"confirm": "hang"}})", "wait 1.5\n"},
        {"killed before the pending report", R"({"purchases": {"result_seconds": 5}})", "wait 1\n"},
    };
    // With a confirmation that hangs, the gold is already saved but the order stays at the store.
    // With a result that takes five seconds and a kill after one, the order is paid but the app
    // has not yet heard of it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AppRunner app;
        Prepare(app, c.services);
        ASSERT_EQ(app.Run(kOpenStore + "wait 1.5\n" + kBuyGold3 + c.afterPress + "kill\n").exitCode, 0);
        EXPECT_EQ(OrdersAtStore(app), 1u);
        // Normal settings come back before the next start; otherwise the confirmation would hang
        // again and the order would never leave the store.
        std::ofstream(app.DataDir() / "services.json") << "{}";
        // The first start settles the order and the second shows that it stays settled: the
        // balance is 3010 both times, not 6010.
        for (int start = 0; start < 2; ++start) {
            auto run = app.Run("wait 3\nquit\n");
            ASSERT_EQ(run.exitCode, 0) << run.output;
            EXPECT_EQ(SavedGold(app), kStartGold + 3000) << "start " << start;
            EXPECT_EQ(OrdersAtStore(app), 0u);
        }
    }
}

// Every step that writes a file during a delivery, in turn, is where the app dies; whatever
// the step, the next start leaves the order credited exactly once and consumed.
TEST(AppPurchases, AKillAtEachFileStepOfADeliveryCreditsTheOrderExactlyOnce) {
    // Short delays keep the whole purchase inside the half-second waits of the script, which is
    // run again for every step.
    const std::string services = R"({"purchases": {"fetch_seconds": 0.2, "result_seconds": 0.2}})";
    const std::string script = kOpenStore + "wait 0.5\n" + kBuyGold3 + "wait 0.5\nquit\n";
    AppRunner traced;
    Prepare(traced, services);
    const fs::path prepared = traced.Path("prepared");
    // The copy is made before the traced run changes anything, so every killed run can begin from
    // the same files.
    fs::copy(traced.DataDir(), prepared, fs::copy_options::recursive);
    // This run is not killed. It lists the write steps in order, and those numbers are used below
    // to choose where the app dies.
    auto run = traced.Run(script, "", kDeliveryFiles);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(SavedGold(traced), kStartGold + 3000);
    // From the first step after the store recorded the paid order to the last step of the run.
    const std::vector<std::string> steps = WriteSteps(run.output);
    const auto ordered = std::find(steps.begin(), steps.end(), "rename app_store.json");
    ASSERT_NE(ordered, steps.end());
    // The list starts at 0 and the steps at 1, so a match at index 4 is step 5 and the step after
    // it is 6, which is index plus 2. The kill comes before the chosen step, so this is the first
    // one at which the paid order is already on disk.
    const int from = static_cast<int>(ordered - steps.begin()) + 2;
    const int to = static_cast<int>(steps.size());
    // Demands at least nine steps, so that a trace that came out too short cannot let the loop
    // pass with little or nothing tested.
    ASSERT_GE(to - from, 8);
    for (int step = from; step <= to; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step) + ": " + steps[static_cast<size_t>(step - 1)]);
        AppRunner app;
        // The folder is emptied first because the copy does not overwrite: a file already there
        // would make it throw.
        fs::remove_all(app.DataDir());
        fs::copy(prepared, app.DataDir(), fs::copy_options::recursive);
        auto killed = app.Run(script, "", kDeliveryFiles + " SPIDER_TEST_KILL_AT_WRITE=" + std::to_string(step));
        // Shows that the app really died at the chosen step. A run that ended before reaching it
        // would leave a finished purchase and prove nothing.
        ASSERT_NE(killed.output.find("killed before write step"), std::string::npos) << killed.output;
        // Started without the kill switch, so it can complete whatever the killed run left half
        // done.
        auto next = app.Run("wait 2\nquit\n");
        ASSERT_EQ(next.exitCode, 0) << next.output;
        // The sum is the same on both sides of the save: killed before the record was replaced,
        // the next start adds the 3000; killed after it, the next start must not add them again.
        EXPECT_EQ(SavedGold(app), kStartGold + 3000);
        EXPECT_EQ(OrdersAtStore(app), 0u);
    }
}

TEST(AppPurchases, ForgedAndReplayedReceiptsCreditNothingAndAreLogged) {
    struct Case {
        const char* receipt;
        const char* logged;
    };
    // The logged text tells the two refusals apart, since the player sees the same popup for both.
    for (const Case c : {Case{"forged", "does not verify"}, Case{"replay", "delivered before"}}) {
        SCOPED_TRACE(c.receipt);
        AppRunner app;
        Prepare(app);
        const std::string dump = app.Path("d.json").string();
        // One honest purchase first, so a replay has a receipt to send again.
        auto run = app.Run(kOpenStore + "wait 1.5\n" + kBuyGold3 + "wait 1.5\ntap-object ClosePopup\nwait 0.5\n" +
                           "service purchases receipt " + c.receipt + "\n" + kBuyGold3 + "wait 1.5\ndump " + dump +
                           "\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The honest first purchase is the one that counts: 3010, where an accepted second receipt
        // would give 6010.
        EXPECT_EQ(SavedGold(app), kStartGold + 3000);
        EXPECT_EQ(Popup(app.ReadJson("d.json")), "PURCHASE FAILED|Purchase failed. Please try again.");
        EXPECT_NE(app.ReadText(app.DataDir() / "logs" / "debug.log").find(c.logged), std::string::npos);
        // A later start credits nothing more either.
        ASSERT_EQ(app.Run("wait 3\nquit\n").exitCode, 0);
        EXPECT_EQ(SavedGold(app), kStartGold + 3000);
    }
}

TEST(AppPurchases, TheLimitedPackOnTheSwapOfferShowsItsPricesAndPaysForTheSwap) {
    AppRunner app;
    // Sets a price for this pack alone, so the texts on the offer can be checked against a known
    // number: 1.99, and twice that, 3.98, as the price before.
    Prepare(app, R"({"purchases": {"prices": {"com.vortel.spider.gold.limited": 1.99}}})");
    const std::string offer = app.Path("offer.json").string(), bought = app.Path("bought.json").string();
    auto run = app.Run("wait 1.2\ntap-object PlaySpider\nwait 3\ntap-object SwapButton\nwait 0.5\ndump " + offer +
                       "\ntap-object OnPurchasePressed\nwait 1.5\ndump " + bought + "\npause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto shown = app.ReadJson("offer.json");
    EXPECT_EQ(Texts(shown, "Price", "SwapOffer"), std::vector<std::string>{"1.99 USD"});
    EXPECT_EQ(Texts(shown, "PriceBefore", "SwapOffer"), std::vector<std::string>{"3.98 USD"});
    EXPECT_EQ(Texts(shown, "GoldAmount", "SwapOffer"), std::vector<std::string>{"1.000"});
    // The pack adds 1000 and the swap takes 1 of them, so 10 becomes 1009.
    EXPECT_EQ(SavedGold(app), kStartGold + 999);
    const auto after = app.ReadJson("bought.json");
    // Stays false when no object in the dump has a SwapController, so a missing controller fails
    // the check as a closed one does.
    bool swapping = false;
    for (const auto& o : after["objects"])
        if (const auto* s = Component(o, "SwapController")) swapping = s->value("IsSwapOpen", false);
    EXPECT_TRUE(swapping);
    // Unlike a purchase in the gold store, this one shows no thanks; the player goes straight on
    // to the swap.
    EXPECT_EQ(Popup(after), "");
    for (const auto& o : after["objects"])
        if (o["name"] == "SwapOffer") {
            EXPECT_FALSE(o["active"].get<bool>());
        }
}

// The gold payment beside the limited pack: the cost is checked when the button is pressed.
TEST(AppPurchases, WithOneGoldTheOfferTakesItAndStartsTheSwap) {
    AppRunner app;
    // One gold is exactly the cost, the smallest balance with which the offer can be paid.
    testing::PrepareRecord(app, [](PlayerSaveData& d) { d.PlayerGold = 1; });
    const std::string open = app.Path("open.json").string(), paid = app.Path("paid.json").string();
    auto run = app.Run("wait 1.2\ntap-object PlaySpider\nwait 3\ntap-object SwapButton\nwait 0.5\ndump " + open +
                       "\ntap-object OnPowerUpPurchased\nwait 0.5\ndump " + paid + "\npause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int buttons = 0;
    const auto opened = app.ReadJson("open.json"), afterPay = app.ReadJson("paid.json");
    // The tap names the button without a number, so the test makes sure that just one of that name
    // is visible.
    for (const auto& o : opened["objects"])
        buttons += o["name"] == "OnPowerUpPurchased" && o["active"].get<bool>();
    EXPECT_EQ(buttons, 1);
    bool swapping = false;
    for (const auto& o : afterPay["objects"])
        if (const auto* s = Component(o, "SwapController")) swapping = s->value("IsSwapOpen", false);
    EXPECT_TRUE(swapping);
    EXPECT_EQ(SavedGold(app), 1) << "paid when the two cards change places, not before";
}

}  // namespace
}  // namespace spider
