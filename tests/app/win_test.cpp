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
    // After the win: the clock stands, the table buttons are gone, the win panel offers its
    // two buttons, and its quit goes to the menu without giving the won game up.
    auto run = app.Run(std::string("wait 1.5\ntap-object SavedGameContinue\n") + drag + "wait 3\ndump " +
                       app.Path("w1.json").string() + "\nwait 2\ndump " + app.Path("w2.json").string() +
                       "\npause\ntap-object OnGameEndQuitPressed\nwait 0.5\ndump " + app.Path("q.json").string() +
                       "\nquit\n");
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

}  // namespace
}  // namespace spider
