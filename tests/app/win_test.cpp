// Winning a game, through the real executable: a saved game with seven sets complete and
// the last set one move from done is continued and the move is made.
#include <gtest/gtest.h>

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
    // The set flies to the pile (13 cards, 0.06 s apart), then the spider drops in.
    auto run = app.Run(std::string("wait 1.5\n") + drag + "wait 1.3\ndump " + app.Path("s.json").string() +
                       "\nwait 1.7\npause\nquit\n");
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
    // "first_deck_win" names a parameter but carries no value: the send rule drops it.
    EXPECT_EQ(events.find("first_deck_win"), std::string::npos);
}

}  // namespace
}  // namespace spider
