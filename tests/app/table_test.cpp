// The dealt table, through the real executable.
#include <gtest/gtest.h>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LoadRecord;

TEST(AppTable, FreshSpiderDealsTheFixedOneSuitDeck) {
    AppRunner app;
    auto run = testing::DealSpiderAndQuit(app);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->anyOngoingGame);
    EXPECT_EQ(d->InPileIndex, 54);
    // 54 cards over ten columns make five each with four left over, so the first four columns hold
    // six. Each closed count is one lower than its column's count, which leaves one open card per
    // column.
    const std::vector<int32_t> counts{6, 6, 6, 6, 5, 5, 5, 5, 5, 5}, closed{5, 5, 5, 5, 4, 4, 4, 4, 4, 4};
    EXPECT_EQ(d->ColumnsCardCount, counts);
    EXPECT_EQ(d->ColumnsClosedCardCount, closed);
    // The deal order is the fixed first deck: card ids 0..53 go round the columns.
    for (int i = 0; i < 54; ++i) EXPECT_EQ(d->CardsInColumns.at(i % 10, i / 10), i);
    // These are not the ids checked above: the table holds id 23 at column 3, row 2, while
    // SavedDeck[23] is 52. The two numberings must not be compared directly.
    EXPECT_EQ(d->SavedDeck[0], 0);
    EXPECT_EQ(d->SavedDeck[23], 52);
    EXPECT_NE(app.ReadText(app.DataDir() / "logs" / "analytics.jsonl").find("game_start"), std::string::npos);
}

TEST(AppTable, SpideretteDealsItsTriangle) {
    AppRunner app;
    auto run = app.Run("wait 1.2\n" + testing::kTakeDailyPrize + "tap-object PlaySpiderette\nwait 3\npause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->SavedDeck.size(), 52u);
    // 1 + 2 + ... + 7 = 28 cards are dealt, which leaves 24 of the 52 in the stock.
    EXPECT_EQ(d->InPileIndex, 28);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(d->ColumnsCardCount[static_cast<size_t>(c)], c + 1);
        EXPECT_EQ(d->ColumnsClosedCardCount[static_cast<size_t>(c)], c);
    }
    // The count list is longer than the seven columns in play, and the first unused entry has to
    // stay 0.
    EXPECT_EQ(d->ColumnsCardCount[7], 0);
}

TEST(AppTable, EveryCardAndTheStockStayInViewOnEachScreen) {
    const char* screens[] = {"--size 1920x1080", "--size 2400x1080 --safe-area 80,0,2240,1080", "--size 2048x1536"};
    for (const char* screen : screens) {
        for (const char* play : {"PlaySpider", "PlaySpiderette"}) {
            AppRunner app;
            auto run = app.Run("wait 1.2\n" + testing::kTakeDailyPrize + "tap-object " + play + "\nwait 3\ndump " +
                                   app.Path("t.json").string() + "\nquit\n",
                               screen);
            ASSERT_EQ(run.exitCode, 0) << run.output;
            auto dump = app.ReadJson("t.json");
            int w = 0, h = 0;
            // Reads the size and ignores what follows, so on the second screen the limits are the
            // full 2400x1080 and not the safe area.
            std::sscanf(screen, "--size %dx%d", &w, &h);
            int cards = 0, stock = 0;
            for (auto& o : dump["objects"]) {
                // Objects without a rect must be skipped before the indexing below, and inactive
                // ones aren't shown at all.
                if (!o["active"].get<bool>() || o["rect"].is_null()) continue;
                // A card has a parenthesis in its name and sits under a column. rfind with
                // position 0 matches at the start of the path and nowhere else, so it works as a
                // prefix test.
                bool isCard = o["name"].get<std::string>().find('(') != std::string::npos &&
                              o["path"].get<std::string>().rfind("ColumnContainer", 0) == 0;
                bool isStock = o["path"].get<std::string>().rfind("Corner/CornerCard", 0) == 0;
                if (!isCard && !isStock) continue;
                auto r = o["rect"];
                SCOPED_TRACE(std::string(screen) + " " + play + " " + o["path"].get<std::string>());
                // One pixel of slack on every side allows for rounding.
                EXPECT_GE(r[0].get<double>(), -1);
                EXPECT_GE(r[1].get<double>(), -1);
                EXPECT_LE(r[0].get<double>() + r[2].get<double>(), w + 1);
                EXPECT_LE(r[1].get<double>() + r[3].get<double>(), h + 1);
                (isCard ? cards : stock)++;
            }
            // Guards the filter as well: if names or paths changed, no object would match and the
            // bounds checks would pass unseen. The std::string makes this compare text and not
            // pointers.
            EXPECT_EQ(cards, std::string(play) == "PlaySpider" ? 54 : 28);
            EXPECT_GT(stock, 0);
        }
    }
}

TEST(AppTable, ContinuedGameKeepsItsRecordAndADamagedOneOpensTheMenu) {
    AppRunner app;
    ASSERT_EQ(app.Run("wait 1.2\n" + testing::kTakeDailyPrize + "tap-object PlaySpider\nwait 3\npause\nkill\n").exitCode, 0);
    auto before = LoadRecord(app);
    ASSERT_TRUE(before);
    auto run = app.Run("wait 1.5\ndump " + app.Path("c.json").string() + "\npause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(app.ReadJson("c.json")["scene"], 2);
    // The same game, only its clock went on.
    auto again = LoadRecord(app);
    ASSERT_TRUE(again);
    // Has to come before the next line, which overwrites the later time.
    EXPECT_GT(again->savedGameTime, before->savedGameTime);
    again->savedGameTime = before->savedGameTime;
    again->lastTimeEntered = before->lastTimeEntered;
    // With the two time fields levelled, comparing the encoded bytes covers everything the save
    // format stores, including fields added to it later.
    EXPECT_EQ(EncodePlayerSaveData(*again), EncodePlayerSaveData(*before));

    // Loaded anew because the copy above has had its times changed.
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    // In the fresh deal checked by the first test this puts id 2 where id 3 was. The column counts
    // stay the same, so the damage shows in the card ids and not in the totals.
    d->CardsInColumns.at(3, 0) = d->CardsInColumns.at(2, 0);  // one card in two places
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic((app.DataDir() / "ss.dat").string(), EncodePlayerSaveData(*d), error));
    auto damaged = app.Run("wait 1.5\ndump " + app.Path("m.json").string() + "\nquit\n");
    ASSERT_EQ(damaged.exitCode, 0) << damaged.output;
    EXPECT_EQ(app.ReadJson("m.json")["scene"], 1);
    auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    // The flag must be cleared in the file too, or the next start would try the same broken game
    // again.
    EXPECT_FALSE(after->anyOngoingGame);
}

}  // namespace
}  // namespace spider
