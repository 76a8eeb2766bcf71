// The table value into the player record's game fields and back: columns, completed sets
// and the stock position, with every damaged entry refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/PlayerSaveData.h"
#include "game/TableRecord.h"
#include "game/rules/Changes.h"
#include "rules/table_notation.h"

namespace spider {
namespace {

using testing::TableFrom;

// ---- The record's columns ----

TEST(TableRecord, ColumnsGoIntoTheRecordAndComeBackAsTheyWere) {
    PlayerSaveData d;
    d.CardsInColumns.at(2, 5) = 77;  // an entry past the column's cards keeps what it held
    // Ids follow the order of the notation: KS is 0, AD is 1, and the third column holds 2 to 5.
    // Cards in brackets are face down.
    const rules::Table t = TableFrom("KS | AD | (3C) (4C) 5H 4S");
    for (int32_t c = 0; c < 3; ++c) ASSERT_TRUE(WriteColumn(t.columns[static_cast<size_t>(c)], c, d));
    EXPECT_EQ(d.ColumnsCardCount[2], 4);
    EXPECT_EQ(d.ColumnsClosedCardCount[2], 2);
    EXPECT_EQ(d.CardsInColumns.at(2, 5), 77);
    std::string why;
    // The deck size bounds the ids that are accepted, so with 104 they may run from 0 to 103.
    const auto column = ReadColumn(d, 2, 104, why);
    ASSERT_TRUE(column) << why;
    EXPECT_EQ(column->ids, (std::vector<int32_t>{2, 3, 4, 5}));
    EXPECT_EQ(column->faceDown, 2);
    EXPECT_FALSE(WriteColumn(t.columns[0], 10, d));
    EXPECT_FALSE(WriteColumn(t.columns[0], -1, d));
}

TEST(TableRecord, ARecordsColumnThatDoesNotFitTheDeckIsRefused) {
    struct Case {
        const char* name;
        void (*damage)(PlayerSaveData&);
        int32_t column;
    };
    // Each case starts from a good column holding ids 4 and 9 and spoils one thing. The numbers
    // sit just past a limit: three face down among two cards, or id 52 in a deck whose last id is
    // 51. The first case leaves the record alone and asks for a column that is not there.
    const Case cases[] = {
        {"NoSuchColumn", [](PlayerSaveData&) {}, 10},
        {"NegativeCount", [](PlayerSaveData& d) { d.ColumnsCardCount[0] = -1; }, 0},
        {"CountPastTheGrid", [](PlayerSaveData& d) { d.ColumnsCardCount[0] = 105; }, 0},
        {"MoreFaceDownThanCards", [](PlayerSaveData& d) { d.ColumnsClosedCardCount[0] = 3; }, 0},
        {"IdOutsideTheDeck", [](PlayerSaveData& d) { d.CardsInColumns.at(0, 1) = 52; }, 0},
        {"SameCardTwice", [](PlayerSaveData& d) { d.CardsInColumns.at(0, 1) = d.CardsInColumns.at(0, 0); }, 0},
        {"GridOfTheWrongShape", [](PlayerSaveData& d) { d.CardsInColumns.values.resize(5); }, 0},
        {"ShortCountList", [](PlayerSaveData& d) { d.ColumnsCardCount.resize(0); }, 0},
    };
    for (const Case& c : cases) {
        PlayerSaveData d;
        d.ColumnsCardCount[0] = 2;
        d.CardsInColumns.at(0, 0) = 4;
        d.CardsInColumns.at(0, 1) = 9;
        std::string why;
        // The record has to read well first, otherwise the refusal below could come from the setup
        // and not from the damage.
        ASSERT_TRUE(ReadColumn(d, 0, 52, why)) << why;
        c.damage(d);
        EXPECT_FALSE(ReadColumn(d, c.column, 52, why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(TableRecord, CompletedSetsGoIntoTheRecordAceFirstAndComeBackAsFarAsItHoldsThem) {
    rules::Table t = TableFrom("KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S AS | KH QH JH 10H 9H 8H 7H 6H 5H 4H 3H 2H AH");
    // The right-hand column is completed first, so the order in the record follows the order of
    // completion and not that of the columns or ids.
    ASSERT_TRUE(rules::CompleteSet(t, 1));
    ASSERT_TRUE(rules::CompleteSet(t, 0));
    PlayerSaveData d;
    // Two sets fill entries 0 to 25, so 26 is the first one the write must leave alone.
    d.SavedCompletedSet[26] = 77;
    WriteCompletedSets(t, d);
    // The hearts (ids 13..25) came first, ace first; the spades (ids 0..12) after them.
    for (int32_t i = 0; i < 13; ++i) {
        EXPECT_EQ(d.SavedCompletedSet[static_cast<size_t>(i)], 25 - i);
        EXPECT_EQ(d.SavedCompletedSet[static_cast<size_t>(13 + i)], 12 - i);
    }
    EXPECT_EQ(d.SavedCompletedSet[26], 77);
    // Two sets give 2 * 13 = 26 ids and a negative count gives none. Nine sets would be 117 ids,
    // but the result stops at 104.
    const std::pair<int32_t, size_t> counts[] = {{2, 26}, {0, 0}, {-1, 0}, {9, 104}};
    for (auto [count, ids] : counts) {
        d.CompletedSetCount = count;
        EXPECT_EQ(CompletedSetIds(d).size(), ids) << count;
    }
    d.CompletedSetCount = 1;
    d.SavedCompletedSet.resize(5);  // a damaged list gives what it holds
    EXPECT_EQ(CompletedSetIds(d), (std::vector<int32_t>{25, 24, 23, 22, 21}));
}

TEST(TableRecord, TheStockPositionIsTheNextCardToDeal) {
    // The columns take ids 0 to 2 and the stock 3 to 8, so the position equals the id of the
    // stock's front card. One deal puts a card on each of the three columns and moves it from 3 to
    // 6.
    rules::Table t = TableFrom("5S | 4H | 3D", "9S 8S 7S 6H 5H 4H");
    EXPECT_EQ(StockPosition(t), 3);
    ASSERT_EQ(rules::Deal(t, false), rules::DealResult::Dealt);
    EXPECT_EQ(StockPosition(t), 6);
    EXPECT_EQ(t.stock.front().id, 6);
}

}  // namespace
}  // namespace spider
