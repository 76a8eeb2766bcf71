// Every text reads whole in every language: through the menu, its panels, the table and
// the table's dialogs, no text is cut off or runs out of its box, none is drawn below a
// readable size, and no two texts of one screen ink over each other.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/app_runner.h"
#include "support/last_move_game.h"

namespace spider {
namespace {

using testing::AppRunner;

constexpr double kReadable = 22;  // the smallest size a text may be drawn at, in canvas units
// A text may stick out of its box by this much on each side, and two texts may share this much
// before they count as overlapping.
constexpr double kSlack = 1.5;    // pixels of rounding

// One drawn text: rect is the box it was given, drawn the area its letters cover, both as x, y,
// width, height.
struct Ink {
    std::string path;
    std::string text;
    std::vector<double> rect, drawn;
};

// Two areas overlap when, on both axes, each begins before the other ends by more than the slack.
// If one spans 0 to 100 across, a neighbour starting at 99 is fine, while one starting at 98
// overlaps, given that they also meet in height.
bool Overlap(const std::vector<double>& a, const std::vector<double>& b) {
    return a[0] + kSlack < b[0] + b[2] && b[0] + kSlack < a[0] + a[2] && a[1] + kSlack < b[1] + b[3] &&
           b[1] + kSlack < a[1] + a[3];
}

// What one screen shows together: a panel, or else the canvas it lies on.
std::string ScreenOf(const std::string& path) {
    // Walks the path part by part and cuts it after the first one ending in "Panel".
    // "MenuPanels/SettingsPanel/Card/Title" gives "MenuPanels/SettingsPanel", as "MenuPanels" has
    // another ending; "MenuCanvas/PlaySpider/Caption" has no such part and gives "MenuCanvas".
    size_t at = 0;
    while (true) {
        const size_t next = path.find('/', at);
        const std::string part = path.substr(at, next == std::string::npos ? std::string::npos : next - at);
        // The size is tested first because the subtraction would wrap around for a part shorter
        // than five letters.
        if (part.size() > 5 && part.compare(part.size() - 5, 5, "Panel") == 0) return path.substr(0, next);
        if (next == std::string::npos) break;
        at = next + 1;
    }
    return path.substr(0, path.find('/'));
}

// Every fault of the texts on one dumped screen, one line each.
std::vector<std::string> Faults(const nlohmann::json& dump, const std::string& where) {
    std::vector<std::string> faults;
    // Texts are compared only within their own screen, because an open panel lies over the canvas
    // and its texts may well cover those behind it.
    std::map<std::string, std::vector<Ink>> screens;
    for (const auto& o : dump["objects"]) {
        if (!o["active"].get<bool>() || !o["rect"].is_array()) continue;
        for (const auto& c : o["components"]) {
            // Any component with a "drawn" area counts as a text, whatever its type. One without
            // an "enabled" key is taken as enabled.
            if (!c.contains("drawn") || !c["drawn"].is_array() || !c.value("enabled", true)) continue;
            Ink ink{o["path"], c["text"], o["rect"].get<std::vector<double>>(), c["drawn"].get<std::vector<double>>()};
            const auto& r = ink.rect;
            const auto& d = ink.drawn;
            const std::string name = where + ": " + ink.path + " \"" + ink.text + "\"";
            if (d[0] < r[0] - kSlack || d[1] < r[1] - kSlack || d[0] + d[2] > r[0] + r[2] + kSlack ||
                d[1] + d[3] > r[1] + r[3] + kSlack)
                faults.push_back(name + " runs out of its box");
            if (c["fontSize"].get<double>() < kReadable)
                faults.push_back(name + " is drawn at " + std::to_string(c["fontSize"].get<double>()));
            // Moved only now, because r and d refer into ink. A text with a fault of its own is
            // still compared with its neighbours.
            screens[ScreenOf(ink.path)].push_back(std::move(ink));
        }
    }
    // Starting j after i takes each pair once and never sets a text against itself.
    for (const auto& [screen, inks] : screens)
        for (size_t i = 0; i < inks.size(); ++i)
            for (size_t j = i + 1; j < inks.size(); ++j)
                if (Overlap(inks[i].drawn, inks[j].drawn))
                    faults.push_back(where + ": \"" + inks[i].text + "\" (" + inks[i].path + ") and \"" + inks[j].text +
                                     "\" (" + inks[j].path + ") ink over each other");
    return faults;
}

const char* const kLanguages[] = {"en-US", "es-ES", "tr-TR", "fr-FR", "de-DE", "pt-PT", "id-ID", "ru-RU"};

// Steps of one table run in a single session, each starting where the last one stopped, so a step
// cannot be moved or dropped without mending the next one's script.
struct Step {
    const char* shot;     // the dump's name
    const char* script;   // what leads to it
};

// Needs a first start, since it begins at the privacy question and the daily prize. From then on
// each step closes the panel of the step before.
const Step kMenu[] = {
    {"privacy", "wait 1.5\n"},
    {"daily", "tap-object PolicyRejectedButton\nwait 0.5\n"},
    {"menu", "tap-object ClaimNoExtra\nwait 1.5\n"},
    {"profile", "tap-object OpenProfile\nwait 0.5\n"},
    {"statistics", "tap-object CloseProfile\nwait 0.5\ntap-object OpenStatistics\nwait 0.5\n"},
    {"tasks", "tap-object CloseStatistics\nwait 0.5\ntap-object OpenTaskPanel\nwait 0.5\n"},
    {"themes", "tap-object CloseTaskPanel\nwait 0.5\ntap-object OpenThemeShop\nwait 0.5\n"},
    {"settings", "tap-object CloseThemeShop\nwait 0.5\ntap-object OpenSettings\nwait 0.5\n"},
};

// The first step passes the privacy question and the prize without dumps, as the other table
// covers them, and deals a game.
const Step kGame[] = {
    {"table", "wait 1.5\ntap-object PolicyRejectedButton\nwait 0.5\ntap-object ClaimNoExtra\nwait 1\ntap-object PlaySpider\nwait 3\n"},
    {"menu", "tap-object MenuButton\nwait 0.5\n"},
    {"newgame", "tap-object OpenNewGamePanel\nwait 0.5\n"},
    {"preview", "tap-object CloseNewGamePanel\nwait 0.5\ntap-object CloseMenu\nwait 0.5\ntap-object PreviewButton\nwait 0.5\n"},
    {"swap", "tap-object ClosePowerUpPanel\nwait 0.5\ntap-object SwapButton\nwait 0.5\n"},
    {"settings", "tap-object ClosePowerUpPanel\nwait 0.5\ntap-object SettingsButtonMenu\nwait 0.5\n"},
};

// Faults are gathered in the caller's list and do not fail the test here, so one run reports every
// language. A failed ASSERT leaves only this function, and the remaining languages still run.
void RunThrough(const char* lang, const Step* steps, size_t count, std::vector<std::string>& faults) {
    AppRunner app;
    std::string script;
    for (size_t i = 0; i < count; ++i)
        script += steps[i].script + std::string("dump ") + app.Path(std::string(steps[i].shot) + ".json").string() + "\n";
    const auto run = app.Run(script + "quit\n", std::string("--lang ") + lang);
    ASSERT_EQ(run.exitCode, 0) << lang << "\n" << run.output;
    for (size_t i = 0; i < count; ++i)
        for (auto& f : Faults(app.ReadJson(std::string(steps[i].shot) + ".json"), std::string(lang) + " " + steps[i].shot))
            faults.push_back(std::move(f));
}

// A saved game one move from its win: the continue panel, then the win panel.
void WinThrough(const char* lang, std::vector<std::string>& faults) {
    AppRunner app;
    const std::string language = std::string("--lang ") + lang;
    // Lets the app write a record of its own, which the last-move game is then built on.
    ASSERT_EQ(app.Run("wait 1.2\npause\nquit\n", language).exitCode, 0);
    auto fresh = testing::LoadRecord(app);
    ASSERT_TRUE(fresh);
    PlayerSaveData d = testing::LastMoveRecord(*fresh);
    // The script below has no tap for the privacy question, which would otherwise stand in front
    // of the continue panel.
    d.PrivacyPolicyDecided = true;
    ASSERT_TRUE(testing::WriteRecord(app, d));
    const std::string drag = testing::WinningDrag(app);
    ASSERT_FALSE(drag.empty()) << lang;
    auto dump = [&](const char* name) { return "dump " + app.Path(std::string(name) + ".json").string() + "\n"; };
    // The set flies, an interstitial shows, then the panel counts its numbers up.
    const auto run = app.Run("wait 1.5\n" + dump("continue") + "tap-object SavedGameContinue\n" + drag + "wait 14\n" +
                                 dump("win") + "quit\n",
                             language);
    ASSERT_EQ(run.exitCode, 0) << lang << "\n" << run.output;
    auto shows = [](const nlohmann::json& j, const std::string& name) {
        for (const auto& o : j["objects"])
            if (o["name"] == name && o["active"].get<bool>()) return true;
        return false;
    };
    // Without these two checks, a panel that never opened would leave nothing to find fault with
    // and the language would pass.
    EXPECT_TRUE(shows(app.ReadJson("continue.json"), "SavedGamePanel")) << lang;
    EXPECT_TRUE(shows(app.ReadJson("win.json"), "WinPanel")) << lang;
    for (const char* shot : {"continue", "win"})
        for (auto& f : Faults(app.ReadJson(std::string(shot) + ".json"), std::string(lang) + " " + shot))
            faults.push_back(std::move(f));
}

// Each language takes three runs and 16 dumps: eight from the menu, six from the game and two
// around the win.
TEST(AppTexts, EveryLanguageReadsWholeOnEveryScreen) {
    std::vector<std::string> faults;
    for (const char* lang : kLanguages) {
        RunThrough(lang, kMenu, std::size(kMenu), faults);
        RunThrough(lang, kGame, std::size(kGame), faults);
        WinThrough(lang, faults);
    }
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
}  // namespace spider
