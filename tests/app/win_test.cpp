// Winning a game, through the real executable: a saved game with seven sets complete and
// the last set one move from done is continued and the move is made.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "app/prepared_game.h"
#include "support/app_runner.h"
#include "support/last_move_game.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LastMoveRecord;
using testing::LoadRecord;
using testing::WriteRecord;

TEST(AppWin, CompletingTheLastSetWinsTheGame) {
    AppRunner app;
    ASSERT_EQ(app.Run("wait 1.2\npause\nquit\n").exitCode, 0);
    auto fresh = LoadRecord(app);
    ASSERT_TRUE(fresh);
    const PlayerSaveData before = LastMoveRecord(*fresh);
    ASSERT_TRUE(WriteRecord(app, before));

    const std::string drag = testing::WinningDrag(app);
    ASSERT_FALSE(drag.empty()) << "the prepared cards are not on screen";
    // The set flies to the pile (13 cards, 0.06 s apart) and the spider drops in. After the
    // win: the clock stands, the table buttons are gone, the win panel offers its two
    // buttons, and its quit goes to the menu without giving the won game up.
    auto run = app.Run(std::string("wait 1.5\ntap-object SavedGameContinue\n") + drag + "wait 1.3\ndump " +
                       app.Path("s.json").string() + "\nwait 1.7\ndump " + app.Path("w1.json").string() +
                       "\nwait 2\ndump " + app.Path("w2.json").string() +
                       "\npause\ntap-object OnGameEndQuitPressed\nwait 0.5\ndump " + app.Path("q.json").string() +
                       "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    bool spider = false;
    const auto shown = app.ReadJson("s.json")["objects"];
    for (const auto& o : shown) spider = spider || (o["name"] == "SpiderComplete" && o["active"].get<bool>());
    EXPECT_TRUE(spider) << "no spider for the completed set";
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->anyOngoingGame);
    EXPECT_EQ(d->PlayerXP, before.PlayerXP + 5);
    EXPECT_EQ(d->totalWin_1, before.totalWin_1 + 1);
    EXPECT_EQ(d->totalGame_1, before.totalGame_1 + 1);
    EXPECT_EQ(d->minMove_1, 101);
    EXPECT_EQ(d->maxMove_1, 101);
    EXPECT_GT(d->minTime_1, 200.0f);
    EXPECT_EQ(d->minTime_1, d->maxTime_1);
    EXPECT_EQ(d->totalWin_1_S1, before.totalWin_1_S1);
    EXPECT_EQ(d->totalGame_1_S1, before.totalGame_1_S1);
    const std::string events = app.ReadText(app.DataDir() / "logs" / "analytics.jsonl");
    EXPECT_NE(events.find("game_win"), std::string::npos);
    EXPECT_EQ(events.find("game_lose"), std::string::npos);
    EXPECT_EQ(events.find("game_leave"), std::string::npos);
    auto seen = [](const nlohmann::json& view, const std::string& name) {
        for (const auto& o : view["objects"])
            if (o["name"] == name && o["active"].get<bool>()) return true;
        return false;
    };
    auto clock = [](const nlohmann::json& view) {
        for (const auto& o : view["objects"])
            for (const auto& c : o["components"])
                if (c.value("type", "") == "UIElementController") return c.value("GameTime", -1.0);
        return -1.0;
    };
    const auto w1 = app.ReadJson("w1.json"), w2 = app.ReadJson("w2.json");
    EXPECT_TRUE(seen(w1, "WinPanel"));
    EXPECT_TRUE(seen(w1, "OnGameEndQuitPressed"));
    EXPECT_FALSE(seen(w1, "UndoButton"));
    EXPECT_FALSE(seen(w1, "HintButton"));
    EXPECT_GT(clock(w1), 200.0);
    EXPECT_DOUBLE_EQ(clock(w1), clock(w2));
    EXPECT_EQ(app.ReadJson("q.json")["scene"], 1);
    // "first_deck_win" names a parameter but carries no value: the send rule drops it.
    EXPECT_EQ(events.find("first_deck_win"), std::string::npos);
}

// Wins from records at the top of what their numbers hold: nothing wraps to a negative
// value, nothing counts for ever.
TEST(AppWin, AWinAtTheTopOfEveryCountKeepsSaneValues) {
    constexpr int32_t max32 = std::numeric_limits<int32_t>::max();
    constexpr int64_t max64 = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* name;
        int32_t level;
        int64_t xp;
        int32_t wantLevel;
    };
    const Case cases[] = {
        {"top experience", 3, max64, 4},
        {"top level", max32, 0, max32},
        {"top of both", max32, max64, max32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRunner app;
        PlayerSaveData before = LastMoveRecord(PlayerSaveData());
        before.PlayerLevel = c.level;
        before.PlayerXP = c.xp;
        before.totalWin_1 = max32;
        before.totalGame_1 = max32;
        before.savedGameMoves = max32;
        before.savedGameScore = max32 - 50;
        ASSERT_TRUE(WriteRecord(app, before));
        const std::string drag = testing::WinningDrag(app);
        ASSERT_FALSE(drag.empty()) << "the prepared cards are not on screen";
        auto run = app.Run(std::string("wait 1.5\ntap-object SavedGameContinue\n") + drag + "wait 3\npause\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto d = LoadRecord(app);
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->anyOngoingGame);
        EXPECT_EQ(d->PlayerLevel, c.wantLevel);
        EXPECT_EQ(d->PlayerXP, c.xp == max64 ? max64 : c.xp + 5);
        EXPECT_GE(d->fillAmount, 0.0f);
        EXPECT_LE(d->fillAmount, 1.0f);
        EXPECT_EQ(d->totalWin_1, max32);
        EXPECT_EQ(d->totalGame_1, max32);
        EXPECT_EQ(d->maxMove_1, max32);
        EXPECT_GE(d->BestScore_1, 0);
    }
}

}  // namespace
}  // namespace spider
