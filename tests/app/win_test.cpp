// Winning a game, through the real executable: a saved game with seven sets complete and
// the last set one move from done is continued and the move is made.
#include <gtest/gtest.h>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "app/prepared_game.h"
#include "support/app_runner.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LoadRecord;
using testing::WriteRecord;

// Seven sets lie on the completed pile, the eighth (ids 91..103) has its king down to two
// on column 0 and its ace alone on column 1; the stock is dealt out.
PlayerSaveData LastMoveRecord(const PlayerSaveData& fresh) {
    PlayerSaveData d = testing::IdentityDeckGame(fresh, 7, 104);
    testing::PutColumn(d, 0, testing::Descending(103, 92));
    testing::PutColumn(d, 1, {91});
    d.savedGameScore = 500;
    d.savedGameMoves = 100;
    d.savedGameTime = 200;
    return d;
}

TEST(AppWin, CompletingTheLastSetWinsTheGame) {
    AppRunner app;
    ASSERT_EQ(app.Run("wait 1.2\npause\nquit\n").exitCode, 0);
    auto fresh = LoadRecord(app);
    ASSERT_TRUE(fresh);
    const PlayerSaveData before = LastMoveRecord(*fresh);
    ASSERT_TRUE(WriteRecord(app, before));

    // Where the two cards lie on screen; killed, so the record stays as prepared.
    auto look = app.Run("wait 1.5\ndump " + app.Path("t.json").string() + "\nkill\n");
    ASSERT_EQ(look.exitCode, 0) << look.output;
    auto dump = app.ReadJson("t.json");
    ASSERT_EQ(dump["scene"], 2) << look.output;
    double ax = 0, ay = 0, tx = 0, ty = 0;
    bool ace = false, two = false;
    for (auto& o : dump["objects"]) {
        if (!o["active"].get<bool>() || o["rect"].is_null()) continue;
        const std::string path = o["path"].get<std::string>();
        auto r = o["rect"];
        if (path.rfind("ColumnContainer/Column1/", 0) == 0 && o["name"] == "Spades(1)") {
            ax = r[0].get<double>() + r[2].get<double>() / 2, ay = r[1].get<double>() + 20, ace = true;
        }
        if (path.rfind("ColumnContainer/Column0/", 0) == 0 && o["name"] == "Spades(2)") {
            tx = r[0].get<double>() + r[2].get<double>() / 2, ty = r[1].get<double>() + r[3].get<double>() / 2, two = true;
        }
    }
    ASSERT_TRUE(ace && two) << "the prepared cards are not on screen";

    char drag[128];
    std::snprintf(drag, sizeof drag, "drag %.0f %.0f %.0f %.0f\n", ax, ay, tx, ty);
    auto run = app.Run(std::string("wait 1.5\ntap-object SavedGameContinue\n") + drag + "wait 3\npause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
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
