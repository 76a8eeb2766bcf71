// The saved game's table check on records that hold any value.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "app/prepared_game.h"
#include "game/SavedGameCheck.h"

namespace spider {
namespace {

// A whole Spider table: cards 0..53 dealt, six to columns 0-3 and five to the rest.
PlayerSaveData WholeTable() {
    // Ids run on from one column to the next: columns 0-3 take 0-5, 6-11, 12-17 and 18-23, column
    // 4 starts at 24 and column 9 ends with 53, the last card before stock position 54.
    PlayerSaveData d = testing::IdentityDeckGame(PlayerSaveData(), 0, 54);
    int32_t next = 0;
    for (int c = 0; c < 10; ++c) {
        std::vector<int32_t> ids;
        for (int k = 0; k < (c < 4 ? 6 : 5); ++k) ids.push_back(next++);
        testing::PutColumn(d, c, ids);
    }
    return d;
}

TEST(SavedGameCheck, AStockPositionOffADealIsRefusedWithoutOverflow) {
    std::string why;
    // The untouched table has to pass first, otherwise the refusals below could come from some
    // other fault in it.
    ASSERT_TRUE(SavedGameIsWhole(WholeTable(), why)) << why;
    // The two lowest values overflow int32_t if the opening 54 is subtracted from them: min() + 53
    // - 54 is one below min(). 53 and 55 are the neighbours of the opening position, 63 is one
    // short of the first deal and 105 one past the end of the deck.
    for (int32_t position : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 53, -1, 0, 53,
                             55, 63, 105, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(position);
        PlayerSaveData d = WholeTable();
        d.InPileIndex = position;
        EXPECT_FALSE(SavedGameIsWhole(d, why));
        EXPECT_EQ(why, "the stock position is not a deal");
    }
}

TEST(SavedGameCheck, EveryDealBoundaryOfSpideretteCanBeContinuedTheLastOnePastTheDeck) {
    // Seven columns of the whole deck; the stock position only says how many rows were dealt.
    PlayerSaveData d = testing::IdentityDeckGame(PlayerSaveData(), 0, 0);
    d.savedGameMode = 1;
    d.SavedDeck.resize(52);
    int32_t next = 0;
    for (int c = 0; c < 7; ++c) {
        std::vector<int32_t> ids;
        // Three columns of eight and four of seven make 24 + 28 = 52, so no card is left for the
        // stock.
        for (int k = 0; k < (c < 3 ? 8 : 7); ++k) ids.push_back(next++);
        testing::PutColumn(d, c, ids);
    }
    std::string why;
    // The position grows by a full row even for the short last deal: 28 + 4 * 7 = 56, although the
    // deck ends at 52.
    d.InPileIndex = 56;
    EXPECT_TRUE(SavedGameIsWhole(d, why)) << why;
    // 52 is the end of the deck but not on a row boundary (52 - 28 = 24, no multiple of 7). 63 is
    // on a boundary, but one row after the last deal.
    for (int32_t position : {52, 63}) {
        SCOPED_TRACE(position);
        d.InPileIndex = position;
        EXPECT_FALSE(SavedGameIsWhole(d, why));
    }
}

// A table of either mode with the stock at `position`: the cards before it dealt round the
// columns, the rest in the stock.
PlayerSaveData TableAt(int32_t mode, int32_t position) {
    const int32_t deck = mode == 0 ? 104 : 52, columns = mode == 0 ? 10 : 7;
    PlayerSaveData d = testing::IdentityDeckGame(PlayerSaveData(), 0, position);
    d.savedGameMode = mode;
    d.SavedDeck.resize(static_cast<size_t>(deck));
    std::vector<std::vector<int32_t>> piles(static_cast<size_t>(columns));
    // Past the end of the deck only the cards that exist are dealt, so Spiderette at 56 lays ids 0
    // to 51. Dealing round the columns puts card 10 of Spider on column 0 again.
    for (int32_t id = 0; id < std::min(position, deck); ++id) piles[static_cast<size_t>(id % columns)].push_back(id);
    for (int32_t c = 0; c < columns; ++c) testing::PutColumn(d, c, piles[static_cast<size_t>(c)]);
    return d;
}

// Every stock position the deals leave, from the opening deal to after the last, continues;
// the positions between deals and past the last are refused.
TEST(SavedGameCheck, EveryDealOfBothModesFromFirstToLastCanBeContinued) {
    struct Case {
        int32_t mode, position;
        bool whole;
    };
    // Valid positions are 54 + 10 * k up to 104 for Spider and 28 + 7 * k up to 56 for Spiderette.
    // 44 and 21 are on that step but a row before the opening deal, 114 and 63 a row after the
    // last one; the other refused positions fall between two deals.
    const Case cases[] = {
        {0, 54, true},  {0, 64, true},  {0, 74, true},  {0, 84, true},  {0, 94, true},  {0, 104, true},
        {0, 44, false}, {0, 59, false}, {0, 103, false}, {0, 114, false},
        {1, 28, true},  {1, 35, true},  {1, 42, true},  {1, 49, true},  {1, 56, true},
        {1, 21, false}, {1, 30, false}, {1, 52, false}, {1, 63, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mode == 0 ? "Spider at " : "Spiderette at ") + std::to_string(c.position));
        std::string why;
        EXPECT_EQ(SavedGameIsWhole(TableAt(c.mode, c.position), why), c.whole) << why;
        if (!c.whole) {
            EXPECT_EQ(why, "the stock position is not a deal");
        }
    }
}

TEST(SavedGameCheck, UndoRecordsThatFitNoTableOfTheModeAreDropped) {
    auto group = [](std::vector<int32_t> ids) { return std::make_shared<std::vector<int32_t>>(std::move(ids)); };
    struct Case {
        const char* name;
        int32_t mode;
        Move move;
        bool kept;
    };
    // The limits follow the mode: column 9 is valid in Spider, while Spiderette ends at column 6
    // and card 51. One bad id is enough to drop a record, as {51, 52} shows, and a missing card
    // list and an empty one are both refused for a card move.
    const Case cases[] = {
        {"a card move", 0, Move{MoveType::Card, 2, 9, group({40, 41}), true}, true},
        {"a deal", 1, Move{MoveType::Distribution, 0, 0, nullptr, false}, true},
        {"a set", 0, Move{MoveType::CompletedSet, 9, 0, nullptr, false}, true},
        {"to column 9 in Spiderette", 1, Move{MoveType::Card, 2, 9, group({4}), false}, false},
        {"from column -1", 0, Move{MoveType::Card, -1, 3, group({4}), false}, false},
        {"onto its own column", 0, Move{MoveType::Card, 3, 3, group({4}), false}, false},
        {"no cards", 0, Move{MoveType::Card, 1, 3, nullptr, false}, false},
        {"an empty card list", 0, Move{MoveType::Card, 1, 3, group({}), false}, false},
        {"card 52 in Spiderette", 1, Move{MoveType::Card, 1, 3, group({51, 52}), false}, false},
        {"a negative card", 0, Move{MoveType::Card, 1, 3, group({-1}), false}, false},
        {"a set of column 7 in Spiderette", 1, Move{MoveType::CompletedSet, 7, 0, nullptr, false}, false},
        {"an unknown kind", 0, Move{static_cast<MoveType>(7), 0, 1, group({1}), false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSaveData d;
        d.savedGameMode = c.mode;
        const Move good{MoveType::Distribution, 0, 0, nullptr, false};
        // The record under test sits between two good ones, so a drop must leave exactly those two
        // and a kept record leaves all three.
        d.savedMoveList = {good, c.move, good};
        const auto lines = DropUndoRecordsThatDoNotFit(d);
        EXPECT_EQ(d.savedMoveList.size(), c.kept ? 3u : 2u);
        EXPECT_EQ(lines.empty(), c.kept);
        if (!c.kept) {
            // Records are numbered from 0, so the middle one is 1. The space after the number
            // keeps the text from matching 10 or 11.
            EXPECT_NE(lines.front().find("Undo record 1 "), std::string::npos) << lines.front();
        }
    }
}

}  // namespace
}  // namespace spider
