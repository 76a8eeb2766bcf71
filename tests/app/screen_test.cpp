// The in-game screen through the real executable: the hint cycle with its ghost cards, the
// menu's exits, the continue panel, both power-ups paid with gold or with a video, and the
// saved card back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LoadRecord;

// The next start of the app reads this record. The caller has to check the result, as the error
// text goes no further.
bool WriteRecord(const AppRunner& app, const PlayerSaveData& d) {
    std::string error;
    return Files::WriteAtomic((app.DataDir() / "ss.dat").string(), EncodePlayerSaveData(d), error);
}

// The pointer leads into the dump itself, so a caller that keeps it must hold the dump in a
// variable for as long. An object without the component gives null.
const nlohmann::json* Component(const nlohmann::json& obj, const std::string& type) {
    for (const auto& c : obj["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The object need not be active, so this can also return the text of a hidden line. It is empty
// when no InfoText has a RichText component.
std::string InfoText(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"])
        if (o["name"] == "InfoText")
            if (const auto* t = Component(o, "RichText")) return t->value("text", "");
    return "";
}

// Hidden objects are left out, so 0 means either that the name is absent or that its objects are
// all inactive.
int ActiveNamed(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"])
        if (o["name"] == name && o["active"].get<bool>()) ++n;
    return n;
}

// The stock is made of several CornerCard objects, so the path is matched by its beginning, and
// one active Light among them is enough.
bool StockLit(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind("Corner/CornerCard", 0) == 0 && o["name"] == "Light" && o["active"].get<bool>()) return true;
    }
    return false;
}

// Screenshots are kept for a person to look at when SPIDER_SHOTS names a folder.
void KeepShot(const AppRunner& app, const std::string& name) {
    if (const char* dir = std::getenv("SPIDER_SHOTS")) {
        // With an error code the copy does not throw, so a missing folder or screenshot cannot
        // fail a test.
        std::error_code ec;
        std::filesystem::copy_file(app.Path(name), std::filesystem::path(dir) / name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

// The whole log comes back as one string; the tests search it for an event's name and do not parse
// its lines.
std::string Events(const AppRunner& app) { return app.ReadText(app.DataDir() / "logs" / "analytics.jsonl"); }

// A fresh one-suit Spider game from the menu, left in progress.
void StartGame(const AppRunner& app) {
    // The pause makes the app save the game. The kill then ends the run without going through
    // quit, so the record is left with its game in progress.
    auto run = app.Run("wait 1.2\n" + testing::kTakeDailyPrize + "tap-object PlaySpider\nwait 3\npause\nkill\n");
    // A fatal failure ends only this helper, not the test that called it, so callers go on to
    // check the record they load.
    ASSERT_EQ(run.exitCode, 0) << run.output;
}

// A fresh game, then the record changed as the test needs before the app starts again.
template <typename Change>
PlayerSaveData StartGameWith(const AppRunner& app, Change change) {
    // The changed record is both written and returned, so a test can use it as the state to
    // compare the later record with.
    StartGame(app);
    auto d = LoadRecord(app);
    EXPECT_TRUE(d);
    // ASSERT_TRUE works only in functions that return void. Here the failure is reported by
    // EXPECT_TRUE and an empty record is returned before the missing one is used.
    if (!d) return {};
    change(*d);
    EXPECT_TRUE(WriteRecord(app, *d));
    return *d;
}

// The saved game started again, its continue panel answered.
const std::string kContinue = "wait 2\ntap-object SavedGameContinue\nwait 0.5\n";

// Twelve presses are one more than the longest possible cycle of eleven, so the return to the
// first hint is seen even then.
TEST(AppScreen, HintPressesWalkTheCycleWithGhostsThenLightTheStock) {
    AppRunner app;
    std::string script = "wait 1.2\n" + testing::kTakeDailyPrize + "tap-object PlaySpider\nwait 3\n";
    // The fixed first deal has ten (card, target) pairs and a deal left: eleven in the cycle.
    for (int k = 1; k <= 12; ++k)
        script += "tap-object HintButton\nwait 0.6\ndump " + app.Path("h" + std::to_string(k) + ".json").string() + "\n";
    script += "quit\n";
    auto run = app.Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto first = app.ReadJson("h1.json");
    const std::string text = InfoText(first);
    ASSERT_EQ(text.rfind("1/", 0), 0u) << text;
    // For "1/11 Hint", substr(2) leaves "11 Hint" and stoi stops at the space, giving 11.
    const int n = std::stoi(text.substr(2));
    ASSERT_GE(n, 2);
    // The dump after the last hint is read below, and with n at most 11 that is h12.json, the last
    // one the script writes.
    ASSERT_LE(n, 11);
    for (int k = 1; k <= n; ++k) {
        auto dump = app.ReadJson("h" + std::to_string(k) + ".json");
        EXPECT_EQ(InfoText(dump), std::to_string(k) + "/" + std::to_string(n) + " Hint") << k;
        // Hints 1 to n - 1 each show a move with ghost cards and leave the stock dark; hint n does
        // the reverse.
        if (k < n) {
            EXPECT_GE(ActiveNamed(dump, "HintCard"), 1) << "no ghost at hint " << k;
            EXPECT_FALSE(StockLit(dump)) << k;
        } else {
            EXPECT_EQ(ActiveNamed(dump, "HintCard"), 0);
            EXPECT_TRUE(StockLit(dump)) << "the last of the cycle lights the stock";
        }
    }
    // And the cycle starts again.
    EXPECT_EQ(InfoText(app.ReadJson("h" + std::to_string(n + 1) + ".json")), "1/" + std::to_string(n) + " Hint");
}

// The record saved before the restart is the reference: the deck must come back in the same order,
// and the abandoned game must show in the totals.
TEST(AppScreen, RestartDealsTheSameDeckAndCountsTheGameAsLost) {
    AppRunner app;
    StartGame(app);
    auto before = LoadRecord(app);
    ASSERT_TRUE(before);
    auto run = app.Run(kContinue + "tap-object MenuButton\nwait 0.5\n"
                       "tap-object RestartButton\nwait 3\ndump " + app.Path("r.json").string() + "\npause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->SavedDeck, before->SavedDeck);
    // Only the game given up is counted; the one the restart dealt is still in progress.
    EXPECT_EQ(after->totalGame_1, before->totalGame_1 + 1);
    EXPECT_TRUE(after->anyOngoingGame);
    // Scene 2 is the game table; the menu, expected after leaving a game in the next test, is
    // scene 1.
    EXPECT_EQ(app.ReadJson("r.json")["scene"], 2);
    EXPECT_NE(Events(app).find("game_lose"), std::string::npos);
}

// Three runs work on one data folder in turn: the first leaves a game, the second continues it and
// the third gives it up. Each relies on the record saved by the run before.
TEST(AppScreen, QuitLeavesForTheMenuAndTheContinuePanelPlaysOn) {
    AppRunner app;
    StartGame(app);
    // A saved game started again shows the continue panel; continuing leaves the game as it was.
    auto shown = app.Run("wait 2\ndump " + app.Path("c.json").string() + "\nscreenshot " +
                         app.Path("continue.png").string() + "\ntap-object SavedGameContinue\nwait 0.5\ndump " +
                         app.Path("c2.json").string() + "\npause\nkill\n");
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    KeepShot(app, "continue.png");
    EXPECT_EQ(ActiveNamed(app.ReadJson("c.json"), "SavedGamePanel"), 1);
    EXPECT_EQ(ActiveNamed(app.ReadJson("c2.json"), "SavedGamePanel"), 0);
    auto kept = LoadRecord(app);
    ASSERT_TRUE(kept && kept->anyOngoingGame);

    // Two exits are at work here. Tapping QuitButton leaves the game for the menu while the app
    // runs on, and the script's own quit then closes the app.
    auto quit = app.Run("wait 2\ntap-object SavedGameContinue\nwait 0.3\ntap-object MenuButton\nwait 0.5\n"
                        "tap-object QuitButton\nwait 0.5\ndump " + app.Path("q.json").string() + "\npause\nquit\n");
    ASSERT_EQ(quit.exitCode, 0) << quit.output;
    EXPECT_EQ(app.ReadJson("q.json")["scene"], 1);
    EXPECT_NE(Events(app).find("game_leave"), std::string::npos);
    auto left = LoadRecord(app);
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->anyOngoingGame);
    // Compared with the record after continuing, so the one game added comes from leaving and not
    // from the continue panel.
    EXPECT_EQ(left->totalGame_1, kept->totalGame_1 + 1);
}

// Two face-up cards of different columns, their ids and centres, read from a dump.
struct FaceUp {
    // An id of -1 means that the column showed no face-up card. The swap tests check for it before
    // they tap, since x and y would then be 0.
    int id = -1, column = -1, order = -1, x = 0, y = 0;
};

// The result has ten entries indexed by column, so tops[3] belongs to column 3 even when other
// columns have no face-up card.
std::vector<FaceUp> TopCards(const nlohmann::json& dump) {
    std::vector<FaceUp> tops(10);
    for (const auto& o : dump["objects"]) {
        const auto* c = Component(o, "Card");
        if (!c || !o["rect"].is_array() || c->value("face", "") != "up") continue;
        const int col = c->value("column", -1);
        // The highest order is the card nothing lies on, so a tap at its centre reaches it. After
        // order 5 has been taken, a card of order 4 is skipped; the initial -1 lets the first card
        // in.
        if (col < 0 || col >= 10 || c->value("order", -1) < tops[static_cast<size_t>(col)].order) continue;
        const auto& r = o["rect"];
        // The rect holds left, top, width and height, so 100, 200, 80, 120 gives the centre 140,
        // 260.
        tops[static_cast<size_t>(col)] = {c->value("id", -1), col, c->value("order", -1),
                                          static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2),
                                          static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2)};
    }
    return tops;
}

std::string TapAt(const FaceUp& c) { return "tap " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n"; }

// Card positions are known only from a dump, so one run looks and a second one, started from the
// same saved game, taps the places found.
TEST(AppScreen, SwapPaidWithGoldExchangesTwoCardsAndIsInTheRecordAtOnce) {
    AppRunner app;
    const auto d = StartGameWith(app, [](PlayerSaveData& r) { r.PlayerGold = 5; });
    auto look = app.Run(kContinue + "dump " + app.Path("t.json").string() + "\nkill\n");
    ASSERT_EQ(look.exitCode, 0) << look.output;
    auto tops = TopCards(app.ReadJson("t.json"));
    const FaceUp a = tops[1], b = tops[6];
    ASSERT_GE(a.id, 0);
    ASSERT_GE(b.id, 0);

    // The order is fixed: the button opens the offer, paying turns the mode on, and only then do
    // the two taps choose the cards.
    auto run = app.Run(kContinue + "tap-object SwapButton\nwait 0.4\n"
                       "tap-object OnPowerUpPurchased\nwait 0.3\n" + TapAt(a) + "wait 0.2\nscreenshot " +
                       app.Path("swap.png").string() + "\n" + TapAt(b) + "wait 1\npause\nkill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    KeepShot(app, "swap.png");
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->PlayerGold, 4);
    // A swap is not a move: it leaves no undo record and changes neither the move count nor the
    // score.
    EXPECT_TRUE(after->savedMoveList.empty());
    EXPECT_EQ(after->savedGameMoves, d.savedGameMoves);
    EXPECT_EQ(after->savedGameScore, d.savedGameScore);
    // Each card takes over the other's column and order, so both places are checked with the ids
    // crossed.
    EXPECT_EQ(after->CardsInColumns.at(1, a.order), b.id);
    EXPECT_EQ(after->CardsInColumns.at(6, b.order), a.id);
}

TEST(AppScreen, OpenColumnPaidWithGoldTurnsTheColumnsCardsUp) {
    AppRunner app;
    const auto d = StartGameWith(app, [](PlayerSaveData& r) { r.PlayerGold = 5; });
    // Without face-down cards to begin with, the zero expected at the end would prove nothing.
    ASSERT_EQ(d.ColumnsClosedCardCount.at(3), 5);
    auto look = app.Run(kContinue + "dump " + app.Path("t.json").string() + "\nkill\n");
    ASSERT_EQ(look.exitCode, 0) << look.output;
    const FaceUp top = TopCards(app.ReadJson("t.json"))[3];
    auto run = app.Run(kContinue + "tap-object PreviewButton\nwait 0.4\n"
                       "tap-object OnPowerUpPurchased\nwait 0.3\nscreenshot " + app.Path("preview.png").string() +
                       "\n" + TapAt(top) + "wait 1\npause\nkill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    KeepShot(app, "preview.png");
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->PlayerGold, 4);
    EXPECT_EQ(after->ColumnsClosedCardCount.at(3), 0);
    // Column 2 keeps its five face-down cards, which shows that only the tapped column was opened.
    EXPECT_EQ(after->ColumnsClosedCardCount.at(2), 5);
    EXPECT_TRUE(after->savedMoveList.empty());
}

// With no gold the button that pays must be hidden and the NotEnoughGold notice shown, so the
// script stops at the offer.
TEST(AppScreen, APowerUpWithoutGoldTakesNothing) {
    AppRunner app;
    StartGameWith(app, [](PlayerSaveData& r) { r.PlayerGold = 0; });
    auto run = app.Run(kContinue + "tap-object SwapButton\nwait 0.4\ndump " +
                       app.Path("p.json").string() + "\npause\nkill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto dump = app.ReadJson("p.json");
    EXPECT_EQ(ActiveNamed(dump, "OnPowerUpPurchased"), 0);
    EXPECT_EQ(ActiveNamed(dump, "NotEnoughGold"), 1);
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->PlayerGold, 0);
}

// The first object of that name and one of its components, or null.
const nlohmann::json* NamedComponent(const nlohmann::json& dump, const std::string& name, const std::string& type) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return Component(o, type);
    return nullptr;
}

// Each offer's video button: a completed video starts the mode as gold does but takes no
// gold; a skipped one starts nothing and leaves the offer open; without a video ready the
// button cannot be pressed. The mode's taps follow in every case and change the table only
// when the mode is on.
TEST(AppScreen, APowerUpPaidWithAVideoStartsOnlyWhenTheVideoIsWatched) {
    struct Case {
        const char* rewarded;
        bool swap;
        // The two flags differ only for a skipped video, which can be pressed but starts nothing.
        // A completed one has both, and a failed one neither.
        bool ready, starts;
    };
    const Case cases[] = {
        {"complete", true, true, true},   {"complete", false, true, true}, {"skip", true, true, false},
        {"skip", false, true, false},     {"fail", true, false, false},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.rewarded) + (c.swap ? " swap" : " open column");
        AppRunner app;
        const auto d = StartGameWith(app, [](PlayerSaveData& r) {
            // There is enough gold to pay with, so the 5 still there at the end shows that the
            // video was the whole price.
            r.PlayerGold = 5;
            r.PrivacyPolicyDecided = true;  // the ads start only once the player has chosen
        });
        // The file must be in place before the next start. Showing takes 1 second, inside the 1.5
        // the script waits before it dumps the result.
        std::ofstream(app.DataDir() / "services.json")
            << R"({"ads": {"rewarded": ")" << c.rewarded << R"(", "load_seconds": 0.2, "show_seconds": 1}})";
        auto look = app.Run(kContinue + "dump " + app.Path("t.json").string() + "\nkill\n");
        ASSERT_EQ(look.exitCode, 0) << look.output;
        const auto tops = TopCards(app.ReadJson("t.json"));
        const FaceUp a = tops[1], b = tops[6], top = tops[3];
        ASSERT_GE(a.id, 0);
        ASSERT_GE(b.id, 0);

        const std::string offer = c.swap ? "SwapOffer" : "OpenColumnOffer";
        const std::string video = c.swap ? "SwapWatchAd" : "OpenColumnAd";
        const std::string shot = std::string("offer-") + c.rewarded + ".png";
        // A swap needs a card from each of two columns, while opening a column needs one tap on
        // it.
        const std::string taps = c.swap ? TapAt(a) + "wait 0.2\n" + TapAt(b) : TapAt(top);
        auto run = app.Run(kContinue + "tap-object " + (c.swap ? "SwapButton" : "PreviewButton") + "\nwait 0.4\ndump " +
                           app.Path("open.json").string() + "\nscreenshot " + app.Path(shot).string() +
                           "\ntap-object " + video + "\nwait 1.5\ndump " + app.Path("watched.json").string() + "\n" +
                           taps + "wait 1\npause\nkill\n");
        ASSERT_EQ(run.exitCode, 0) << label << run.output;
        // The file name tells only how the video ended, so an open-column shot would overwrite the
        // swap shot of the same kind in the shared folder.
        if (c.swap) KeepShot(app, shot);

        const auto open = app.ReadJson("open.json");
        const auto* button = NamedComponent(open, video, "Button");
        ASSERT_TRUE(button) << label;
        // The default is the opposite of what is expected, so a button that lacks the field fails
        // in every case. The mode's flag below is read the same way.
        EXPECT_EQ(button->value("interactable", !c.ready), c.ready) << label;
        const auto watched = app.ReadJson("watched.json");
        EXPECT_EQ(ActiveNamed(watched, offer), c.starts ? 0 : 1) << label;
        const auto* mode = NamedComponent(watched, "ReferencesGame", c.swap ? "SwapController" : "PreviewController");
        ASSERT_TRUE(mode) << label;
        EXPECT_EQ(mode->value(c.swap ? "IsSwapOpen" : "IsPreviewOpen", !c.starts), c.starts) << label;

        auto after = LoadRecord(app);
        ASSERT_TRUE(after) << label;
        EXPECT_EQ(after->PlayerGold, 5) << label;
        EXPECT_EQ(after->savedGameMoves, d.savedGameMoves) << label;
        EXPECT_EQ(after->savedGameScore, d.savedGameScore) << label;
        if (c.swap) {
            // When the mode did not start, each card must still be in its own place although both
            // were tapped.
            EXPECT_EQ(after->CardsInColumns.at(1, a.order), c.starts ? b.id : a.id) << label;
            EXPECT_EQ(after->CardsInColumns.at(6, b.order), c.starts ? a.id : b.id) << label;
        } else {
            EXPECT_EQ(after->ColumnsClosedCardCount.at(3), c.starts ? 0 : 5) << label;
        }
        if (c.starts) {
            EXPECT_TRUE(after->savedMoveList.empty()) << label;
        }
    }
}

TEST(AppScreen, OpenColumnOnAnOpenTableSaysSoAndTakesNoGold) {
    AppRunner app;
    StartGameWith(app, [](PlayerSaveData& r) {
        r.PlayerGold = 5;
        // The cards stay where they were dealt; with no column counting any as closed, they all
        // lie face up.
        r.ColumnsClosedCardCount.assign(10, 0);
    });
    auto run = app.Run(kContinue + "tap-object PreviewButton\nwait 0.3\ndump " + app.Path("o.json").string() +
                       "\npause\nkill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dump = app.ReadJson("o.json");
    EXPECT_EQ(ActiveNamed(dump, "OpenColumnOffer"), 0);
    // The message must differ from a lack of gold: the player has 5 and could have paid.
    EXPECT_EQ(InfoText(dump), "All cards are already face up");
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->PlayerGold, 5);
}

TEST(AppScreen, TheSavedCardBackDressesEveryFaceDownCardAndTheStock) {
    AppRunner app;
    StartGameWith(app, [](PlayerSaveData& r) { r.CardBackground = 2; });
    auto run = app.Run("wait 2\ndump " + app.Path("b.json").string() + "\nkill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int cards = 0, others = 0;
    const auto dump = app.ReadJson("b.json");
    for (const auto& o : dump["objects"])
        for (const char* type : {"Card", "CornerCard"})
            if (const auto* c = Component(o, type)) {
                ++cards;
                // A missing field reads as -1 and so counts as a wrong back.
                if (c->value("back", -1) != 2) ++others;
            }
    // All 104 cards of the deck are objects, in the stock too. The five more are the CornerCards,
    // one for each deal of ten among the 50 cards not yet dealt.
    EXPECT_EQ(cards, 104 + 5);
    EXPECT_EQ(others, 0);
}

}  // namespace
}  // namespace spider

namespace spider {
namespace {

struct ScreenRect {
    double x = 0, y = 0, w = 0, h = 0;
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0
    // to 10 and one starting at 10 are apart.
    bool Overlaps(const ScreenRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// The object's rect must be an array of four numbers; the caller skips objects without one.
ScreenRect RectOf(const nlohmann::json& o) {
    const auto& r = o["rect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

// One-suit Spider with a 27-card last column (5 face down) over the stock, a 19-card middle
// column (5 face down) over the table buttons, and one card on every other column.
PlayerSaveData LongColumns(PlayerSaveData d) {
    // The counts have to add up to the 54 cards already dealt: eight columns of 1, one of 19 and
    // one of 27.
    d.ColumnsCardCount.assign(10, 1);
    d.ColumnsClosedCardCount.assign(10, 0);
    d.ColumnsCardCount[4] = 19;
    d.ColumnsCardCount[9] = 27;
    d.ColumnsClosedCardCount[4] = d.ColumnsClosedCardCount[9] = 5;
    // Ids run on from column to column, so no card appears twice: columns 0 to 3 get 0 to 3,
    // column 4 gets 4 to 22, columns 5 to 8 get 23 to 26 and column 9 gets 27 to 53.
    int id = 0;
    for (int c = 0; c < 10; ++c)
        for (int k = 0; k < d.ColumnsCardCount[static_cast<size_t>(c)]; ++k) d.CardsInColumns.at(c, k) = id++;
    // Undo records from the dealt table would not fit the columns laid out here.
    d.savedMoveList.clear();
    return d;
}

TEST(AppScreen, NoCardCoversTheStockThePileOrAButtonAndTheStockDeals) {
    AppRunner app;
    StartGame(app);
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    // LongColumns lays out exactly 54 cards, so the stock must begin at 54 for the table and stock
    // to make up the deck.
    ASSERT_EQ(d->InPileIndex, 54);
    ASSERT_TRUE(WriteRecord(app, LongColumns(*d)));
    auto look = app.Run("wait 2\ntap-object SavedGameContinue\nwait 1\ndump " + app.Path("t.json").string() +
                        "\nscreenshot " + app.Path("long.png").string() + "\nkill\n");
    ASSERT_EQ(look.exitCode, 0) << look.output;
    KeepShot(app, "long.png");
    const auto dump = app.ReadJson("t.json");
    ASSERT_EQ(dump["scene"], 2) << look.output;
    std::vector<ScreenRect> cards, keepClear;
    ScreenRect stock;
    for (const auto& o : dump["objects"]) {
        if (!o["active"].get<bool>() || !o["rect"].is_array()) continue;
        const std::string path = o["path"], name = o["name"];
        if (Component(o, "Card") && path.rfind("ColumnContainer/", 0) == 0) cards.push_back(RectOf(o));
        // Every Back of the stock must stay clear, and the last one found is also kept as the
        // place to tap for the deal.
        if (path.rfind("Corner/CornerCard", 0) == 0 && name == "Back") keepClear.push_back(stock = RectOf(o));
        if (name == "CompletedPileSpot" || name == "CompletedSetCounter") keepClear.push_back(RectOf(o));
        if (path.rfind("GameScreen/TableButtons/", 0) == 0 && Component(o, "Button")) keepClear.push_back(RectOf(o));
    }
    // These two counts keep the check below from passing on empty lists, as it would if a path or
    // name no longer matched.
    ASSERT_EQ(cards.size(), 54u);
    ASSERT_GE(keepClear.size(), 8u);
    for (const ScreenRect& c : cards)
        for (const ScreenRect& k : keepClear)
            EXPECT_FALSE(c.Overlaps(k)) << "a card at " << c.x << "," << c.y << " covers " << k.x << "," << k.y;

    // The tap goes to the middle of the stock card, in whole pixels, and would miss the stock if a
    // long column lay over it.
    const std::string tap =
        "tap " + std::to_string(static_cast<int>(stock.x + stock.w / 2)) + " " + std::to_string(static_cast<int>(stock.y + stock.h / 2)) + "\n";
    auto deal = app.Run("wait 2\ntap-object SavedGameContinue\nwait 1\n" + tap + "wait 1.5\npause\nkill\n");
    ASSERT_EQ(deal.exitCode, 0) << deal.output;
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    // One deal puts a card on each of the ten columns, taking the index from 54 to 64.
    EXPECT_EQ(after->InPileIndex, 64);
}

}  // namespace
}  // namespace spider
