// What the player earns, pays or chooses is on disk as soon as it happens: the app is killed
// right after each, and the next start finds it there exactly once; and every game saved
// continues.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/prepared_game.h"
#include "foundation/Task.h"
#include "support/app_runner.h"
#include "support/last_move_game.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LoadRecord;

const DateTime kStart = DateTime::FromCivil(2026, 12, 27, 10, 0, 0);
const char* const kVideosComplete = R"({"ads": {"rewarded": "complete", "load_seconds": 0.2, "show_seconds": 0.5}})";

// A record whose day's prize was taken, with a level-up prize waiting when asked for.
void PrizeTaken(PlayerSaveData& d) {
    d.FirstEnter = false;
    d.lastTimeEntered = kStart;
    d.PrivacyPolicyDecided = true;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Dump(const AppRunner& app, const std::string& name) { return "dump " + app.Path(name).string() + "\n"; }

struct Earning {
    const char* name;
    std::function<void(PlayerSaveData&)> prepare;
    std::string script;  // from the start to the earning; the app is killed right after
    std::function<void(const PlayerSaveData& before, const PlayerSaveData& after)> check;
};

TEST(AppEarned, EachEarningIsOnDiskAtTheNextStartExactlyOnce) {
    const Earning earnings[] = {
        {"the day's prize multiplied by a video",
         [](PlayerSaveData& d) {
             PrizeTaken(d);
             d.FirstEnter = true;
         },
         "wait 1.5\ntap-object StopSpin\ntap-object RewardedDaily\nwait 1.5\n",
         [](const PlayerSaveData& before, const PlayerSaveData& after) {
             const int64_t paid = after.PlayerGold - before.PlayerGold;
             EXPECT_TRUE(paid == 2 || paid == 3 || paid == 5) << paid << " gold was paid";
             EXPECT_FALSE(after.FirstEnter);
         }},
        {"the level-up prize multiplied by a video",
         [](PlayerSaveData& d) {
             PrizeTaken(d);
             d.playerLevelUp = true;
             d.fillAmount = 1.0f;
             d.PlayerLevel = 4;
         },
         "wait 1.5\ntap-object StopSpin\ntap-object RewardedLevelBonus\nwait 1.5\n",
         [](const PlayerSaveData& before, const PlayerSaveData& after) {
             const int64_t paid = after.PlayerGold - before.PlayerGold;
             EXPECT_TRUE(paid == 2 || paid == 3 || paid == 5) << paid;
             EXPECT_FALSE(after.playerLevelUp);
         }},
        {"a task added by a video", PrizeTaken, "wait 1.5\ntap-object OpenTaskPanel\nwait 0.5\ntap-object RewardedAddNewTask\nwait 1.5\n",
         [](const PlayerSaveData& before, const PlayerSaveData& after) {
             ASSERT_EQ(after.Tasks.size(), before.Tasks.size() + 1);
             for (size_t i = 0; i < before.Tasks.size(); ++i) EXPECT_EQ(after.Tasks[i], before.Tasks[i]);
         }},
        {"a task replaced by a video", PrizeTaken,
         "wait 1.5\ntap-object OpenTaskPanel\nwait 0.5\ntap-object AdButtonPressed 2\nwait 1.5\n",
         [](const PlayerSaveData& before, const PlayerSaveData& after) {
             ASSERT_EQ(after.Tasks.size(), before.Tasks.size());
             EXPECT_NE(after.Tasks[1].Id(), before.Tasks[1].Id());
             EXPECT_EQ(after.Tasks[0], before.Tasks[0]);
         }},
        {"a statistics reset by a video",
         [](PlayerSaveData& d) {
             PrizeTaken(d);
             d.totalWin_1 = 3;
             d.totalGame_1 = 9;
         },
         "wait 1.5\ntap-object OpenStatistics\nwait 0.3\ntap-object RewardedResetStats\nwait 1.5\n",
         [](const PlayerSaveData&, const PlayerSaveData& after) {
             EXPECT_EQ(after.totalWin_1, 0);
             EXPECT_EQ(after.totalGame_1, 0);
         }},
        {"a new name", PrizeTaken,
         "wait 1.5\ntap-object OpenProfile\nwait 0.3\ntap-object NameInput\n" + [] {
             std::string keys;
             for (int i = 0; i < 12; ++i) keys += "key backspace\n";
             return keys;
         }() + "type Ada\nkey return\nwait 0.2\n",
         [](const PlayerSaveData&, const PlayerSaveData& after) { EXPECT_EQ(after.PlayerName, "Ada"); }},
        {"another avatar", PrizeTaken, "wait 1.5\ntap-object OpenProfile\nwait 0.3\ntap-object ChangeAvatarRight\nwait 0.1\n",
         [](const PlayerSaveData& before, const PlayerSaveData& after) { EXPECT_EQ(after.Avatar, (before.Avatar + 1) % 12); }},
    };
    for (const Earning& e : earnings) {
        SCOPED_TRACE(e.name);
        AppRunner app;
        const PlayerSaveData before = testing::PrepareRecord(app, [&](PlayerSaveData& d) {
            e.prepare(d);
            d.Tasks = {Task(0, 0, kStart, TaskType::WinGameGeneral), Task(2, 0, kStart, TaskType::WinGame_Suit_1),
                       Task(4, 0, kStart, TaskType::WinGame_Suit_2)};
        });
        std::ofstream(app.DataDir() / "services.json") << kVideosComplete;
        auto run = app.Run(e.script + "kill\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto after = LoadRecord(app);
        ASSERT_TRUE(after);
        e.check(before, *after);
        // The next start neither pays it again nor loses it.
        auto next = app.Run("wait 1.5\nquit\n");
        ASSERT_EQ(next.exitCode, 0) << next.output;
        auto again = LoadRecord(app);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->PlayerGold, after->PlayerGold);
        e.check(before, *again);
    }
}

// The rows of the task panel as the dump shows them: each row's task text.
std::vector<std::string> TaskRows(const nlohmann::json& dump) {
    std::vector<std::string> rows;
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c.value("type", "") == "TaskItem" && o["active"] == true) rows.push_back(c.value("text", ""));
    return rows;
}

// A task added through the video can be replaced through the video at once, in the same
// visit of the panel (scrolled to, below the first three).
TEST(AppEarned, ATaskAddedByVideoCanBeReplacedWithoutReopeningThePanel) {
    AppRunner app;
    testing::PrepareRecord(app, [](PlayerSaveData& d) {
        PrizeTaken(d);
        d.Tasks = {Task(0, 0, kStart, TaskType::WinGameGeneral), Task(2, 0, kStart, TaskType::WinGame_Suit_1),
                   Task(4, 0, kStart, TaskType::WinGame_Suit_2)};
    });
    std::ofstream(app.DataDir() / "services.json") << kVideosComplete;
    auto run = app.Run("wait 1.5\ntap-object OpenTaskPanel\nwait 0.5\ntap-object RewardedAddNewTask\nwait 1.5\n" +
                       Dump(app, "added.json") + "drag 960 800 960 400 0.4\nwait 0.5\ntap-object AdButtonPressed 4\nwait 1.5\n" + Dump(app, "replaced.json") +
                       "kill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto added = TaskRows(app.ReadJson("added.json"));
    const auto replaced = TaskRows(app.ReadJson("replaced.json"));
    ASSERT_EQ(added.size(), 4u);
    ASSERT_EQ(replaced.size(), 4u);
    EXPECT_NE(replaced[3], added[3]) << "the added row shows another task";
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(replaced[i], added[i]);
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    ASSERT_EQ(after->Tasks.size(), 4u);
}

// A won game with its task prize, its statistics and experience is on disk when the app dies
// right after the last set landed.
TEST(AppEarned, AWinIsOnDiskWhenTheAppDiesRightAfterIt) {
    AppRunner app;
    const PlayerSaveData before = testing::PrepareRecord(app, [](PlayerSaveData& d) {
        d = testing::LastMoveRecord(d);
        d.Tasks = {Task(2, 0, kStart, TaskType::WinGame_Suit_1), Task(1, 0, kStart, TaskType::WinGameGeneral),
                   Task(4, 0, kStart, TaskType::WinGame_Suit_2)};
    });
    const std::string drag = testing::WinningDrag(app);
    ASSERT_FALSE(drag.empty());
    auto run = app.Run("wait 1.5\ntap-object SavedGameContinue\n" + drag + "wait 0.5\nkill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->anyOngoingGame);
    EXPECT_EQ(after->totalWin_1, before.totalWin_1 + 1);
    EXPECT_EQ(after->totalGame_1, before.totalGame_1 + 1);
    EXPECT_GT(after->PlayerXP, before.PlayerXP);
    EXPECT_EQ(after->PlayerGold, before.PlayerGold + 40);
    ASSERT_EQ(after->Tasks.size(), 3u);
    EXPECT_EQ(after->Tasks[0].CurrentProgress(), 1);
    EXPECT_EQ(after->Tasks[1].CurrentProgress(), 1);
    auto next = app.Run("wait 1.5\nquit\n");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    auto again = LoadRecord(app);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->totalWin_1, after->totalWin_1);
    EXPECT_EQ(again->PlayerGold, after->PlayerGold + (after->playerLevelUp ? 1 : 0)) << "only the level's prize, if due";
}

// The first MainGameController of a dump, or null.
nlohmann::json GameOf(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c.value("type", "") == "MainGameController") return c;
    return nullptr;
}

// The app is closed the normal way while the set that the prepared drag completes is on its way
// to the pile (or before its flight begins), at several moments: what the close saves is the
// table the rules leave, the set counted as completed; a last set's win is counted once. The
// next two starts keep it as it is and set nothing aside.
TEST(AppEarned, AClosedWhileASetFliesKeepsTheGameOrItsWinThroughTheNextTwoStarts) {
    struct Case {
        const char* name;
        bool lastSet;
        std::string close;  // from the drag's release to the close
    };
    const Case cases[] = {
        {"the last set, at once", true, "quit\n"},
        {"the last set, as the set starts", true, "frames 8\nquit\n"},
        {"the last set, mid-flight", true, "wait 0.4\nquit\n"},
        {"the last set, mid-flight, with the pause notice", true, "wait 0.4\npause\nquit\n"},
        {"a set not the last, at once", false, "quit\n"},
        {"a set not the last, as the set starts", false, "frames 8\nquit\n"},
        {"a set not the last, mid-flight", false, "wait 0.4\nquit\n"},
        {"a set not the last, mid-flight, with the pause notice", false, "wait 0.4\npause\nquit\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AppRunner app;
        // Not the last: six sets on the pile, the seventh has its king to two on column 0 and
        // its ace on column 1 (as in the last-move game), the eighth lies on columns 2 and 3.
        const PlayerSaveData before = testing::PrepareRecord(app, [&](PlayerSaveData& d) {
            d = testing::LastMoveRecord(d);
            d.PrivacyPolicyDecided = true;
            if (k.lastSet) return;
            d = testing::IdentityDeckGame(d, 6, 104);
            testing::PutColumn(d, 0, testing::Descending(90, 79));
            testing::PutColumn(d, 1, {78});
            testing::PutColumn(d, 2, testing::Descending(103, 92));
            testing::PutColumn(d, 3, {91});
        });
        const std::string drag = testing::WinningDrag(app);
        ASSERT_FALSE(drag.empty());
        auto closed = app.Run("wait 1.5\ntap-object SavedGameContinue\n" + drag + Dump(app, "flying.json") + k.close);
        ASSERT_EQ(closed.exitCode, 0) << closed.output;
        const nlohmann::json flying = GameOf(app.ReadJson("flying.json"));
        ASSERT_TRUE(flying.is_object());
        EXPECT_EQ(flying["completedSets"], before.CompletedSetCount) << "the close comes before the set lands";

        const std::vector<int32_t> columnsAfter = k.lastSet ? std::vector<int32_t>(10, 0)
                                                            : std::vector<int32_t>{0, 0, 12, 1, 0, 0, 0, 0, 0, 0};
        auto check = [&](const PlayerSaveData& d, const std::string& when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(d.totalWin_1, before.totalWin_1 + (k.lastSet ? 1 : 0));
            EXPECT_EQ(d.totalGame_1, before.totalGame_1 + (k.lastSet ? 1 : 0));
            if (k.lastSet) {
                EXPECT_FALSE(d.anyOngoingGame);
                EXPECT_GT(d.PlayerXP, before.PlayerXP);
                return;
            }
            EXPECT_TRUE(d.anyOngoingGame);
            EXPECT_EQ(d.CompletedSetCount, 7);
            for (int32_t i = 0; i < 13 * 7; ++i) EXPECT_EQ(d.SavedCompletedSet.at(static_cast<size_t>(i)), i) << i;
            EXPECT_EQ(d.ColumnsCardCount, columnsAfter);
            EXPECT_EQ(d.CardsInColumns.at(2, 0), 103);
            EXPECT_EQ(d.CardsInColumns.at(3, 0), 91);
            EXPECT_EQ(d.savedGameMoves, before.savedGameMoves + 1);
        };
        auto record = LoadRecord(app);
        ASSERT_TRUE(record);
        check(*record, "after the close");
        const int64_t gold = record->PlayerGold;
        for (int start = 1; start <= 2; ++start) {
            const std::string dump = "start" + std::to_string(start) + ".json";
            const std::string open = k.lastSet ? "" : "tap-object SavedGameContinue\nwait 1\n";
            auto run = app.Run("wait 2\n" + open + Dump(app, dump) + "pause\nquit\n");
            ASSERT_EQ(run.exitCode, 0) << run.output;
            auto again = LoadRecord(app);
            ASSERT_TRUE(again);
            check(*again, "start " + std::to_string(start));
            // Nothing is paid twice: only the level's prize (at the first start), when the win
            // raised the level.
            EXPECT_EQ(again->PlayerGold, gold + (record->playerLevelUp ? 1 : 0));
            const nlohmann::json shown = app.ReadJson(dump);
            if (!k.lastSet) {
                EXPECT_EQ(shown["scene"], 2);
                const nlohmann::json game = GameOf(shown);
                ASSERT_TRUE(game.is_object());
                EXPECT_EQ(game["completedSets"], 7);
                EXPECT_EQ(game["moves"], before.savedGameMoves + 1);
            }
            const std::string log = app.ReadText(app.DataDir() / "logs" / "debug.log");
            EXPECT_FALSE(Contains(log, "cannot be continued") || Contains(log, "damaged")) << log;
        }
        for (const auto& entry : std::filesystem::directory_iterator(app.DataDir()))
            EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos) << entry.path();
    }
}

// A record that holds a completed set whole in its column, as a close during that set's flight
// left it in earlier versions: the start takes the set to the pile from the record's table
// before the scene is built, and the game continues with it completed; a last set is a win,
// counted once and shown, with no game to continue. Nothing is set aside.
TEST(AppEarned, ASavedGameWithASetLeftInItsColumnCountsTheSetAtTheStart) {
    for (const bool lastSet : {false, true}) {
        SCOPED_TRACE(lastSet ? "the last set" : "a set not the last");
        AppRunner app;
        const PlayerSaveData before = testing::PrepareRecord(app, [&](PlayerSaveData& d) {
            d = testing::IdentityDeckGame(testing::LastMoveRecord(d), lastSet ? 7 : 6, 104);
            d.PrivacyPolicyDecided = true;
            testing::PutColumn(d, 0, testing::Descending(lastSet ? 103 : 90, lastSet ? 91 : 78));
            if (lastSet) return;
            testing::PutColumn(d, 2, testing::Descending(103, 92));
            testing::PutColumn(d, 3, {91});
        });
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            const std::string open = lastSet ? "" : "tap-object SavedGameContinue\nwait 2\n";
            auto run = app.Run("wait 3\n" + open + Dump(app, "d.json") + "pause\nquit\n");
            ASSERT_EQ(run.exitCode, 0) << run.output;
            bool winPanel = false;
            const nlohmann::json shown = app.ReadJson("d.json");
            for (const auto& o : shown["objects"])
                if (o["name"] == "WinPanel" && o["active"] == true) winPanel = true;
            EXPECT_EQ(winPanel, lastSet && start == 1) << "the win is shown at the first start only";
            auto d = LoadRecord(app);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->anyOngoingGame, !lastSet);
            EXPECT_EQ(d->totalWin_1, before.totalWin_1 + (lastSet ? 1 : 0));
            EXPECT_EQ(d->totalGame_1, before.totalGame_1 + (lastSet ? 1 : 0));
            if (!lastSet) {
                EXPECT_EQ(d->CompletedSetCount, 7);
                EXPECT_EQ(d->ColumnsCardCount, (std::vector<int32_t>{0, 0, 12, 1, 0, 0, 0, 0, 0, 0}));
                EXPECT_EQ(GameOf(shown)["completedSets"], 7);
            }
            const std::string log = app.ReadText(app.DataDir() / "logs" / "debug.log");
            EXPECT_FALSE(Contains(log, "cannot be continued")) << log;
        }
        for (const auto& entry : std::filesystem::directory_iterator(app.DataDir()))
            EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos) << entry.path();
    }
}

// Taps on the face-up card at the end of each column, as script lines.
std::string TapEveryColumnsTop(const nlohmann::json& dump) {
    struct Top {
        int order = -1;
        double x = 0, y = 0;
    };
    std::vector<Top> tops(10);
    for (const auto& o : dump["objects"]) {
        if (!o["rect"].is_array()) continue;
        for (const auto& c : o["components"]) {
            if (c.value("type", "") != "Card" || c.value("face", "") != "up") continue;
            const int column = c.value("column", -1), order = c.value("order", -1);
            if (column < 0 || column >= 10 || order < tops[static_cast<size_t>(column)].order) continue;
            const auto& r = o["rect"];
            tops[static_cast<size_t>(column)] = {order, r[0].get<double>() + r[2].get<double>() / 2,
                                                 r[1].get<double>() + r[3].get<double>() / 2};
        }
    }
    std::string taps;
    for (const Top& t : tops)
        if (t.order >= 0) taps += "tap " + std::to_string(static_cast<int>(t.x)) + " " + std::to_string(static_cast<int>(t.y)) + "\nwait 0.6\n";
    return taps;
}

// A game played on and killed 2.5 s after its last move continues at the next start with the
// moves made.
TEST(AppEarned, AGameKilledSoonAfterAMoveContinuesWithTheMove) {
    AppRunner app;
    ASSERT_EQ(testing::DealSpiderAndQuit(app).exitCode, 0);
    const PlayerSaveData before = *LoadRecord(app);
    const std::string resume = "wait 2\ntap-object SavedGameContinue\nwait 0.5\n";
    ASSERT_EQ(app.Run(resume + Dump(app, "t.json") + "kill\n").exitCode, 0);
    const std::string taps = TapEveryColumnsTop(app.ReadJson("t.json"));
    ASSERT_FALSE(taps.empty());
    auto played = app.Run(resume + taps + "wait 2.5\nkill\n");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->anyOngoingGame);
    EXPECT_GT(after->savedGameMoves, before.savedGameMoves);
    EXPECT_NE(after->CardsInColumns, before.CardsInColumns);
    auto next = app.Run(resume + Dump(app, "n.json") + "kill\n");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    const nlohmann::json continued = app.ReadJson("n.json");
    EXPECT_EQ(continued["scene"], 2);
    bool shown = false;
    for (const auto& o : continued["objects"])
        for (const auto& c : o["components"])
            if (c.value("type", "") == "MainGameController") {
                EXPECT_EQ(c.value("moves", -1), after->savedGameMoves);
                shown = true;
            }
    EXPECT_TRUE(shown);
}

// A power-up bought with gold costs its gold only when its effect lands: a kill before that
// leaves the gold, a kill after it finds both the gold paid and the table changed.
TEST(AppEarned, APowerUpBoughtWithGoldIsNeverPaidButUndelivered) {
    AppRunner app;
    ASSERT_EQ(testing::DealSpiderAndQuit(app).exitCode, 0);
    PlayerSaveData before = *LoadRecord(app);
    before.PlayerGold = 5;
    ASSERT_TRUE(testing::WriteRecord(app, before));
    ASSERT_GT(before.ColumnsClosedCardCount.at(3), 0);
    const std::string open = "wait 1.5\ntap-object SavedGameContinue\nwait 0.5\ntap-object PreviewButton\nwait 0.4\n"
                             "tap-object OnPowerUpPurchased\nwait 0.3\n";
    auto bought = app.Run(open + "kill\n");
    ASSERT_EQ(bought.exitCode, 0) << bought.output;
    EXPECT_EQ(LoadRecord(app)->PlayerGold, 5) << "not yet used: not yet paid";
    EXPECT_EQ(LoadRecord(app)->ColumnsClosedCardCount.at(3), before.ColumnsClosedCardCount.at(3));

    auto look = app.Run(open + Dump(app, "t.json") + "kill\n");
    ASSERT_EQ(look.exitCode, 0) << look.output;
    double x = 0, y = 0;
    const nlohmann::json table = app.ReadJson("t.json");
    for (auto& o : table["objects"]) {
        const std::string path = o["path"].get<std::string>();
        if (o["active"] == true && !o["rect"].is_null() && path.rfind("ColumnContainer/Column3/", 0) == 0) {
            x = o["rect"][0].get<double>() + o["rect"][2].get<double>() / 2;
            y = o["rect"][1].get<double>() + o["rect"][3].get<double>() / 2;
        }
    }
    ASSERT_GT(x, 0);
    auto used = app.Run(open + "tap " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) +
                        "\nwait 0.5\nkill\n");
    ASSERT_EQ(used.exitCode, 0) << used.output;
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->PlayerGold, 4);
    EXPECT_EQ(after->ColumnsClosedCardCount.at(3), 0);
}

// Spiderette after its fourth and last deal: the stock position stands past the deck, the
// game continues with no deal left.
TEST(AppContinue, ASpideretteGameAfterItsLastDealContinuesWithNoDealsLeft) {
    AppRunner app;
    testing::PrepareRecord(app, [](PlayerSaveData& d) {
        d = testing::IdentityDeckGame(d, 0, 56);
        d.savedGameMode = 1;
        d.SavedDeck.resize(52);
        std::vector<std::vector<int32_t>> piles(7);
        for (int32_t id = 0; id < 52; ++id) piles[static_cast<size_t>(id % 7)].push_back(id);
        for (int32_t c = 0; c < 7; ++c) testing::PutColumn(d, c, piles[static_cast<size_t>(c)]);
    });
    for (int start = 0; start < 2; ++start) {
        auto run = app.Run("wait 2\ntap-object SavedGameContinue\nwait 0.5\ndump " + app.Path("d.json").string() + "\npause\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json dump = app.ReadJson("d.json");
        EXPECT_EQ(dump["scene"], 2) << app.ReadText(app.DataDir() / "logs" / "debug.log");
        EXPECT_FALSE(Contains(app.ReadText(app.DataDir() / "logs" / "debug.log"), "cannot be continued")) << app.ReadText(app.DataDir() / "logs" / "debug.log");
        bool corner = false;
        for (const auto& o : dump["objects"])
            for (const auto& c : o["components"])
                if (c.contains("dealsLeft")) {
                    EXPECT_EQ(c["dealsLeft"], 0);
                    EXPECT_EQ(c["dealsDone"], 4);
                    corner = true;
                }
        EXPECT_TRUE(corner);
        auto r = LoadRecord(app);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->anyOngoingGame) << "start " << start;
        EXPECT_EQ(r->InPileIndex, 56);
    }
    EXPECT_FALSE(std::filesystem::exists(app.DataDir() / "ss.dat.bad"));
}

}  // namespace
}  // namespace spider
