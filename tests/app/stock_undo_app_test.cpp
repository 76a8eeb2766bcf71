// Row deals through the real executable: taps on the stock, the saved stock position and
// the undo history in the save file, and a continued game's stock.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LoadRecord;

// Starts a game of the given mode and returns a tap on its stock, found in a dump of the
// dealt table; the game is left in progress in the record.
std::string StartAndFindStock(const AppRunner& app, const std::string& play) {
    auto run = app.Run("wait 1.2\n" + testing::kTakeDailyPrize + "tap-object " + play + "\nwait 3\ndump " + app.Path("t.json").string() +
                       "\npause\nkill\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    auto dump = app.ReadJson("t.json");
    if (dump.is_discarded()) return {};
    for (const auto& o : dump["objects"]) {
        if (o["path"] != "Corner/CornerCard/Back" || !o["rect"].is_array()) continue;
        const auto& r = o["rect"];
        const int x = static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2);
        const int y = static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2);
        return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    return {};
}

std::string Repeat(const std::string& tap, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += tap + "wait 0.8\n";
    return out;
}

int CardsOnTable(const PlayerSaveData& d) {
    return std::accumulate(d.ColumnsCardCount.begin(), d.ColumnsCardCount.end(), 0);
}

TEST(AppStock, FiveDealsEmptyTheSpiderStockAndASixthTapDoesNothing) {
    AppRunner app;
    const std::string tap = StartAndFindStock(app, "PlaySpider");
    ASSERT_FALSE(tap.empty());
    auto run = app.Run("wait 2.5\ntap-object SavedGameContinue\n" + Repeat(tap, 6) + "pause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->anyOngoingGame);
    EXPECT_EQ(d->InPileIndex, 104);
    EXPECT_EQ(CardsOnTable(*d), 104);
    ASSERT_EQ(d->savedMoveList.size(), 5u);
    for (const Move& m : d->savedMoveList) EXPECT_EQ(m._moveType, MoveType::Distribution);
    EXPECT_EQ(d->savedGameMoves, 0);  // a deal is no move
}

TEST(AppStock, ContinuedSpideretteKeepsItsStockAndDealsTheShortLastRow) {
    AppRunner app;
    const std::string tap = StartAndFindStock(app, "PlaySpiderette");
    ASSERT_FALSE(tap.empty());
    auto first = app.Run("wait 2.5\ntap-object SavedGameContinue\n" + Repeat(tap, 2) + "pause\nkill\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->InPileIndex, 42);
    EXPECT_EQ(CardsOnTable(*d), 42);

    // Started again, the game continues with two deals left: 7 cards, then the last 3.
    const std::vector<int32_t> before = d->ColumnsCardCount;
    auto second = app.Run("wait 2.5\ntap-object SavedGameContinue\n" + Repeat(tap, 3) + "pause\nquit\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->InPileIndex, 56);
    EXPECT_EQ(CardsOnTable(*d), 52);
    for (size_t c = 0; c < 7; ++c) EXPECT_EQ(d->ColumnsCardCount[c], before[c] + (c < 3 ? 2 : 1)) << c;
    EXPECT_EQ(d->savedMoveList.size(), 4u);
}

}  // namespace
}  // namespace spider
