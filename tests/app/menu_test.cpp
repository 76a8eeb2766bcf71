// The main menu, the profile, the statistics and the daily tasks, through the real
// executable.
#include <gtest/gtest.h>

#include <set>

#include "scenes/TaskPanel.h"
#include "support/app_runner.h"
#include "support/last_move_game.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LoadRecord;
using testing::WriteRecord;

// The fresh-record test wants its tasks dated within two seconds of this moment, so it must match
// the time at which a run without --clock starts. The --clock values further down are counted from
// it too: one lies a minute short of a full day, the other two seconds past it.
const DateTime kStart = DateTime::FromCivil(2026, 12, 27, 10, 0, 0);

// The components of every object named `name`, active ones only unless `all`.
std::vector<nlohmann::json> Components(const nlohmann::json& dump, const std::string& name, const std::string& type,
                                       bool all = false) {
    // The matches are copied out, so the result outlives the dump it came from; one caller passes
    // in a temporary.
    std::vector<nlohmann::json> out;
    for (auto& o : dump["objects"]) {
        // Names are not unique in a dump, so objects of this name under different parents all
        // contribute, in dump order. Callers that need a certain one must pick it by path instead.
        if (o["name"] != name || (!all && !o["active"].get<bool>())) continue;
        for (auto& c : o["components"])
            if (c["type"] == type) out.push_back(c);
    }
    return out;
}
// The first text found on an object called `name` anywhere below `parent`. The slash on both sides
// makes `parent` match a whole path segment, and one that is not the first in its path. Inactive
// objects are read as well.
std::string TextOf(const nlohmann::json& dump, const std::string& parent, const std::string& name) {
    for (auto& o : dump["objects"]) {
        const std::string path = o["path"].get<std::string>();
        if (o["name"] == name && path.find("/" + parent + "/") != std::string::npos)
            for (auto& c : o["components"])
                if (c.contains("text")) return c["text"].get<std::string>();
    }
    // A missing text comes back as a value no test expects, so the comparison fails with a
    // readable message instead of an exception.
    return "<none>";
}
// The whole path has to match here, not just the name. A path that is not in the dump counts as
// inactive, so a false result does not tell hidden from absent.
bool IsActive(const nlohmann::json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return o["active"].get<bool>();
    return false;
}

// The script line writes into the runner's own folder, where ReadJson finds the file under the
// same name once the run has ended. Several dumps in one script need different names.
std::string Dump(const AppRunner& app, const std::string& name = "d.json") {
    return "dump " + app.Path(name).string() + "\n";
}

TEST(AppMenu, PlayButtonsShowTheSavedSuitCount) {
    // The saved value is one less than the number of suits: 0 lights one icon, 2 lights three and
    // 3 all four, while 9 and -1 lie outside the range on either side.
    for (int suits : {0, 2, 3, 9, -1}) {
        AppRunner app;
        testing::PrepareRecord(app, [&](PlayerSaveData& d) { d.savedGameType = suits; });
        ASSERT_EQ(app.Run("wait 1.5\n" + Dump(app) + "quit\n").exitCode, 0);
        auto dump = app.ReadJson("d.json");
        // An unknown count is repaired on load to four suits, as the scoring counts it.
        const int shown = suits < 0 || suits > 3 ? 3 : suits;
        // The icons that must stay dark are checked along with the lit ones: with 2 saved, Suit1
        // to Suit3 are active and Suit4 is not, on both play buttons.
        for (int i = 0; i < 4; ++i)
            for (const char* button : {"PlaySpider", "PlaySpiderette"})
                EXPECT_EQ(IsActive(dump, std::string("MenuCanvas/") + button + "/SuitIcons/Suit" + std::to_string(i + 1)),
                          i <= shown)
                    << "saved " << suits << ", icon " << i + 1 << " on " << button;
    }
}

TEST(AppMenu, GoldCounterAndProfileChipShowTheRecord) {
    AppRunner app;
    testing::PrepareRecord(app, [](PlayerSaveData& d) {
        d.PlayerGold = 12345;
        d.PlayerName = "Mira";
        d.PlayerLevel = 7;
        d.fillAmount = 0.5f;
    });
    ASSERT_EQ(app.Run("wait 1.5\n" + Dump(app) + "quit\n").exitCode, 0);
    auto dump = app.ReadJson("d.json");
    // The dot groups the thousands; it is not a decimal point.
    EXPECT_EQ(TextOf(dump, "GoldPanel", "GoldText"), "12.345");
    EXPECT_EQ(TextOf(dump, "OpenProfile", "Name"), "Mira");
    EXPECT_EQ(TextOf(dump, "LevelBadge", "Level"), "7");
    auto bars = Components(dump, "Fill", "Image");
    ASSERT_FALSE(bars.empty());
    // The first active Fill in the dump is taken as the chip's bar. One half is exact in float and
    // double alike, so the saved float can be compared without a tolerance.
    EXPECT_DOUBLE_EQ(bars[0]["fillAmount"].get<double>(), 0.5) << "the chip's level bar";
}

TEST(AppMenu, ATypedNameIsSavedTrimmedAndClean) {
    struct Case {
        std::string typed;
        std::string want;
    };
    // Tags go first, then the outer spaces, and what is left is cut to sixteen characters: "A name
    // far longer than sixteen" ends after the first e of "longer". A name that is nothing but
    // spaces or a tag leaves nothing to store.
    const Case cases[] = {
        {"   <b>Ada</b> <color=#FF0000>Lovelace</color>  ", "Ada Lovelace"},
        {"A name far longer than sixteen", "A name far longe"},
        {"   ", "Player2804"},  // nothing visible: refused, the old name stays
        {"<sprite=0>", "Player2804"},
    };
    for (const auto& c : cases) {
        AppRunner app;
        // No record is prepared here, so the app starts with a fresh one and the daily prize has
        // to be taken before the profile can be opened.
        std::string script = "wait 1.5\n" + testing::kTakeDailyPrize + "tap-object OpenProfile\nwait 0.3\ntap-object NameInput\n";
        // The field opens with the old name in it. Player2804 has ten characters, so twelve
        // presses empty it with two to spare.
        for (int i = 0; i < 12; ++i) script += "key backspace\n";
        script += "type " + c.typed + "\nkey return\nwait 0.2\n" + Dump(app) + "quit\n";
        auto run = app.Run(script);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto d = LoadRecord(app);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->PlayerName, c.want) << c.typed;
        auto dump = app.ReadJson("d.json");
        EXPECT_EQ(TextOf(dump, "OpenProfile", "Name"), c.want) << "the menu shows the stored name";
        auto field = Components(dump, "NameInput", "InputField");
        // The size is asserted before the first element is read, and it also shows that just one
        // such field is active.
        ASSERT_EQ(field.size(), 1u);
        EXPECT_EQ(field[0]["text"], c.want) << "the field shows it too";
    }
}

// A name from the record is outside text: it is cleaned as a typed one, said in the log,
// and drawn plain on one line inside its field, whatever it holds.
TEST(AppMenu, ALoadedNameIsCleanedAndDrawnAsOnePlainLineInItsField) {
    struct Case {
        std::string saved;
        std::string kept;
    };
    // Line breaks turn into spaces before the cut, so "Line1 Line2 Line" is exactly sixteen
    // characters. A "<" that opens no tag stays. The last name has fifteen letters and two
    // four-byte UTF-8 sequences, which makes 23 bytes and 17 code points, yet it is kept whole:
    // the limit counts neither bytes nor code points.
    const Case cases[] = {
        {"<size=200>HUGE", "HUGE"},
        {"Line1\nLine2\nLine3", "Line1 Line2 Line"},
        {std::string(217, 'W'), std::string(16, 'W')},
        {"I <3 cats", "I <3 cats"},
        {"ABCDEFGHIJKLMNO\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", "ABCDEFGHIJKLMNO\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa"},
    };
    for (const auto& c : cases) {
        AppRunner app;
        testing::PrepareRecord(app, [&](PlayerSaveData& d) { d.PlayerName = c.saved; });
        ASSERT_EQ(app.Run("wait 1.5\n" + Dump(app) + "quit\n").exitCode, 0);
        auto d = LoadRecord(app);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->PlayerName, c.kept);
        const std::string log = app.ReadText(app.DataDir() / "logs" / "debug.log");
        // This checks both directions: the log names the value when cleaning changed it, as in the
        // first three cases, and stays silent when the name was kept as it was.
        EXPECT_EQ(log.find("Record value PlayerName") != std::string::npos, c.saved != c.kept) << c.kept;
        auto dump = app.ReadJson("d.json");
        EXPECT_EQ(TextOf(dump, "OpenProfile", "Name"), c.kept);
        for (auto& o : dump["objects"]) {
            // Other objects may be called Name too, so the path narrows the check to the one on
            // the menu's profile chip.
            if (o["name"] != "Name" || o["path"].get<std::string>().find("/OpenProfile/") == std::string::npos) continue;
            for (auto& comp : o["components"]) {
                if (!comp.contains("drawn")) continue;
                ASSERT_TRUE(comp["drawn"].is_array()) << c.kept;
                const auto r = o["rect"], ink = comp["drawn"];
                EXPECT_EQ(comp["lines"], 1) << c.kept;
                // Both boxes are x, y, width, height. The ink has to stay within the field on all
                // four sides, with one unit of slack for rounding; the row of sixteen W's is the
                // hard case for the width.
                EXPECT_GE(ink[0].get<double>(), r[0].get<double>() - 1) << c.kept;
                EXPECT_LE(ink[0].get<double>() + ink[2].get<double>(), r[0].get<double>() + r[2].get<double>() + 1) << c.kept;
                EXPECT_GE(ink[1].get<double>(), r[1].get<double>() - 1) << c.kept;
                EXPECT_LE(ink[1].get<double>() + ink[3].get<double>(), r[1].get<double>() + r[3].get<double>() + 1) << c.kept;
            }
        }
    }
}

// A record with more wins than games shows a full bar and 100 %, and says so in the log;
// four daily tasks all show whole in the list.
TEST(AppMenu, AnOddRecordsWinRateStaysAtAHundredAndFourTasksShowWhole) {
    AppRunner app;
    testing::PrepareRecord(app, [](PlayerSaveData& d) {
        // Five wins of three games would come to 166 %, so both the label and the bar have to be
        // capped.
        d.totalWin_1 = 5;
        d.totalGame_1 = 3;
        d.Tasks = {Task(0, 0, kStart, TaskType::WinGameGeneral), Task(2, 0, kStart, TaskType::WinGame_Suit_1),
                   Task(4, 0, kStart, TaskType::WinGame_Suit_2), Task(7, 1, kStart, TaskType::WinGame_Suit_3)};
    });
    auto run = app.Run("wait 1.5\ntap-object OpenStatistics\nwait 0.5\n" +
                       Dump(app, "s.json") + "tap-object CloseStatistics\nwait 0.5\ntap-object OpenTaskPanel\nwait 0.5\n" +
                       Dump(app, "t.json") + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto stats = app.ReadJson("s.json");
    EXPECT_EQ(TextOf(stats, "Card", "WinRate"), "%100");
    // It starts out false, so a dump without the bar's image fails the test as well.
    bool full = false;
    for (auto& o : stats["objects"])
        if (o["path"].get<std::string>().find("WinRateBar/Fill") != std::string::npos)
            for (auto& c : o["components"])
                if (c["type"] == "Image") full = c["fillAmount"] == 1.0;
    EXPECT_TRUE(full);
    EXPECT_NE(app.ReadText(app.DataDir() / "logs" / "debug.log").find("5 wins of 3 games cannot be"), std::string::npos);

    auto tasks = app.ReadJson("t.json");
    std::vector<double> view;
    std::vector<std::vector<double>> rows;
    for (auto& o : tasks["objects"]) {
        // Inactive objects are passed over, so a list in a closed panel cannot stand in for the
        // open one, and rects that are not arrays are never converted.
        if (!o["active"].get<bool>() || !o["rect"].is_array()) continue;
        if (o["name"] == "Scroll") view = o["rect"].get<std::vector<double>>();
        if (o["name"] == "TaskItem") rows.push_back(o["rect"].get<std::vector<double>>());
    }
    ASSERT_EQ(view.size(), 4u);
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& r : rows) {
        // y grows downwards: r[1] is a row's top and r[1] + r[3] its bottom. Both must lie within
        // the list, give or take half a unit.
        EXPECT_GE(r[1], view[1] - 0.5);
        EXPECT_LE(r[1] + r[3], view[1] + view[3] + 0.5) << "a row hangs below the list";
    }
}

TEST(AppMenu, AvatarArrowsWrapAroundTheCatalogue) {
    struct Case {
        int saved;
        std::string taps;
        int want;
    };
    // Going left from 0 lands on 11 and right from 11 on 0, so the catalogue holds twelve avatars.
    // The saved 99 is first set back to 0, and the tap then moves it on to 1.
    const Case cases[] = {
        {0, "ChangeAvatarLeft", 11},
        {11, "ChangeAvatarRight", 0},
        {4, "ChangeAvatarRight", 5},
        {99, "ChangeAvatarRight", 1},  // an index outside the catalogue starts again at 0
    };
    for (const auto& c : cases) {
        AppRunner app;
        testing::PrepareRecord(app, [&](PlayerSaveData& d) { d.Avatar = c.saved; });
        auto run = app.Run("wait 1.5\ntap-object OpenProfile\nwait 0.3\ntap-object " + c.taps + "\n" + Dump(app) +
                           "quit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto d = LoadRecord(app);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Avatar, c.want) << c.taps << " from " << c.saved;
        auto dump = app.ReadJson("d.json");
        const std::string sprite = "Avatar" + std::to_string(c.want);
        // The dump follows the tap without a wait, so the menu's chip and the open panel both have
        // to change at once.
        for (const char* where : {"MenuCanvas/OpenProfile/Avatar", "MenuPanels/ProfilePanel/Card/Avatar"}) {
            bool found = false;
            for (auto& o : dump["objects"])
                if (o["path"] == where)
                    for (auto& comp : o["components"])
                        if (comp["type"] == "Image") found = comp["sprite"] == sprite;
            EXPECT_TRUE(found) << where << " shows " << sprite;
        }
        EXPECT_NE(app.ReadText(app.DataDir() / "logs" / "sound.jsonl").find("Switch"), std::string::npos);
    }
}

TEST(AppStatistics, FiguresOfTheChosenModeAndSuitCount) {
    AppRunner app;
    testing::PrepareRecord(app, [](PlayerSaveData& d) {
        // 3725 s is one hour, two minutes and five seconds. 90000 s is 25 hours, which shows that
        // the hours do not start again after 24.
        d.totalWin_1 = 1, d.totalGame_1 = 3, d.minTime_1 = 3725, d.maxTime_1 = 90000, d.minMove_1 = 88, d.maxMove_1 = 140;
        // Two odd times: the negative one must read as zero, and 59.9996 s must round up into a
        // full minute, 00:01:00, rather than show 60 in the seconds.
        d.totalWin_2_S1 = 2, d.totalGame_2_S1 = 3, d.minTime_2_S1 = -5, d.maxTime_2_S1 = 59.9996f;
        d.BestScore_2_S1 = 900;
    });
    struct Step {
        std::string taps;
        std::vector<std::pair<std::string, std::string>> want;  // figure, text
    };
    // The steps build on each other within one run. The last one changes only the mode, so the
    // suit tab chosen before still holds and the figures are zeros, not the 1 of 3 that the panel
    // opened with.
    const Step steps[] = {
        {"", {{"TotalWin", "1"}, {"TotalGame", "3"}, {"MinTime", "01:02:05"}, {"MaxTime", "25:00:00"},
              {"MinMove", "88"}, {"MaxMove", "140"}}},
        {"tap-object ModeChanger 2\ntap-object ButtonChanger 2\n",
         {{"TotalWin", "2"}, {"TotalGame", "3"}, {"MinTime", "00:00:00"}, {"MaxTime", "00:01:00"}}},
        {"tap-object ModeChanger 1\n", {{"TotalWin", "0"}, {"TotalGame", "0"}, {"MinMove", "0"}}},
    };
    // Percentages are cut, not rounded: 2 of 3 is 66.67 and shows as 66. No games at all gives 0.
    const std::string rates[] = {"%33", "%66", "%0"};
    std::string script = "wait 1.5\ntap-object OpenStatistics\nwait 0.2\n";
    for (size_t i = 0; i < std::size(steps); ++i) script += steps[i].taps + Dump(app, "s" + std::to_string(i) + ".json");
    auto run = app.Run(script + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (size_t i = 0; i < std::size(steps); ++i) {
        auto dump = app.ReadJson("s" + std::to_string(i) + ".json");
        for (auto& [figure, text] : steps[i].want) EXPECT_EQ(TextOf(dump, figure, "Value"), text) << "step " << i << " " << figure;
        EXPECT_EQ(TextOf(dump, "Card", "WinRate"), rates[i]) << "step " << i;
    }
    const std::string sounds = app.ReadText(app.DataDir() / "logs" / "sound.jsonl");
    EXPECT_NE(sounds.find("Select_Group_Tab"), std::string::npos);
    EXPECT_NE(sounds.find("Tab_Selection_Upper"), std::string::npos);
}

TEST(AppTasks, AFreshRecordHoldsThreeNewTasksThatExpireAfterADay) {
    AppRunner app;
    ASSERT_EQ(app.Run("wait 1.5\n" + Dump(app) + "quit\n").exitCode, 0);
    auto first = LoadRecord(app);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->Tasks.size(), 3u);
    std::set<int> ids;
    for (auto& t : first->Tasks) {
        ids.insert(t.Id());
        EXPECT_EQ(t.CurrentProgress(), 0);
        // The tasks are made shortly after the app starts, so their date may differ a little from
        // the start of the clock.
        EXPECT_LT(std::abs(t.Date().SecondsSince(kStart)), 2.0);
    }
    EXPECT_EQ(ids.size(), 3u);
    // The task panel is never opened in this run, so inactive rows have to be counted too.
    EXPECT_EQ(Components(app.ReadJson("d.json"), "TaskItem", "TaskItem", true).size(), 3u) << "one row each";

    // 23 h 59 min later they are kept; a day after they were made all three are new.
    ASSERT_EQ(app.Run("wait 1.5\nquit\n", "--clock 2026-12-28T09:59:00").exitCode, 0);
    auto kept = LoadRecord(app);
    ASSERT_TRUE(kept);
    // The same runner keeps its data folder between runs, so this compares the tasks the first run
    // saved, dates included.
    EXPECT_EQ(kept->Tasks, first->Tasks);
    // Tasks may be dated up to two seconds after the start of the clock, so the day is overrun by
    // just that much.
    ASSERT_EQ(app.Run("wait 1.5\nquit\n", "--clock 2026-12-28T10:00:02").exitCode, 0);
    auto renewed = LoadRecord(app);
    ASSERT_TRUE(renewed);
    ASSERT_EQ(renewed->Tasks.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // A new task is told by its date; its id is not compared.
        EXPECT_NE(renewed->Tasks[i].Date(), first->Tasks[i].Date()) << "task " << i << " is new";
        EXPECT_EQ(renewed->Tasks[i].CurrentProgress(), 0);
    }
}

TEST(AppTasks, ARowsPlayButtonStartsTheGameItAsksFor) {
    const auto& catalogue = DefaultTaskCatalogue();
    // The catalogue is indexed by task id, so each id gives both the saved task's type and the
    // definition the result is checked against.
    for (int id : {2, 5, 0}) {
        AppRunner app;
        PlayerSaveData before = testing::PrepareRecord(app, [&](PlayerSaveData& d) {
            // These are the player's own choices, which must survive wherever the task leaves the
            // suit count or the mode at Default.
            d.savedGameType = 3;
            d.savedGameMode = 1;
            d.Tasks = {Task(id, 0, kStart, catalogue[static_cast<size_t>(id)].GetTaskType())};
        });
        auto run = app.Run("wait 1.5\ntap-object OpenTaskPanel\nwait 0.2\ntap-object PlayButtonPressed 1\nwait 1\n" +
                           Dump(app) + "quit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto dump = app.ReadJson("d.json");
        EXPECT_EQ(dump["scene"], 2) << "task " << id;
        EXPECT_FALSE(IsActive(dump, "TaskCanvas/TaskPanel")) << "the panel hides";
        auto d = LoadRecord(app);
        ASSERT_TRUE(d);
        const TaskObject& def = catalogue[static_cast<size_t>(id)];
        // A task that names a suit count replaces the saved 3; one that says Default leaves it.
        // The mode follows the same rule with the saved 1, each independently of the other.
        const int wantType = def.GetSuitMode() == GameType::Default ? before.savedGameType : static_cast<int>(def.GetSuitMode());
        const int wantMode = def.GetGameMode() == GameMode::Default ? before.savedGameMode : static_cast<int>(def.GetGameMode());
        EXPECT_EQ(d->savedGameType, wantType) << "task " << id;
        EXPECT_EQ(d->savedGameMode, wantMode) << "task " << id;
    }
}

TEST(AppTasks, AOneSuitWinAdvancesItsTasksAndPaysEachOnceAtItsTarget) {
    AppRunner app;
    // Win a 1-suit game (target 1), win 3 games (target 3), win a 2-suit game.
    const std::vector<Task> tasks{Task(2, 0, kStart, TaskType::WinGame_Suit_1), Task(1, 0, kStart, TaskType::WinGameGeneral),
                                  Task(4, 0, kStart, TaskType::WinGame_Suit_2)};
    PlayerSaveData before = testing::PrepareRecord(app, [&](PlayerSaveData& d) {
        // LastMoveRecord replaces the whole record, so the tasks have to be set after it or they
        // would be lost.
        d = testing::LastMoveRecord(d);
        d.Tasks = tasks;
    });
    // Index 2 is the one-suit task, the only one of the three that a single one-suit win
    // completes.
    const int64_t prize = DefaultTaskCatalogue()[2].GetPrize();
    // One row for each win. The finished one-suit task stays at 1, the general one goes from 1 to
    // 2 and is still short of its target of 3, and the two-suit task does not move.
    std::vector<int> wantProgress[] = {{1, 1, 0}, {1, 2, 0}};
    for (int win = 0; win < 2; ++win) {
        const std::string drag = testing::WinningDrag(app);
        ASSERT_FALSE(drag.empty()) << "win " << win;
        auto run = app.Run("wait 1.5\ntap-object SavedGameContinue\n" + drag + "wait 3\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto d = LoadRecord(app);
        ASSERT_TRUE(d);
        // This has to be an assertion, since the loop below indexes three tasks.
        ASSERT_EQ(d->Tasks.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(d->Tasks[i].Id(), tasks[i].Id());
            EXPECT_EQ(d->Tasks[i].CurrentProgress(), wantProgress[win][i]) << "win " << win << ", task " << i;
        }
        // Both rounds compare with the gold held before the first win, so a second payment would
        // show up in round two.
        EXPECT_EQ(d->PlayerGold, before.PlayerGold + prize) << "paid at the first win only";
        // The same game again, the tasks as they now stand.
        PlayerSaveData again = testing::LastMoveRecord(*d);
        // The next round plays from this record. It is built from the saved one, so progress and
        // gold carry over while the table goes back to its last move.
        ASSERT_TRUE(WriteRecord(app, again));
    }
}

}  // namespace
}  // namespace spider
