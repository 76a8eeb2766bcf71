// The settings panel, its theme pickers and the theme shop through the real executable, in
// the menu and in the game. Every choice must be on disk at once, so most runs end with
// `kill` (no pause, no close notice) before the record is read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/app_runner.h"
#include "app/prepared_game.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LoadRecord;

// First component of the given type, or null. The pointer leads into the dump, so callers keep the
// dump in a named variable for as long as they use the result.
const nlohmann::json* Component(const nlohmann::json& obj, const std::string& type) {
    for (const auto& c : obj["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// First object with exactly this path, or null. Paths need not be unique: the suit highlights
// share one, so the test that needs them all walks the dump itself.
const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// Counts by name wherever the object hangs in the tree, and leaves out inactive ones; 0 therefore
// means hidden or absent.
int ActiveNamed(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"])
        if (o["name"] == name && o["active"].get<bool>()) ++n;
    return n;
}

std::string TextAt(const nlohmann::json& dump, const std::string& path) {
    if (const auto* o = Object(dump, path))
        if (const auto* t = Component(*o, "RichText")) return t->value("text", "");
    return "<none>";
}

// Objects of this name without a RichText are passed over, so the first one that carries a text
// answers.
std::string TextNamed(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name)
            if (const auto* t = Component(o, "RichText")) return t->value("text", "");
    return "<none>";
}

// A rect is x, y, width, height, so the centre is x plus half the width: x 1700 and width 120 give
// 1760. The result is -1 when the object is absent or has no rect.
double CentreX(const nlohmann::json& dump, const std::string& path) {
    const auto* o = Object(dump, path);
    if (!o || !(*o)["rect"].is_array()) return -1;
    return (*o)["rect"][0].get<double>() + (*o)["rect"][2].get<double>() / 2;
}

// The picker of one record field: its dump and its centre on screen.
struct Picker {
    // Stays -1 when no active picker matches, which a test can tell from the first item's 0.
    int index = -1;
    int x = 0, y = 0;
};
// Pickers are told apart by the imageType of their ScrollSnap, and hidden ones are skipped. The
// centre is cut to whole pixels because it goes into a drag line of a script.
Picker PickerOf(const nlohmann::json& dump, const std::string& imageType) {
    for (const auto& o : dump["objects"])
        if (const auto* s = Component(o, "ScrollSnap"); s && s->value("imageType", "") == imageType && o["active"].get<bool>()) {
            const auto& r = o["rect"];
            return {s->value("index", -1), static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2),
                    static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2)};
        }
    return {};
}

// Ends in a newline, so that script pieces can be joined with a plain +.
std::string Dump(const AppRunner& app, const std::string& name) { return "dump " + app.Path(name).string() + "\n"; }
std::string Events(const AppRunner& app) { return app.ReadText(app.DataDir() / "logs" / "analytics.jsonl"); }

// For a first start, which still has the daily prize to take. Runs on a record that is already
// past it begin with a bare wait.
const std::string kMenu = "wait 1.2\n" + testing::kTakeDailyPrize;
// For a record with a game in progress: it answers the saved game panel and leaves the script at
// the table.
const std::string kContinue = "wait 2\ntap-object SavedGameContinue\nwait 0.5\n";

// A fresh one-suit Spider game, left in progress, then the record changed as the test needs.
template <typename Change>
void StartGameWith(const AppRunner& app, Change change) {
    // Unlike most runs here, this one pauses before the kill, so that the dealt game is in the
    // record loaded below. A failed ASSERT leaves only this helper; the calling test still goes on
    // to its own run.
    auto run = app.Run(kMenu + "tap-object PlaySpider\nwait 3\npause\nkill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    change(*d);
    ASSERT_TRUE(testing::WriteRecord(app, *d));
}

TEST(AppSettings, ASuitChangeInTheMenuIsAskedStoredAtOnceAndShownOnThePlayButtons) {
    AppRunner app;
    // One run covers three moments: the suit count already in use, a different count that brings
    // up the question, and the answer to it. The number after OpenPopup is the count of suits.
    auto run = app.Run(kMenu + "tap-object OpenSettings\nwait 0.3\n"
                               "tap-object OpenPopup 1\nwait 0.2\n" + Dump(app, "same.json") +
                       "tap-object OpenPopup 3\nwait 0.2\n" + Dump(app, "asked.json") +
                       "tap-object ChangeSuitAfterAsked\nwait 0.2\n" + Dump(app, "done.json") + "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ActiveNamed(app.ReadJson("same.json"), "SuitAskPopup"), 0) << "the saved count asks nothing";
    EXPECT_EQ(ActiveNamed(app.ReadJson("asked.json"), "SuitAskPopup"), 1);
    const auto done = app.ReadJson("done.json");
    EXPECT_EQ(ActiveNamed(done, "SuitAskPopup"), 0);
    for (const char* play : {"PlaySpider", "PlaySpiderette"})
        for (int i = 1; i <= 4; ++i) {
            const auto* icon = Object(done, std::string("MenuCanvas/") + play + "/SuitIcons/Suit" + std::to_string(i));
            ASSERT_TRUE(icon);
            // Three suits were chosen, so icons 1 to 3 are on and icon 4 is off, on both play
            // buttons.
            EXPECT_EQ((*icon)["active"].get<bool>(), i <= 3) << play << " icon " << i;
        }
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    // The record counts from zero: three suits are stored as 2.
    EXPECT_EQ(d->savedGameType, 2);
}

// Callers put the quotes of the JSON string into the search text, so a longer sound name that
// merely begins the same way is not counted.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(AppSettings, TheFirstShowingDrawsEverySwitchWithItsSoundButNoSuitSound) {
    AppRunner app;
    // Two of the four switches are on and two off, which is where the two sounds of each kind
    // below come from. Suit type 2 means three suits.
    testing::PrepareRecord(app, [](PlayerSaveData& d) {
        d.savedGameType = 2;
        d.IsSoundOpen = true;
        d.LeftHanded = false;
        d.SendNotification = true;
        d.EmptyColumnDistribute = false;
    });
    // The panel is opened twice in one run. If the second showing drew the switches again, the
    // counts would come out as 4 and 4.
    auto run = app.Run("wait 1.2\ntap-object OpenSettings\nwait 0.3\n" + Dump(app, "s.json") +
                       "tap-object CloseSettings\ntap-object OpenSettings\nwait 0.3\nkill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string sounds = app.ReadText(app.DataDir() / "logs" / "sound.jsonl");
    EXPECT_EQ(Count(sounds, "\"Toggle_Bool_On\""), 2) << sounds;
    EXPECT_EQ(Count(sounds, "\"Toggle_Bool_Off\""), 2) << "a second showing redraws nothing";
    EXPECT_EQ(Count(sounds, "\"Toggle_Selection\""), 0);
    const auto dump = app.ReadJson("s.json");
    const std::string card = "MenuPanels/SettingsPanel/Card/";
    struct Want {
        const char* toggle;
        bool on;
    };
    for (const Want& w : {Want{"ToggleLeftHanded", false}, Want{"ToggleSound", true}, Want{"ToggleNotification", true},
                          Want{"ToggleEmptyColumnDistribute", false}}) {
        // A switch is drawn by two children, On and Off, and exactly one of them must be active.
        const auto* on = Object(dump, card + w.toggle + "/On");
        const auto* off = Object(dump, card + w.toggle + "/Off");
        ASSERT_TRUE(on && off) << w.toggle;
        EXPECT_EQ((*on)["active"].get<bool>(), w.on) << w.toggle;
        EXPECT_EQ((*off)["active"].get<bool>(), !w.on) << w.toggle;
    }
    // The highlights all have the same path, so i numbers them in dump order. Exactly one may be
    // lit, and index 2, the third, belongs to the saved three suits.
    int lit = 0, litIndex = -1, i = 0;
    for (const auto& o : dump["objects"])
        if (o["path"] == card + "OpenPopup/Highlight") {
            if (o["active"].get<bool>()) ++lit, litIndex = i;
            ++i;
        }
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(litIndex, 2);
}

TEST(AppSettings, ALanguageTabWaitsForApplyWhichRelabelsEveryLiveText) {
    AppRunner app;
    const std::string title = "MenuPanels/SettingsPanel/Card/TitleRibbon/Title";
    const std::string play = "MenuCanvas/PlaySpider/Caption";
    // Only the tab is tapped here. The pause before the kill gives the app its chance to save, and
    // the language must still be undecided in the record afterwards.
    auto run = app.Run(kMenu + "tap-object OpenSettings\nwait 0.3\ntap-object ChangeLanguageIndex 5\nwait 0.2\n" +
                       Dump(app, "tab.json") + "pause\nkill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto tab = app.ReadJson("tab.json");
    EXPECT_EQ(TextAt(tab, title), "SETTINGS");
    auto before = LoadRecord(app);
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->IsLanguageDecided);

    // Both languages are applied in one run without a restart. The title lies on the open panel
    // and the play caption on the menu canvas, so the change has to reach texts outside the panel
    // too.
    run = app.Run("wait 1.2\ntap-object OpenSettings\nwait 0.3\ntap-object ChangeLanguageIndex 5\n"
                          "tap-object ChangeLanguage\nwait 0.2\n" + Dump(app, "de.json") +
                  "tap-object ChangeLanguageIndex 3\ntap-object ChangeLanguage\nwait 0.2\n" + Dump(app, "tr.json") +
                  "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto de = app.ReadJson("de.json");
    EXPECT_EQ(TextAt(de, title), "EINSTELLUNGEN");
    EXPECT_EQ(TextAt(de, "MenuPanels/SettingsPanel/Card/ChangeLanguage/Caption"), "Übernehmen");
    // Turkish casing: a dotted capital I.
    EXPECT_EQ(TextAt(app.ReadJson("tr.json"), play), "SPİDER OYNA");
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->IsLanguageDecided);
    // The button's number is one more than the stored index: the last language applied was 3,
    // stored as 2.
    EXPECT_EQ(after->LanguageIndex, 2);
}

TEST(AppSettings, WithDealsOntoEmptyColumnsOffADealOntoAnEmptyColumnIsRefused) {
    AppRunner app;
    StartGameWith(app, [](PlayerSaveData& d) {
        // Column 0 empty, six face-up cards on each other column, five deals left.
        d = testing::IdentityDeckGame(d, 0, 54);
        // Column 1 gets cards 5 down to 0, column 2 gets 11 down to 6, and column 9 gets 53 down
        // to 48. Together they use cards 0 to 53 once each, which matches the stock position of
        // 54.
        for (int c = 1; c < 10; ++c) testing::PutColumn(d, c, testing::Descending(6 * c - 1, 6 * c - 6));
        // Starts on, so that the single tap on the switch below turns it off.
        d.EmptyColumnDistribute = true;
    });
    // This run only finds out where the stock is drawn. It changes nothing, so the next run
    // continues the same game and can tap the same spot.
    auto table = app.Run(kContinue + Dump(app, "t.json") + "kill\n");
    ASSERT_EQ(table.exitCode, 0) << table.output;
    const auto dealt = app.ReadJson("t.json");
    const auto* stock = Object(dealt, "Corner");
    ASSERT_TRUE(stock && (*stock)["rect"].is_array());
    const auto& r = (*stock)["rect"];
    const std::string tap = "tap " + std::to_string(static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2)) + " " +
                            std::to_string(static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2)) + "\n";
    // The settings must be closed again before the tap, since the table takes no touch while the
    // panel shows.
    auto run = app.Run(kContinue + "tap-object SettingsButtonMenu\nwait 0.3\ntap-object ToggleEmptyColumnDistribute\n"
                                   "tap-object CloseSettings\nwait 0.3\n" + tap + "wait 0.3\n" + Dump(app, "r.json") +
                       "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(TextNamed(app.ReadJson("r.json"), "InfoText"), "Fill all empty columns before dealing");
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->EmptyColumnDistribute);
    // A row deal onto ten columns would have moved this to 64.
    EXPECT_EQ(d->InPileIndex, 54) << "nothing was dealt";
}

TEST(AppSettings, LeftHandedMirrorsTheTableAtOnceAndAContinuedGameOpensMirrored) {
    AppRunner app;
    StartGameWith(app, [](PlayerSaveData&) {});
    // Both layouts come from one run, so the difference between the dumps is the work of the
    // switch alone and not of a new start.
    auto run = app.Run(kContinue + Dump(app, "right.json") + "tap-object SettingsButtonMenu\nwait 0.3\n"
                                   "tap-object ToggleLeftHanded\nwait 0.3\n" + Dump(app, "left.json") + "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto right = app.ReadJson("right.json"), left = app.ReadJson("left.json");
    // Width of the screen in the units of the dumped rects; the middle is at 960.
    const double width = 1920;
    EXPECT_GT(CentreX(right, "Corner"), width / 2);
    EXPECT_LT(CentreX(left, "Corner"), width / 2) << "the stock changes sides";
    EXPECT_LT(CentreX(right, "CompletedPileSpot"), width / 2);
    EXPECT_GT(CentreX(left, "CompletedPileSpot"), width / 2) << "so does the completed pile";
    // Columns are not mirrored: column 0 must stay where it was, to within a pixel.
    EXPECT_NEAR(CentreX(left, "ColumnContainer/Column0"), CentreX(right, "ColumnContainer/Column0"), 1)
        << "the columns keep their places, in their order";
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->LeftHanded);

    // Started again from the left-handed record, the table opens mirrored.
    run = app.Run(kContinue + Dump(app, "again.json") + "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto again = app.ReadJson("again.json");
    // Compared with the positions measured after the live switch and not just with the middle, so
    // that both ways to the mirrored table must give the same layout.
    EXPECT_NEAR(CentreX(again, "Corner"), CentreX(left, "Corner"), 1);
    EXPECT_NEAR(CentreX(again, "CompletedPileSpot"), CentreX(left, "CompletedPileSpot"), 1);
}

// False also when no object carries an InputController, so a dump taken away from the table cannot
// pass for one that accepts touches.
bool CanGetInput(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"])
        if (const auto* c = Component(o, "InputController")) return c->value("canGetInput", false);
    return false;
}

TEST(AppSettings, TheTableTakesNoTouchWhileThePanelShowsAtEveryShowing) {
    AppRunner app;
    StartGameWith(app, [](PlayerSaveData&) {});
    const std::string open = "tap-object SettingsButtonMenu\nwait 0.3\n", close = "tap-object CloseSettings\nwait 0.3\n";
    // Opens and closes the panel twice, with a dump after each step. Holding the table only when
    // the panel is first set up would pass the first pair and fail the second.
    auto run = app.Run(kContinue + open + Dump(app, "first.json") + close + Dump(app, "closed.json") + open +
                       Dump(app, "second.json") + close + Dump(app, "again.json") + "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(CanGetInput(app.ReadJson("first.json")));
    EXPECT_TRUE(CanGetInput(app.ReadJson("closed.json")));
    EXPECT_FALSE(CanGetInput(app.ReadJson("second.json"))) << "the second showing holds the table too";
    EXPECT_TRUE(CanGetInput(app.ReadJson("again.json")));
}

TEST(AppSettings, TheShopOpensQuietlyOnItsFirstTabAndBuildsATabsTilesWhenItFirstOpens) {
    AppRunner app;
    auto run = app.Run(kMenu + "tap-object OpenThemeShop\nwait 0.3\n" + Dump(app, "open.json") +
                       "tap-object OnPanelButtonPressed 3\nwait 0.3\n" + Dump(app, "designs.json") + "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The three tab buttons share the name OnPanelButtonPressed, so their dump order tells them
    // apart. The open tab shows as the one false entry: third place after OnPanelButtonPressed 3.
    auto tabs = [](const nlohmann::json& dump) {
        std::vector<bool> pressable;
        for (const auto& o : dump["objects"])
            if (o["name"] == "OnPanelButtonPressed")
                if (const auto* b = Component(o, "Button")) pressable.push_back(b->value("interactable", false));
        return pressable;
    };
    const auto open = app.ReadJson("open.json"), designs = app.ReadJson("designs.json");
    EXPECT_EQ(tabs(open), (std::vector<bool>{false, true, true})) << "the open tab cannot be pressed";
    EXPECT_EQ(tabs(designs), (std::vector<bool>{true, true, false}));
    // Inactive tiles are counted too, because the backgrounds' tab is hidden by now but its tiles
    // remain. Had the card backs been built as well, their four tiles would make it 11.
    int tiles = 0;
    for (const auto& o : designs["objects"])
        if (Component(o, "ThemeItem")) ++tiles;
    EXPECT_EQ(tiles, 5 + 2) << "the backgrounds and the designs; the card backs' tab never opened";
    const std::string sounds = app.ReadText(app.DataDir() / "logs" / "sound.jsonl");
    EXPECT_EQ(Count(sounds, "\"Tab_Selection_Upper\""), 1) << "only the switch to another tab sounds";
}

TEST(AppSettings, ABackgroundUsedInTheMenusShopIsDrawnAtOnceAndReported) {
    AppRunner app;
    // The number after OnUsePressed is the item's own id, stored as it stands, unlike the suit and
    // language buttons, which count from one.
    auto run = app.Run(kMenu + "tap-object OpenThemeShop\nwait 0.3\ntap-object OnUsePressed 2\nwait 0.3\n" +
                       Dump(app, "shop.json") + "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto shop = app.ReadJson("shop.json");
    const auto* bg = Object(shop, "ThemeHolder/Background");
    ASSERT_TRUE(bg);
    // The sprite is read from the menu's own background object, with the shop still open: the
    // change may not wait for the shop to close.
    EXPECT_EQ(Component(*bg, "SpriteRenderer")->value("sprite", ""), "Table_BurgundyVelvet");
    EXPECT_NE(Events(app).find("background_2"), std::string::npos) << Events(app);
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Background, 2);
}

TEST(AppSettings, ASuitChangeInTheGameLeavesTheRunningGameItsOwnCount) {
    AppRunner app;
    StartGameWith(app, [](PlayerSaveData&) {});
    // Asks for four suits while a one-suit game is on the table. The checks look at the running
    // controller and at the record separately, since either could take the new count too early.
    auto run = app.Run(kContinue + "tap-object SettingsButtonMenu\nwait 0.3\ntap-object OpenPopup 4\n"
                                   "tap-object ChangeSuitAfterAsked\ntap-object CloseSettings\nwait 0.3\n" +
                       Dump(app, "g.json") + "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int suits = 0;
    const auto g = app.ReadJson("g.json");
    for (const auto& o : g["objects"])
        if (const auto* c = Component(o, "MainGameController")) suits = c->value("suits", 0);
    EXPECT_EQ(suits, 1);
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->savedGameType, 0) << "the running game keeps the record's count";

    // Given up, the game reports its own count; the next game takes the new one.
    run = app.Run(kContinue + "tap-object SettingsButtonMenu\nwait 0.3\ntap-object OpenPopup 4\n"
                              "tap-object ChangeSuitAfterAsked\ntap-object CloseSettings\nwait 0.3\n"
                              "tap-object MenuButton\nwait 0.3\ntap-object QuitButton\nwait 0.5\npause\nkill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Keeps the last game_leave line of the log. It must name one suit although four were chosen
    // before the game was left.
    std::istringstream events(Events(app));
    std::string line, leave;
    while (std::getline(events, line))
        if (line.find("\"game_leave\"") != std::string::npos) leave = line;
    EXPECT_NE(leave.find("Suit_1"), std::string::npos) << leave;
    d = LoadRecord(app);
    ASSERT_TRUE(d);
    // Once no game is running the choice reaches the record: four suits, stored as 3.
    EXPECT_EQ(d->savedGameType, 3);
}

TEST(AppSettings, UsingACardBackInTheShopStoresItReportsItAndDressesTheTable) {
    AppRunner app;
    // Fixes the starting back, so that the one in use and the one chosen later, 3, surely differ.
    StartGameWith(app, [](PlayerSaveData& d) { d.CardBackground = 0; });
    auto run = app.Run(kContinue + "tap-object ThemeButton\nwait 0.3\ntap-object OnPanelButtonPressed 2\nwait 0.3\n" +
                       Dump(app, "tiles.json") + "tap-object OnUsePressed 3\nwait 0.3\n" + Dump(app, "used.json") +
                       "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Back 0 is in use: its tile shows the badge, the three others their use buttons.
    const auto tiles = app.ReadJson("tiles.json");
    // The active check leaves out the tiles of the shop's first tab, which were built when the
    // shop opened and are hidden now. Comparing the whole list also fixes the order of the tiles.
    std::vector<std::pair<int, bool>> shown;
    for (const auto& o : tiles["objects"])
        if (const auto* t = Component(o, "ThemeItem"); t && o["active"].get<bool>())
            shown.emplace_back(t->value("id", -1), t->value("inUse", false));
    EXPECT_EQ(shown, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, false}, {3, false}}));
    EXPECT_EQ(ActiveNamed(tiles, "OnUsePressed"), 3);

    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->CardBackground, 3);
    EXPECT_NE(Events(app).find("card_back_3"), std::string::npos) << Events(app);
    // Cards still in the stock count as well, so the new back must reach all 104 cards and the
    // five CornerCard objects, not just the cards lying on the table. The default of -1 makes a
    // card without a back count as wrong.
    int cards = 0, others = 0;
    const auto used = app.ReadJson("used.json");
    for (const auto& o : used["objects"])
        for (const char* type : {"Card", "CornerCard"})
            if (const auto* c = Component(o, type)) {
                ++cards;
                if (c->value("back", -1) != 3) ++others;
            }
    EXPECT_EQ(cards, 104 + 5);
    EXPECT_EQ(others, 0);
    // Still three: tile 3 lost its button and tile 0 got one back.
    EXPECT_EQ(ActiveNamed(used, "OnUsePressed"), 3) << "the old tile offers its use button again";
}

TEST(AppSettings, ABackgroundSwipedToInItsPickerIsStoredAndDrawnBehindTheMenuAndTheGame) {
    AppRunner app;
    // Needed only to learn where the picker lies, since the drag takes screen positions.
    auto open = app.Run(kMenu + "tap-object OpenSettings\nwait 0.3\n" + Dump(app, "open.json") + "kill\n");
    ASSERT_EQ(open.exitCode, 0) << open.output;
    const Picker before = PickerOf(app.ReadJson("open.json"), "Background");
    // A missing picker would give -1 and a position of 0, 0, so this also guards the drag below.
    // Starting from item 0, one step leads to item 1.
    ASSERT_EQ(before.index, 0);
    // A short quick swipe to the left steps one item; the release stores it.
    const std::string swipe = "drag " + std::to_string(before.x + 80) + " " + std::to_string(before.y) + " " +
                              std::to_string(before.x - 70) + " " + std::to_string(before.y) + " 0.25\n";
    // The first run's privacy answer and prize were written at once.
    auto run = app.Run("wait 1.2\ntap-object OpenSettings\nwait 0.3\n" + swipe +
                       "wait 1\n" + Dump(app, "menu.json") +
                       "tap-object CloseSettings\nwait 0.2\ntap-object PlaySpider\nwait 3\n" + Dump(app, "game.json") +
                       "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto menu = app.ReadJson("menu.json");
    EXPECT_EQ(PickerOf(menu, "Background").index, 1);
    const auto game = app.ReadJson("game.json");
    // Menu and game both keep their background under the same path, so one check serves both
    // dumps.
    for (const auto* dump : {&menu, &game}) {
        const auto* bg = Object(*dump, "ThemeHolder/Background");
        ASSERT_TRUE(bg);
        EXPECT_EQ(Component(*bg, "SpriteRenderer")->value("sprite", ""), "Table_BlueFelt");
    }
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Background, 1);
}

}  // namespace
}  // namespace spider
