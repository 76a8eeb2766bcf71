/*
 * Pins the default values of the player record, its all-zero form, the reset of its stored game
 * and the shape check on that storage. A fresh record and a reset one must both pass the shape
 * check, while a zeroed one must not. Field lists and filled samples come from shared test
 * helpers, so the zero test covers whatever fields the helper lists.
 */
#include "foundation/PlayerSaveData.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/record_text.h"

namespace spider {
namespace {

TEST(PlayerSaveDataTest, FreshRecordHasTheConstructionValues) {
    // The constructor stamps the current time, so the clock is read on both sides and the stamp
    // must fall between, ends included.
    const DateTime before = Clock::Now();
    const PlayerSaveData d;
    const DateTime after = Clock::Now();
    EXPECT_EQ(d.UltimateVersion, 7);
    EXPECT_EQ(d.PlayerName, "Player2804");
    EXPECT_EQ(d.PlayerGold, 3);
    EXPECT_EQ(d.PlayerLevel, 1);
    EXPECT_TRUE(d.FirstEnter);
    EXPECT_TRUE(d.SendNotification);
    EXPECT_TRUE(d.IsSoundOpen);
    EXPECT_TRUE(d.EmptyColumnDistribute);
    EXPECT_EQ(d.CardBackground, 0);
    EXPECT_EQ(d.InPileIndex, 54);
    EXPECT_TRUE(d.Tasks.empty());
    EXPECT_TRUE(d.savedMoveList.empty());
    EXPECT_GE(d.lastTimeEntered.ticks, before.ticks);
    EXPECT_LE(d.lastTimeEntered.ticks, after.ticks);
    EXPECT_TRUE(d.GameStorageIsWellFormed());
}

template <typename T>
bool IsZero(const T& v) {
    // Strings and containers count as zero only when empty, so a vector filled with zeros fails.
    // Other types are compared with their value-initialised form.
    if constexpr (requires { v.empty(); })
        return v.empty();
    else
        return v == T{};
}

TEST(PlayerSaveDataTest, ZeroedRecordHoldsZeroEverywhere) {
    const PlayerSaveData z = PlayerSaveData::Zeroed();
    // Each listed member is a variant of member pointers, and the visitor applies whichever type
    // it holds. The entry time gets its own check below.
    for (const test::RecordField& f : test::RecordFields())
        std::visit([&](auto m) { EXPECT_TRUE(IsZero(z.*m)) << f.name; }, f.member);
    EXPECT_EQ(z.lastTimeEntered, DateTime{});
    EXPECT_FALSE(z.GameStorageIsWellFormed());
}

TEST(PlayerSaveDataTest, ResetGivesFreshEmptyGameStorage) {
    PlayerSaveData d = test::SampleRecord(30);
    // Gives the grid a wrong size first, so the reset has to restore the shape as well as clear
    // the values.
    d.CardsInColumns = IntGrid(3, 3);
    d.ResetGameInProgressStorage();
    EXPECT_EQ(d.SavedDeck, std::vector<int32_t>(104, 0));
    EXPECT_EQ(d.InPileIndex, 54);
    EXPECT_EQ(d.CardsInColumns, IntGrid(10, 104));
    EXPECT_EQ(d.ColumnsCardCount, std::vector<int32_t>(10, 0));
    EXPECT_EQ(d.ColumnsClosedCardCount, std::vector<int32_t>(10, 0));
    EXPECT_EQ(d.SavedCompletedSet, std::vector<int32_t>(104, 0));
    EXPECT_TRUE(d.savedMoveList.empty());
    EXPECT_TRUE(d.GameStorageIsWellFormed());
    // The rest of the record stays.
    EXPECT_EQ(d.PlayerGold, -42);
    // Both this count and the gold of -42 come from the sample record and must survive the reset.
    EXPECT_EQ(d.Tasks.size(), 3u);
}

TEST(PlayerSaveDataTest, GameStorageShapesAreChecked) {
    struct Case {
        const char* name;
        std::function<void(PlayerSaveData&)> change;
        bool wellFormed;
    };
    // Each case spoils one thing in a fresh record. Decks of 104 and 52 cards pass, but the
    // completed pile must keep 104 places. The turned grid has the same product, 10 × 104 = 1040,
    // so a check on the total alone would miss it; the short grid keeps its dimensions but holds
    // one value too few.
    const Case cases[] = {
        {"fresh", [](PlayerSaveData&) {}, true},
        {"a Spiderette deck", [](PlayerSaveData& d) { d.SavedDeck.resize(52); }, true},
        {"a deck of 103", [](PlayerSaveData& d) { d.SavedDeck.resize(103); }, false},
        {"no deck", [](PlayerSaveData& d) { d.SavedDeck.clear(); }, false},
        {"grid of 7 columns", [](PlayerSaveData& d) { d.CardsInColumns = IntGrid(7, 104); }, false},
        {"grid turned over", [](PlayerSaveData& d) { d.CardsInColumns = IntGrid(104, 10); }, false},
        {"grid short of values", [](PlayerSaveData& d) { d.CardsInColumns.values.pop_back(); }, false},
        {"9 column counts", [](PlayerSaveData& d) { d.ColumnsCardCount.resize(9); }, false},
        {"11 closed counts", [](PlayerSaveData& d) { d.ColumnsClosedCardCount.resize(11); }, false},
        {"completed pile of 52", [](PlayerSaveData& d) { d.SavedCompletedSet.resize(52); }, false},
    };
    for (const Case& c : cases) {
        PlayerSaveData d;
        c.change(d);
        EXPECT_EQ(d.GameStorageIsWellFormed(), c.wellFormed) << c.name;
    }
}

}  // namespace
}  // namespace spider
