// The game in progress as one value: what each change does to the table, the undo history
// and the moves, and what it reports for the scene to show. No scene and no engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/Game.h"
#include "rules/table_notation.h"

namespace spider {
namespace {

using testing::ColumnsText;
using testing::TableFrom;

// Only the table is set and the rest of the game keeps its defaults, so a test that depends on the
// score or on sets already completed sets them itself.
rules::Game GameOn(const std::string& columns, const std::string& stock = "") {
    rules::Game game;
    game.table = TableFrom(columns, stock);
    return game;
}

// Twelve cards of one suit, king down to two: an AS placed on the end makes the full thirteen.
const char* const kSpadesToTwo = "KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S";

TEST(GameRules, AMoveIsCountedRecordedAndTakesTheSetItCompletes) {
    rules::Game game = GameOn(std::string("(4H) ") + kSpadesToTwo + " | AS | 9D");
    // The arguments are source column, index in it, target column: the AS of column 1 goes onto
    // the 2S of column 0.
    const rules::Change change = rules::PlayMove(game, 1, 0, 0);
    ASSERT_TRUE(change.done);
    EXPECT_EQ(game.moves, 1);
    ASSERT_EQ(change.sets.size(), 1u);
    EXPECT_EQ(change.sets[0].column, 0);
    EXPECT_TRUE(change.sets[0].turned);
    // The step is the sum of both parts: -1 for the move and 100 for the set give 99.
    EXPECT_EQ(change.scoreStep, rules::kMoveScore + rules::kSetScore);
    EXPECT_EQ(ColumnsText(game.table), "4H | - | 9D");
    ASSERT_EQ(game.table.completed.size(), 1u);
    // One call leaves two records in the order things happened, so an undo working from the back
    // meets the set before the move.
    ASSERT_EQ(game.history.size(), 2u);
    EXPECT_EQ(game.history[0]._moveType, MoveType::Card);
    EXPECT_EQ(game.history[1]._moveType, MoveType::CompletedSet);
    // The table as the move left it, before the set went: the record keeps it in its columns.
    ASSERT_TRUE(change.beforeSets);
    // The face-down 4H, the twelve spades and the ace make 14.
    EXPECT_EQ(change.beforeSets->columns[0].size(), 14u);

    // Refused moves change nothing.
    const rules::Game before = game;
    // In turn: 9D does not fit on 4H, a column is no target for its own card, and there is no
    // column 7.
    EXPECT_FALSE(rules::PlayMove(game, 2, 0, 0).done);
    EXPECT_FALSE(rules::PlayMove(game, 2, 0, 2).done);
    EXPECT_FALSE(rules::PlayMove(game, 7, 0, 1).done);
    EXPECT_EQ(game.table, before.table);
    EXPECT_EQ(game.history.size(), before.history.size());
    EXPECT_EQ(game.moves, before.moves);
}

TEST(GameRules, OneUndoTakesASetBackWithTheChangeThatMadeIt) {
    rules::Game game = GameOn(std::string("(4H) ") + kSpadesToTwo + " | AS | 9D");
    ASSERT_TRUE(rules::PlayMove(game, 1, 0, 0).done);
    const rules::Change undo = rules::UndoLast(game);
    ASSERT_TRUE(undo.done);
    ASSERT_EQ(undo.undone.size(), 2u);
    EXPECT_EQ(undo.undone[0]._moveType, MoveType::CompletedSet);
    EXPECT_EQ(undo.undone[1]._moveType, MoveType::Card);
    // The two parts do not cancel out: the set's 100 is taken back, but the move's cost is charged
    // again, which makes -101.
    EXPECT_EQ(undo.scoreStep, -rules::kSetScore + rules::kMoveScore);
    EXPECT_EQ(game.moves, 2);  // an undo counts as a move
    EXPECT_TRUE(game.history.empty());
    EXPECT_TRUE(game.table.completed.empty());
    EXPECT_EQ(ColumnsText(game.table), std::string("(4H) ") + kSpadesToTwo + " | AS | 9D");
    EXPECT_FALSE(rules::UndoLast(game).done);
}

TEST(GameRules, RecordsThatNoLongerFitAreDroppedAndUndoGoesOnBelowThem) {
    rules::Game game = GameOn("5S | 6H | -", "9S 8S 7S");
    ASSERT_TRUE(rules::DealRow(game, true).done);
    // Two records that cannot be undone go on top of the deal's: one names column 99, the other
    // has real columns but an empty card group.
    game.history.push_back(Move{MoveType::Card, 99, 1, std::make_shared<std::vector<int32_t>>(1, 0), false});
    game.history.push_back(Move{MoveType::Card, 0, 1, std::make_shared<std::vector<int32_t>>(), false});
    const rules::Change undo = rules::UndoLast(game);
    ASSERT_TRUE(undo.done);
    // A single call gets past both bad records and still takes back the deal beneath them.
    EXPECT_EQ(undo.dropped.size(), 2u);
    ASSERT_EQ(undo.undone.size(), 1u);
    EXPECT_EQ(undo.undone[0]._moveType, MoveType::Distribution);
    EXPECT_EQ(game.table.dealsDone, 0);
    EXPECT_EQ(ColumnsText(game.table), "5S | 6H | -");
}

TEST(GameRules, ADealIsRecordedButNotCountedAndRefusedWhileTheRuleHolds) {
    // Three cards for three columns: each column could be given one before a deal.
    rules::Game game = GameOn("5S 4S | 6H | -", "9S 8S 7S");
    const rules::Change refused = rules::DealRow(game, false);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.deal, rules::DealResult::EmptyColumn);
    const rules::Change dealt = rules::DealRow(game, true);
    ASSERT_TRUE(dealt.done);
    EXPECT_EQ(game.moves, 0);
    EXPECT_EQ(dealt.scoreStep, 0);
    ASSERT_EQ(game.history.size(), 1u);
    EXPECT_EQ(game.history[0]._moveType, MoveType::Distribution);
    // The stock held one row of three, so even with empty columns allowed nothing is left to deal.
    EXPECT_EQ(rules::DealRow(game, true).deal, rules::DealResult::NoRowLeft);
}

TEST(GameRules, APowerUpLeavesNoUndoAndIsNoMove) {
    for (const bool swap : {true, false}) {
        SCOPED_TRACE(swap ? "swap" : "open column");
        rules::Game game = GameOn("(2S) 9S 8S | 10H | 4H");
        // 9S 8S go onto 10H, which leaves "2S | 10H 9S 8S | 4H"; the swap below then exchanges 10H
        // and 4H.
        ASSERT_TRUE(rules::PlayMove(game, 0, 1, 1).done);
        ASSERT_EQ(game.history.size(), 1u);
        const rules::Change change = swap ? rules::Swap(game, 1, 0, 2, 0) : rules::Open(game, 0);
        // The move turned the 2S already: nothing is left for the open column to turn.
        if (!swap) {
            // A refused power-up keeps the history; only one that took effect empties it.
            EXPECT_FALSE(change.done);
            EXPECT_EQ(game.history.size(), 1u);
            // With two face-down cards the move turns just the 3S, so the 2S is still there for
            // the open column to turn.
            game = GameOn("(2S) (3S) 9S | 10H | 4H");
            ASSERT_TRUE(rules::PlayMove(game, 0, 2, 1).done);
            ASSERT_TRUE(rules::Open(game, 0).done);
        } else {
            ASSERT_TRUE(change.done);
            EXPECT_EQ(ColumnsText(game.table), "2S | 4H 9S 8S | 10H");
        }
        EXPECT_TRUE(game.history.empty());
        EXPECT_EQ(game.moves, 1);
    }
}

TEST(GameRules, TheGamesLastSetIsNotRecordedAndAutoCompleteTakesTheLastCards) {
    rules::Game game = GameOn(std::string(kSpadesToTwo) + " | AS");
    // Seven empty piles are enough here, as the count is what makes the next set the eighth.
    game.table.completed.resize(7);
    ASSERT_TRUE(rules::PlayMove(game, 1, 0, 0).done);
    EXPECT_EQ(game.table.completed.size(), 8u);
    ASSERT_EQ(game.history.size(), 1u);  // the move, not the winning set

    // All thirteen spades are on the table but in no single run, and the king is face down; the
    // finish gathers them all the same.
    rules::Game last = GameOn("(KS) 5S 4S | QS JS 10S 9S 8S 7S 6S | AS 3S 2S");
    last.table.completed.resize(6);
    EXPECT_FALSE(rules::FinishLastSet(last, 8).done);  // two sets to go
    last.table.completed.resize(7);
    const rules::Change finished = rules::FinishLastSet(last, 8);
    ASSERT_TRUE(finished.done);
    // Only the set scores: finishing this way has no move's cost.
    EXPECT_EQ(finished.scoreStep, rules::kSetScore);
    EXPECT_EQ(ColumnsText(last.table), "- | - | -");
    ASSERT_EQ(last.table.completed.back().size(), 13u);
    // The gathered pile lies king first and ace last, whatever columns the cards came from.
    EXPECT_EQ(last.table.completed.back().front().value, 13);
    EXPECT_EQ(last.table.completed.back().back().value, 1);
}

// The floor applies after each step, not to the sum. From 0 the move stays at 0 and the set makes
// 100, where adding the net 99 would give 99. The undo then goes from 100 to 0 and stays there.
TEST(GameRules, TheScoreTakesEachStepInTurnAndNeverFallsBelowZero) {
    struct Case {
        int32_t before;
        int32_t afterMove;  // the move costs 1, then its set adds 100
        int32_t afterUndo;  // the set's 100 goes, then the undo costs 1
    };
    for (const Case c : {Case{1000, 1099, 998}, Case{0, 100, 0}, Case{50, 149, 48}}) {
        SCOPED_TRACE(c.before);
        rules::Game game = GameOn(std::string("(4H) ") + kSpadesToTwo + " | AS | 9D");
        game.score = c.before;
        ASSERT_TRUE(rules::PlayMove(game, 1, 0, 0).done);
        EXPECT_EQ(game.score, c.afterMove);
        ASSERT_TRUE(rules::UndoLast(game).done);
        EXPECT_EQ(game.score, c.afterUndo);
    }
    EXPECT_EQ(rules::AddScore(0, rules::kMoveScore), 0);
    // The top is held as well: a plain int32_t addition would overflow here, which is undefined in
    // C++.
    EXPECT_EQ(rules::AddScore(INT32_MAX, rules::kSetScore), INT32_MAX);
}

}  // namespace
}  // namespace spider
