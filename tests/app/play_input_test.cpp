// Moves through the real executable: a drag and a tap on the fixed first deal each make one
// move, counted, scored and recorded for undo in the save file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LoadRecord;

struct TopCard {
    int value = 0;
    int order = -1;
    int x = 0;  // centre on screen, window pixels
    int y = 0;
};

struct LegalMove {
    int from = -1;
    int to = -1;
    TopCard card;
    TopCard target;
};

// Starts a Spider game from the menu, dumps the dealt table and leaves the game in progress;
// returns a move of one column's top card onto another's, read from the dump.
std::optional<LegalMove> StartAndFindMove(const AppRunner& app) {
    auto run = app.Run("wait 1.2\n" + testing::kTakeDailyPrize + "tap-object PlaySpider\nwait 3\ndump " + app.Path("t.json").string() +
                       "\npause\nkill\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    auto dump = app.ReadJson("t.json");
    if (dump.is_discarded()) return std::nullopt;
    std::map<int, TopCard> tops;
    for (const auto& o : dump["objects"]) {
        if (!o["rect"].is_array()) continue;
        for (const auto& c : o["components"]) {
            if (c.value("type", "") != "Card" || c.value("face", "") != "up") continue;
            TopCard t;
            t.value = c["value"].get<int>();
            t.order = c["order"].get<int>();
            const auto& r = o["rect"];
            t.x = static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2);
            t.y = static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2);
            TopCard& slot = tops[c["column"].get<int>()];
            if (t.order > slot.order) slot = t;
        }
    }
    for (const auto& [from, card] : tops)
        for (const auto& [to, target] : tops)
            if (from != to && target.value == card.value + 1) return LegalMove{from, to, card, target};
    return std::nullopt;
}

// Asserts inside: callers wrap it in ASSERT_NO_FATAL_FAILURE.
void ExpectOneMove(const AppRunner& app, const std::string& gesture) {
    auto before = LoadRecord(app);
    ASSERT_TRUE(before);
    ASSERT_TRUE(before->anyOngoingGame);
    auto run = app.Run("wait 2.5\ntap-object SavedGameContinue\n" + gesture + "wait 1\npause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->anyOngoingGame);
    EXPECT_EQ(after->savedGameMoves, before->savedGameMoves + 1);
    EXPECT_EQ(after->savedGameScore, std::max(before->savedGameScore - 1, 0));
    ASSERT_EQ(after->savedMoveList.size(), before->savedMoveList.size() + 1);
    EXPECT_EQ(after->savedMoveList.back()._moveType, MoveType::Card);
}

TEST(AppPlayInput, ADragMakesOneMove) {
    AppRunner app;
    auto move = StartAndFindMove(app);
    ASSERT_TRUE(move) << "no legal move on the first deal";
    ASSERT_NO_FATAL_FAILURE(ExpectOneMove(app, "drag " + std::to_string(move->card.x) + " " + std::to_string(move->card.y) + " " +
                           std::to_string(move->target.x) + " " + std::to_string(move->target.y + 40) + " 0.4\n"));
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->savedMoveList.back()._baseColumn, move->from);
    EXPECT_EQ(d->savedMoveList.back()._targetColumn, move->to);
}

TEST(AppPlayInput, ATapMakesOneMove) {
    AppRunner app;
    auto move = StartAndFindMove(app);
    ASSERT_TRUE(move) << "no legal move on the first deal";
    ASSERT_NO_FATAL_FAILURE(ExpectOneMove(app, "tap " + std::to_string(move->card.x) + " " + std::to_string(move->card.y) + "\n"));
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->savedMoveList.back()._baseColumn, move->from);
}

}  // namespace
}  // namespace spider
