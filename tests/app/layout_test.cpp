// Every screen a phone has, walked through the real executable: the menu and each of its
// panels, a game on a full table, an open power-up offer and the win panel, on tablets and
// on wide phones with the notch at either side. What a player must read or touch lies inside
// the safe area and under nothing that is not meant to cover it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/prepared_game.h"
#include "support/app_runner.h"
#include "support/last_move_game.h"

namespace spider {
namespace {

using namespace spider::testing;

struct Screen {
    const char* name;
    int w, h;
    int sx, sy, sw, sh;  // the safe area, from the bottom left as a device reports it
    std::string Args() const {
        char a[128];
        std::snprintf(a, sizeof a, "--size %dx%d --safe-area %d,%d,%d,%d", w, h, sx, sy, sw, sh);
        return a;
    }
};

const Screen kScreens[] = {
    {"Tablet4by3", 1024, 768, 0, 0, 1024, 768},
    {"TabletRetina", 2048, 1536, 0, 0, 2048, 1536},
    {"Wide16by9", 1920, 1080, 0, 0, 1920, 1080},
    {"NotchLeft", 2400, 1080, 160, 0, 2240, 1080},
    {"NotchRight", 2400, 1080, 0, 0, 2240, 1080},
    {"NotchedPhone", 2436, 1125, 132, 63, 2172, 1062},
    {"TallPhone", 2960, 1440, 145, 0, 2670, 1440},
};

struct Box {
    double x, y, w, h;
    bool Overlaps(const Box& o, double slack = 2) const {
        return x + slack < o.x + o.w && o.x + slack < x + w && y + slack < o.y + o.h && o.y + slack < y + h;
    }
};

struct Element {
    std::string path, what;
    Box box;
    bool inked = false;  // a text's box is what it drew, not its layout box
};

bool Under(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 && path[ancestor.size()] == '/';
}

Box BoxOf(const nlohmann::json& r) { return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()}; }

// Pictures that cover what lies under them: the HUD's bar, the completed pile and the win's ribbon.
const char* const kCovers[] = {"GameHud/TopBar", "CompletedPileSpot", "GameScreen/WinPanel/Window/Ribbon"};

// What a mask (a scroll view's viewport) lets show of a box: nothing when it lies outside.
std::optional<Box> Clipped(Box b, const std::vector<std::pair<std::string, Box>>& masks, const std::string& path) {
    for (const auto& [maskPath, m] : masks) {
        if (!Under(path, maskPath)) continue;
        const double x0 = std::max(b.x, m.x), y0 = std::max(b.y, m.y);
        const double x1 = std::min(b.x + b.w, m.x + m.w), y1 = std::min(b.y + b.h, m.y + m.h);
        if (x1 - x0 < 1 || y1 - y0 < 1) return std::nullopt;
        b = {x0, y0, x1 - x0, y1 - y0};
    }
    return b;
}

// The buttons and texts a player sees under `roots` (what their masks let show), the face-up
// cards' rank corners, and the covering pictures among them.
std::vector<Element> Elements(const nlohmann::json& dump, const std::vector<std::string>& roots) {
    std::vector<std::pair<std::string, Box>> masks;
    for (const auto& o : dump["objects"]) {
        if (!o["active"].get<bool>() || o["rect"].is_null()) continue;
        for (const auto& c : o["components"])
            if (c.value("type", "") == "RectMask2D") masks.emplace_back(o["path"].get<std::string>(), BoxOf(o["rect"]));
    }
    std::vector<Element> out;
    auto add = [&](Element e) {
        if (auto b = Clipped(e.box, masks, e.path)) {
            e.box = *b;
            out.push_back(std::move(e));
        }
    };
    for (const auto& o : dump["objects"]) {
        if (!o["active"].get<bool>() || o["rect"].is_null()) continue;
        const std::string path = o["path"];
        for (const char* cover : kCovers)
            if (path == cover) add({path, "cover", BoxOf(o["rect"])});
        bool inRoot = false;
        for (const auto& r : roots) inRoot = inRoot || path == r || Under(path, r);
        if (!inRoot) continue;
        for (const auto& c : o["components"]) {
            const std::string type = c.value("type", "");
            if (type == "Button") add({path, "button", BoxOf(o["rect"])});
            const bool visible = !c.contains("color") || c["color"].size() < 4 || c["color"][3].get<double>() > 0.05;
            if ((type == "RichText" || type == "Text") && !c.value("text", "").empty() && visible) {
                // Where the dump tells what a text inked, that is what is checked; else its box.
                const bool inked = c.contains("drawn") && c["drawn"].is_array() && c["drawn"].size() == 4;
                add({path, "text", BoxOf(inked ? c["drawn"] : o["rect"]), inked});
            }
            if (type == "Card" && c.value("face", "") == "up") {
                Box b = BoxOf(o["rect"]);
                b.h *= 0.22;  // the rank and suit in the top corner
                add({path, "card", b});
            }
        }
    }
    return out;
}

bool Contains(const Box& outer, const Box& inner) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.w <= outer.x + outer.w + 1 &&
           inner.y + inner.h <= outer.y + outer.h + 1;
}

bool TouchAreaOver(const Element& button, const Element& text) {
    if (button.what != "button" || text.what != "text") return false;
    const std::string widget = button.path.substr(0, button.path.rfind('/'));
    return Under(text.path, widget) && Contains(button.box, text.box);
}

// Every element inside the safe area; no two buttons over each other, no text under a button
// or another text it does not belong to, no card's rank under a button or a text.
void CheckLayout(const nlohmann::json& dump, const Screen& s, const std::vector<std::string>& roots,
                 const std::string& where) {
    ASSERT_FALSE(dump.is_discarded()) << where;
    SCOPED_TRACE(std::string(s.name) + " " + where);
    const Box safe{static_cast<double>(s.sx), static_cast<double>(s.h - s.sy - s.sh), static_cast<double>(s.sw),
                   static_cast<double>(s.sh)};
    const auto elements = Elements(dump, roots);
    EXPECT_FALSE(elements.empty());
    int outside = 0, covered = 0;
    for (const auto& e : elements) {
        const Box& b = e.box;
        if (b.x < safe.x - 1 || b.y < safe.y - 1 || b.x + b.w > safe.x + safe.w + 1 || b.y + b.h > safe.y + safe.h + 1) {
            if (++outside <= 5)
                ADD_FAILURE() << e.what << " " << e.path << " at " << b.x << "," << b.y << " " << b.w << "x" << b.h
                              << " lies outside the safe area";
        }
    }
    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Element &a = elements[i], &b = elements[j];
            if (Under(a.path, b.path) || Under(b.path, a.path) || a.path == b.path) continue;
            const bool bothText = a.what == "text" && b.what == "text";
            // A column fans its own cards; covering pictures may meet each other.
            if ((a.what == "card" && b.what == "card") || (a.what == "cover" && b.what == "cover")) continue;
            // Texts' layout boxes are wider than their ink; without the inked extent only texts
            // against buttons are judged.
            if (bothText && !(a.inked && b.inked)) continue;
            // A touch area laid over a whole widget covers that widget's own label on purpose.
            if (TouchAreaOver(a, b) || TouchAreaOver(b, a)) continue;
            if (a.box.Overlaps(b.box) && ++covered <= 5)
                ADD_FAILURE() << a.what << " " << a.path << " and " << b.what << " " << b.path << " overlap";
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(covered, 0);
    // A dialog's dimmer reaches past the safe area over the whole screen, notch included.
    for (const auto& o : dump["objects"]) {
        if (o["name"] != "Dim" || !o["active"].get<bool>() || o["rect"].is_null()) continue;
        const std::string path = o["path"];
        bool inRoot = false;
        for (const auto& r : roots) inRoot = inRoot || Under(path, r);
        if (!inRoot) continue;
        const Box d = BoxOf(o["rect"]);
        EXPECT_TRUE(d.x <= 1 && d.y <= 1 && d.x + d.w >= s.w - 1 && d.y + d.h >= s.h - 1)
            << path << " dims only " << d.x << "," << d.y << " " << d.w << "x" << d.h;
    }
}

// A full table: the stock dealt out, ten columns of five face-down cards under runs of five
// or six, every column reaching down towards the table buttons.
PlayerSaveData FullTable(PlayerSaveData fresh) {
    PlayerSaveData d = IdentityDeckGame(std::move(fresh), 0, 104);
    int32_t id = 0;
    for (int c = 0; c < 10; ++c) {
        std::vector<int32_t> ids;
        for (int k = 0; k < (c < 4 ? 11 : 10); ++k) ids.push_back(id++);
        PutColumn(d, c, ids);
        d.ColumnsClosedCardCount[static_cast<size_t>(c)] = 5;
    }
    d.PrivacyPolicyDecided = true;
    return d;
}

// With SPIDER_SHOTS naming a folder, the screens are kept there for a person to look at.
std::string Shot(const Screen& s, const std::string& what) {
    const char* dir = std::getenv("SPIDER_SHOTS");
    if (!dir) return "";
    return "screenshot " + (std::filesystem::path(dir) / (std::string(s.name) + "-" + what + ".png")).string() + "\n";
}

class AppLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(AppLayout, TheMenuAndEachPanelKeepToTheSafeArea) {
    const Screen& s = GetParam();
    AppRunner app;
    const std::string panels[] = {"Profile", "Statistics", "TaskPanel", "ThemeShop", "Settings", "GoldStore"};
    // A fresh record asks for privacy consent first, over the daily prize.
    std::string script = "wait 1.2\ndump " + app.Path("privacy.json").string() + "\n" + Shot(s, "privacy") + kTakeDailyPrize +
                         "wait 2\ndump " + app.Path("menu.json").string() + "\n" + Shot(s, "menu");
    for (const auto& p : panels)
        script += "tap-object Open" + p + "\nwait 0.6\ndump " + app.Path(p + ".json").string() + "\n" + Shot(s, p) +
                  "tap-object Close" + p + "\nwait 0.4\n";
    auto run = app.Run(script + "quit\n", s.Args());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    CheckLayout(app.ReadJson("privacy.json"), s, {"PrivacyCanvas/PrivacyPolicyPanel"}, "privacy");
    CheckLayout(app.ReadJson("menu.json"), s, {"MenuCanvas"}, "menu");
    for (const auto& p : panels) {
        const std::string root = p == "TaskPanel"   ? "TaskCanvas/TaskPanel"
                                 : p == "GoldStore" ? "StoreCanvas/GoldStorePanel"
                                                    : "MenuPanels/" + p + "Panel";
        CheckLayout(app.ReadJson(p + ".json"), s, {root}, p);
    }
}

TEST_P(AppLayout, AFullTableItsOfferAndTheWinPanelKeepToTheSafeArea) {
    const Screen& s = GetParam();
    AppRunner app;
    ASSERT_EQ(app.Run("wait 1.2\npause\nquit\n", s.Args()).exitCode, 0);
    auto fresh = LoadRecord(app);
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(WriteRecord(app, FullTable(*fresh)));
    auto run = app.Run("wait 1.5\ntap-object SavedGameContinue\nwait 1\ndump " + app.Path("table.json").string() + "\n" +
                           Shot(s, "table") + "tap-object SwapButton\nwait 0.8\ndump " + app.Path("offer.json").string() +
                           "\n" + Shot(s, "offer") + "kill\n",
                       s.Args());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    CheckLayout(app.ReadJson("table.json"), s, {"GameHud", "GameScreen/TableButtons", "ColumnContainer", "CompletedPileSpot"},
                "full table");
    CheckLayout(app.ReadJson("offer.json"), s, {"GameScreen/SwapOffer"}, "swap offer");

    // The win: the last move of a prepared game, then the panel once its sequence has run.
    PlayerSaveData won = LastMoveRecord(*fresh);
    won.PrivacyPolicyDecided = true;
    ASSERT_TRUE(WriteRecord(app, won));
    std::ofstream(app.DataDir() / "services.json") << R"({"ads": {"interstitial": "none"}})";
    const std::string drag = WinningDrag(app, s.Args());
    ASSERT_FALSE(drag.empty());
    run = app.Run("wait 1.5\ntap-object SavedGameContinue\n" + drag + "wait 9\ndump " + app.Path("win.json").string() +
                      "\n" + Shot(s, "win") + "quit\n",
                  s.Args());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    CheckLayout(app.ReadJson("win.json"), s, {"GameScreen/WinPanel", "GameHud"}, "win panel");
}

// Seven sets done and the stock dealt out, the seventh made by the last drag: the
// auto-complete button comes up while "Nothing to undo" still fades on the message line,
// and the two keep apart.
TEST(AppLayoutAutoComplete, TheButtonKeepsClearOfAFadingMessage) {
    for (const Screen& s : {kScreens[0], kScreens[2], kScreens[6]}) {
        SCOPED_TRACE(s.name);
        AppRunner app;
        ASSERT_EQ(app.Run("wait 1.2\npause\nquit\n", s.Args()).exitCode, 0);
        auto fresh = LoadRecord(app);
        ASSERT_TRUE(fresh);
        PlayerSaveData d = IdentityDeckGame(*fresh, 6, 104);
        PutColumn(d, 0, Descending(90, 79));
        PutColumn(d, 1, {78});
        PutColumn(d, 2, Descending(103, 92));
        PutColumn(d, 3, {91});
        d.PrivacyPolicyDecided = true;
        ASSERT_TRUE(WriteRecord(app, d));
        const std::string drag = WinningDrag(app, s.Args());
        ASSERT_FALSE(drag.empty());
        auto run = app.Run("wait 1.5\ntap-object SavedGameContinue\nwait 0.5\ntap-object UndoButton\nframes 2\n" + drag +
                               "wait 1.2\ndump " + app.Path("both.json").string() + "\n" + Shot(s, "autocomplete") + "quit\n",
                           s.Args());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto dump = app.ReadJson("both.json");
        ASSERT_TRUE(Active(dump, "AutoComplete"));
        const nlohmann::json* button = Object(dump, "AutoComplete");
        const nlohmann::json* message = Object(dump, "InfoPanel");
        ASSERT_TRUE(button && message);
        bool shown = false;
        for (const auto& o : dump["objects"])
            if (o["name"] == "InfoText")
                for (const auto& c : o["components"])
                    if (c.value("type", "") == "RichText") shown = c["color"][3].get<double>() > 0.05;
        EXPECT_TRUE(shown) << "the message has faded before the button came";
        EXPECT_FALSE(BoxOf((*button)["rect"]).Overlaps(BoxOf((*message)["rect"])));
        CheckLayout(dump, s, {"GameHud/InfoPanel", "GameScreen/AutoComplete", "GameScreen/TableButtons"}, "auto-complete");
    }
}

// A phone turning while a game and its power-up offer are open: the notch moves from the left
// to the right, and three frames later the offer, the table and its buttons keep to the new
// safe area.
TEST(AppLayoutTurn, TurningThePhoneRefitsEverythingInsideTheNewSafeArea) {
    AppRunner app;
    const Screen left{"Left", 2400, 1080, 160, 0, 2240, 1080}, right{"Right", 2400, 1080, 0, 0, 2240, 1080};
    auto run = app.Run("wait 1.2\n" + kTakeDailyPrize + "tap-object PlaySpider\nwait 3\ntap-object SwapButton\nwait 0.8\n" +
                           "screen 2400x1080 160,0,2240,1080 left\nframes 3\ndump " + app.Path("left.json").string() +
                           "\nscreen 2400x1080 0,0,2240,1080 right\nframes 3\ndump " + app.Path("right.json").string() +
                           "\ntap-object ClosePowerUpPanel\nwait 0.5\ndump " + app.Path("table.json").string() + "\nquit\n",
                       "--size 1920x1080");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const auto& [file, screen] : {std::pair{"left.json", left}, std::pair{"right.json", right}}) {
        const auto dump = app.ReadJson(file);
        CheckLayout(dump, screen, {"GameScreen/SwapOffer"}, file);
        for (const auto& o : dump["objects"])
            if (o["path"] == "GameScreen/SwapOffer")
                for (const auto& c : o["components"])
                    if (c["type"] == "SafeAreaPowerUps") {
                        EXPECT_GE(c["refits"].get<int>(), 1) << file;
                    }
    }
    CheckLayout(app.ReadJson("table.json"), right, {"GameHud", "GameScreen/TableButtons", "ColumnContainer", "CompletedPileSpot"},
                "table after the turns");
}

// The about panel, opened from the settings panel's corner: it keeps to the safe area, its links
// open the studio's pages (a line each in logs/links.jsonl, headless), and its version label
// reads the build's version.
TEST(AppAboutUs, ItsLinksOpenTheStudiosPagesAndItKeepsToTheSafeArea) {
    AppRunner app;
    const Screen notched{"NotchedPhone", 2436, 1125, 132, 63, 2172, 1062};
    auto run = app.Run("wait 1.2\n" + kTakeDailyPrize + "tap-object OpenSettings\nwait 0.6\ntap-object OpenAboutUs\nwait 0.4\n" +
                           "dump " + app.Path("about.json").string() + "\n" + Shot(notched, "about") +
                           "tap-object Link 1\ntap-object Link 4\ntap-object CloseAboutUs\nwait 0.3\nquit\n",
                       notched.Args());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dump = app.ReadJson("about.json");
    CheckLayout(dump, notched, {"MenuPanels/SettingsPanel/AboutUsPanel"}, "about panel");
    bool version = false;
    for (const auto& o : dump["objects"])
        if (o["path"] == "MenuPanels/SettingsPanel/AboutUsPanel/Card/Version")
            for (const auto& c : o["components"])
                if (c.value("type", "") == "RichText") version = c.value("text", "") == std::string("v") + SPIDER_TEST_VERSION;
    EXPECT_TRUE(version);
    const std::string links = app.ReadText(app.DataDir() / "logs" / "links.jsonl");
    EXPECT_NE(links.find("com.vortel.klondike"), std::string::npos) << links;
    EXPECT_NE(links.find("utm_campaign%3Dabout_panel"), std::string::npos) << links;
    EXPECT_NE(links.find("apps/dev?id="), std::string::npos) << links;
    EXPECT_EQ(std::count(links.begin(), links.end(), '\n'), 2) << links;
}

INSTANTIATE_TEST_SUITE_P(Screens, AppLayout, ::testing::ValuesIn(kScreens),
                         [](const auto& screen) { return std::string(screen.param.name); });

}  // namespace
}  // namespace spider
