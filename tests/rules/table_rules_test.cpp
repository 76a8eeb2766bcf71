// The rules on plain tables written as strings: runs, placement, sets, the empty-column
// rule, deals, hints and their order, tap-to-move's choice, every change and its undo, the
// two power-ups. No scene, no engine, no record: this program links the rules alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/Changes.h"
#include "game/rules/Rules.h"
#include "rules/table_notation.h"

namespace spider {
namespace {

using testing::ColumnsText;
using testing::HintsText;
using testing::TableFrom;

const rules::Pile& Column0(const rules::Table& t) { return t.columns.at(0); }

// ---- Runs and sets ----

struct RunCase {
    const char* column;
    int32_t movableRun;  // cards in the column's movable run
    bool wholeIsRun;     // the whole column, face-down cards included, is one run
    int32_t setStart;    // where a completed set begins, -1 for none
};

TEST(TableRules, MovableRunsAndCompletedSets) {
    const RunCase cases[] = {
        {"-", 0, true, -1},
        {"5S", 1, true, -1},
        {"5S 4S 3S", 3, true, -1},
        {"(6S) 5S 4S", 2, true, -1},   // a face-down card never joins the run
        {"6S 5H 4H", 2, false, -1},    // the suit breaks it
        {"5S 3S", 1, false, -1},       // so does a gap
        {"4S 5S", 1, false, -1},       // and a rising step
        {"6S 6S", 1, false, -1},
        {"KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S AS", 13, true, 0},
        {"(9D) 4H KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S AS", 13, false, 2},
        {"KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S", 12, true, -1},
        {"KS QS JS 10S 9S 8S 7H 6S 5S 4S 3S 2S AS", 6, false, -1},
    };
    for (const RunCase& c : cases) {
        const rules::Table t = TableFrom(c.column);
        SCOPED_TRACE(c.column);
        EXPECT_EQ(rules::MovableRunLength(Column0(t)), c.movableRun);
        EXPECT_EQ(rules::IsRun(Column0(t)), c.wholeIsRun);
        EXPECT_EQ(rules::CompletedSetStart(Column0(t)), c.setStart);
    }
}

TEST(TableRules, ARunGoesOntoACardOneHigherOfAnySuitOrIntoAnEmptyColumn) {
    struct Case {
        const char* head;
        const char* target;
        bool fits;
    };
    const Case cases[] = {
        {"5H", "6S", true}, {"5H", "6H", true}, {"5H", "7S", false}, {"5H", "5S", false}, {"5H", "4S", false},
        {"5H", "-", true},  {"KH", "-", true},  {"KH", "AS", false}, {"QD", "(9C) KC", true},
    };
    for (const Case& c : cases) {
        const rules::Table head = TableFrom(c.head);
        const rules::Table target = TableFrom(c.target);
        EXPECT_EQ(rules::CanPlace(Column0(head).front(), Column0(target)), c.fits) << c.head << " onto " << c.target;
    }
}

// ---- Moves and their undo ----

struct MoveCase {
    const char* before;
    int32_t from, index, to;
    const char* after;  // nullptr: refused, nothing changes
    bool turned;
};

TEST(TableRules, MovesChangeTheTableAndTheirUndoRestoresIt) {
    const MoveCase cases[] = {
        {"(2D) 7S 6S | 8H", 0, 1, 1, "2D | 8H 7S 6S", true},
        {"(2D) 7S 6S | 7H", 0, 2, 1, "(2D) 7S | 7H 6S", false},
        {"7S 6S | -", 0, 1, 1, "7S | 6S", false},           // part of a run into an empty column
        {"7S | -", 0, 0, 1, "- | 7S", false},
        {"9C 7S 6H | 8H", 0, 1, 1, nullptr, false},         // no run
        {"(7S) 6H | 8H", 0, 0, 1, nullptr, false},          // a face-down card
        {"7S 6S | 9H", 0, 1, 1, nullptr, false},            // the target is not one higher
        {"7S 6S | 8H", 0, 1, 0, nullptr, false},            // onto its own column
        {"7S 6S | 8H", 0, 2, 1, nullptr, false},            // no such card
        {"7S 6S | 8H", 0, 0, 2, nullptr, false},            // no such column
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.before);
        rules::Table t = TableFrom(c.before);
        const rules::Table start = t;
        const auto move = rules::MoveRun(t, c.from, c.index, c.to);
        if (!c.after) {
            EXPECT_FALSE(move);
            EXPECT_EQ(t, start);
            continue;
        }
        ASSERT_TRUE(move);
        EXPECT_EQ(ColumnsText(t), c.after);
        EXPECT_EQ(move->_moveType, MoveType::Card);
        EXPECT_EQ(move->_isLastCardOpened, c.turned);
        ASSERT_TRUE(move->_cardGroup);
        EXPECT_EQ(move->_cardGroup->front(), start.columns[static_cast<size_t>(c.from)][static_cast<size_t>(c.index)].id);
        EXPECT_TRUE(rules::Undo(t, *move));
        EXPECT_EQ(t, start);
    }
}

TEST(TableRules, AMoveWhoseCardsHaveLeftItsTargetIsNotTakenBack) {
    rules::Table t = TableFrom("7S 6S | 8H | 7D");
    const auto move = rules::MoveRun(t, 0, 1, 2);  // 6S onto 7D
    ASSERT_TRUE(move);
    ASSERT_TRUE(rules::MoveRun(t, 2, 1, 0));        // and back onto 7S
    const rules::Table now = t;
    EXPECT_NE(rules::CheckUndo(t, *move), "");
    EXPECT_FALSE(rules::Undo(t, *move));
    EXPECT_EQ(t, now);
}

// ---- Completed sets and their undo ----

TEST(TableRules, ACompletedSetLeavesItsColumnAndItsUndoBringsItBack) {
    struct Case {
        const char* before;
        const char* after;  // nullptr: no set
        bool turned;
    };
    const Case cases[] = {
        {"(5D) KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S AS | 4H", "5D | 4H", true},
        {"9H KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S AS | 4H", "9H | 4H", false},
        {"KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S AS | 4H", "- | 4H", false},
        {"KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S | AS", nullptr, false},
        {"KH QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S AS | 4H", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        rules::Table t = TableFrom(c.before);
        const rules::Table start = t;
        const auto set = rules::CompleteSet(t, 0);
        if (!c.after) {
            EXPECT_FALSE(set);
            EXPECT_EQ(t, start);
            continue;
        }
        ASSERT_TRUE(set);
        EXPECT_EQ(ColumnsText(t), c.after);
        ASSERT_EQ(t.completed.size(), 1u);
        EXPECT_EQ(testing::CardText(t.completed[0].front()), "KS");
        EXPECT_EQ(set->_moveType, MoveType::CompletedSet);
        EXPECT_EQ(set->_baseColumn, 0);
        EXPECT_EQ(set->_isLastCardOpened, c.turned);
        EXPECT_TRUE(rules::Undo(t, *set));
        EXPECT_EQ(t, start);
    }
    rules::Table none = TableFrom("5S | 4H");
    EXPECT_FALSE(rules::Undo(none, Move{MoveType::CompletedSet, 0, 0, nullptr, false}));
}

// ---- The empty-column rule and deals ----

TEST(TableRules, TheEmptyColumnRuleRefusesADealOnlyWhileEveryColumnCouldBeFilled) {
    struct Case {
        const char* columns;
        bool refuses;
    };
    const Case cases[] = {
        {"5S | 4H | 3D", false},         // no empty column
        {"5S 4S 3S | - | -", true},      // three cards, three columns
        {"5S 4S | - | -", false},        // two cards cannot fill three columns
        {"(9C) (8C) 5S | 4H | -", true}, // face-down cards count
        {"- | - | -", false},
    };
    for (const Case& c : cases) EXPECT_EQ(rules::EmptyColumnRuleRefuses(TableFrom(c.columns)), c.refuses) << c.columns;
}

TEST(TableRules, ADealPutsOneCardFaceUpOnEachColumnUnlessTheRuleRefuses) {
    rules::Table t = TableFrom("5S | 4H | 3D", "9S 8S 7S 6H 5H 4H");
    ASSERT_EQ(t.dealsLeft, 2);
    EXPECT_EQ(rules::Deal(t, false), rules::DealResult::Dealt);
    EXPECT_EQ(ColumnsText(t), "5S 9S | 4H 8S | 3D 7S");
    EXPECT_EQ(t.dealsDone, 1);
    EXPECT_EQ(t.dealsLeft, 1);
    EXPECT_EQ(t.stock.size(), 3u);

    rules::Table empty = TableFrom("5S 4S 3S | - | -", "9S 8S 7S");
    const rules::Table start = empty;
    EXPECT_EQ(rules::Deal(empty, false), rules::DealResult::EmptyColumn);
    EXPECT_EQ(empty, start);
    // The player may allow deals onto empty columns.
    EXPECT_EQ(rules::Deal(empty, true), rules::DealResult::Dealt);
    EXPECT_EQ(ColumnsText(empty), "5S 4S 3S 9S | 8S | 7S");
    EXPECT_EQ(rules::Deal(empty, true), rules::DealResult::NoRowLeft);
}

TEST(TableRules, SpiderettesLastDealGivesThreeCards) {
    EXPECT_EQ(rules::RowSize(GameMode::Spiderette, 7, 0), 7);
    EXPECT_EQ(rules::RowSize(GameMode::Spiderette, 7, 2), 7);
    EXPECT_EQ(rules::RowSize(GameMode::Spiderette, 7, 3), 3);
    EXPECT_EQ(rules::RowSize(GameMode::Spider, 10, 4), 10);
    // 7 + 7 + 7 + 3 cards: four deals.
    std::string stock;
    for (int i = 0; i < 24; ++i) stock += "5S ";
    rules::Table t = TableFrom("KH | KH | KH | KH | KH | KH | KH", stock, GameMode::Spiderette);
    EXPECT_EQ(t.dealsLeft, 4);
    for (int deal = 0; deal < 4; ++deal) ASSERT_EQ(rules::Deal(t, false), rules::DealResult::Dealt) << deal;
    EXPECT_EQ(ColumnsText(t), "KH 5S 5S 5S 5S | KH 5S 5S 5S 5S | KH 5S 5S 5S 5S | KH 5S 5S 5S | KH 5S 5S 5S | "
                              "KH 5S 5S 5S | KH 5S 5S 5S");
    EXPECT_EQ(rules::Deal(t, false), rules::DealResult::NoRowLeft);
    // The last row's undo takes back three cards.
    ASSERT_TRUE(rules::Undo(t, Move{MoveType::Distribution, 0, 0, nullptr, false}));
    EXPECT_EQ(t.stock.size(), 3u);
    EXPECT_EQ(t.dealsLeft, 1);
}

TEST(TableRules, ADealsUndoTakesTheRowBackFaceDownOnlyWhileItLiesOnTop) {
    const Move deal{MoveType::Distribution, 0, 0, nullptr, false};
    rules::Table t = TableFrom("5S | 9H | 3D", "4H 8S 2C");
    const rules::Table start = t;
    ASSERT_EQ(rules::Deal(t, false), rules::DealResult::Dealt);
    EXPECT_TRUE(rules::Undo(t, deal));
    EXPECT_EQ(t, start);
    EXPECT_EQ(ColumnsText(t), "5S | 9H | 3D");
    EXPECT_FALSE(t.stock.front().faceUp);

    // A run moved onto the dealt 8S covers it: the row cannot come back whole.
    rules::Table covered = TableFrom("5S | 9H | 3D | 7D", "4H 8S 2C 6D");
    ASSERT_EQ(rules::Deal(covered, false), rules::DealResult::Dealt);
    ASSERT_TRUE(rules::MoveRun(covered, 3, 0, 1));
    ASSERT_EQ(ColumnsText(covered), "5S 4H | 9H 8S 7D 6D | 3D 2C | -");
    const rules::Table now = covered;
    EXPECT_NE(rules::CheckUndo(covered, deal), "");
    EXPECT_FALSE(rules::Undo(covered, deal));
    EXPECT_EQ(covered, now);
    // Nothing dealt, nothing to take back.
    rules::Table fresh = TableFrom("5S | 9H");
    EXPECT_FALSE(rules::Undo(fresh, deal));
}

// ---- Hints ----

struct HintCase {
    const char* columns;
    const char* hints;  // in search order
    int32_t emptyColumn;
};

TEST(TableRules, TheHintSearchFindsEveryLegalMoveInSearchOrder) {
    const HintCase cases[] = {
        // The run's head first, targets in column order; only a whole run goes into an empty
        // column; the 6S finds no 7.
        {"(2D) 7S 6S | 8H | - | 9D", "7S>1,2 8H>2,3 9D>2", 2},
        {"5S 4S | -", "5S>1", 1},
        {"5S | 6H | 6D | 7C", "5S>1,2 6H>3 6D>3", -1},
        {"KS | KH", "", -1},
        {"- | -", "", 0},
        // Any card of the run that fits goes, each card with all its targets.
        {"9S 8S 7S | 9H | 8D", "8S>1 7S>2 8D>1", -1},
    };
    for (const HintCase& c : cases) {
        const rules::Table t = TableFrom(c.columns);
        EXPECT_EQ(HintsText(t, rules::FindHints(t)), c.hints) << c.columns;
        EXPECT_EQ(rules::FirstEmptyColumn(t), c.emptyColumn) << c.columns;
    }
}

TEST(TableRules, TheHintCountHasOneMoreWhileTheStockCanDeal) {
    rules::Table t = TableFrom("5S | 6H | 6D | 7C", "AS AS AS AS");
    EXPECT_EQ(rules::HintCount(t, rules::FindHints(t)), 5);
    t = TableFrom("5S | 6H | 6D | 7C");
    EXPECT_EQ(rules::HintCount(t, rules::FindHints(t)), 4);
    t = TableFrom("KS | KH", "AS AS");
    EXPECT_EQ(rules::HintCount(t, rules::FindHints(t)), 1);
}

TEST(TableRules, TapToMoveChoosesTheSameSuitThenTheLongestRunThenTheFirst) {
    struct Case {
        const char* name;
        const char* columns;  // the tapped card's suit is that of column 0's top card
        std::vector<int32_t> targets;
        int32_t chosen;
    };
    const Case cases[] = {
        {"SameSuitBeatsLength", "5C | 9H 8H 7H 6H | 6C", {1, 2}, 2},
        {"LongerRunWins", "5C | 6H | 7D 6D", {1, 2}, 2},
        {"TieGoesToTheFirstListed", "5C | 7H 6H | 7D 6D", {1, 2}, 1},
        {"ListOrderDecidesTies", "5C | 7H 6H | 7D 6D", {2, 1}, 2},
        {"LongerOfTwoSameSuit", "5C | 6C | 7C 6C", {1, 2}, 2},
        {"SameSuitHoldsAgainstALongerRunAfterIt", "5C | 6C | 8H 7H 6H", {1, 2}, 1},
        {"SameSuitMetLateStillWins", "5C | 8H 7H 6H | 6D | 6C", {1, 2, 3}, 3},
        {"OnlyEmptyColumnsTakeTheFirst", "9S | - | -", {1, 2}, 1},
        {"ACardBeatsAnEmptyColumn", "5C | - | 6H", {1, 2}, 2},
        {"TargetsOffTheTableAreSkipped", "5C | 6H", {-1, 99, 1}, 1},
        {"NoColumnOfTheTable", "5C | 6H", {-1, 99}, -1},
        {"NoTargets", "5C | 6H", {}, -1},
    };
    for (const Case& c : cases) {
        const rules::Table t = TableFrom(c.columns);
        EXPECT_EQ(rules::ChooseTarget(t, Column0(t).back().suit, c.targets), c.chosen) << c.name;
    }
}

struct OrderCase {
    const char* name;
    const char* columns;
    bool oneSuit;
    const char* order;  // the hints in display order
};

TEST(TableRules, HintsAreShownBestJoinAndUncoveringMovesFirst) {
    // In search order: p0 9D>5, p1 5C>6 (uncovers), p2 2H>7, p3 7H>8 (uncovers, and joins the
    // hearts 9H 8H), p4 4D>1,9, then the moves of columns 5 to 9.
    const char* table = "9D | (AS) 5C | 2H | (AS) 7H | 4D | 10S | 6D | 3S | 9H 8H | 5S";
    const OrderCase cases[] = {
        {"TwoSuitsBestJoinFirst", table, false, "7H>8 5C>6 9D>5 2H>7 4D>1,9 6D>3 3S>4 9H>5 8H>0 5S>6"},
        {"OneSuitUncoveringFirst", table, true, "5C>6 7H>8 9D>5 2H>7 4D>1,9 6D>3 3S>4 9H>5 8H>0 5S>6"},
        // Nothing joins or uncovers: the search order, the best join standing at position 0.
        {"SearchOrderOtherwise", "5C | 6H | 9D | 10S", false, "5C>1 9D>3"},
        // The best join of a hint's targets moves to the front of its list.
        {"SecondTargetJoins", "6H | 7S | 7H", false, "6H>2,1"},
        // The higher head wins; on a tie the longer run.
        {"HigherHeadWins", "5H | 6H | 8H 7H 6H", false, "5H>2,1"},
        // 5H onto 8H 7H 6H ties the 6H's join onto 8H 7H, and its run is longer than that of
        // the 5H's first target.
        {"LongerRunOnATie", "6H | 5H | 8H 7H | 6S | 8H 7H 6H", false, "5H>4,3,0 6H>2 6S>2 6H>2"},
    };
    for (const OrderCase& c : cases) {
        const rules::Table t = TableFrom(c.columns);
        std::vector<rules::Hint> hints = rules::FindHints(t);
        const std::vector<int32_t> order = rules::SortHints(t, hints, c.oneSuit);
        EXPECT_EQ(HintsText(t, hints, order), c.order) << c.name;
        EXPECT_EQ(order.size(), hints.size()) << c.name;
    }
    rules::Table none = TableFrom("KS | KH");
    std::vector<rules::Hint> empty;
    EXPECT_TRUE(rules::SortHints(none, empty, false).empty());
}

// ---- The power-ups ----

TEST(TableRules, ASwapExchangesTwoFaceUpCardsAndNothingElse) {
    struct Case {
        const char* before;
        int32_t columnA, indexA, columnB, indexB;
        const char* after;  // nullptr: refused
    };
    const Case cases[] = {
        {"(2S) 5H 4C 3C | 9S", 0, 1, 1, 0, "(2S) 9S 4C 3C | 5H"},
        {"8D 7D 6S 3S 2H", 0, 0, 0, 3, "3S 7D 6S 8D 2H"},
        {"8D 7D 6S 3S 2H", 0, 3, 0, 0, "3S 7D 6S 8D 2H"},
        {"8D 7D", 0, 0, 0, 1, "7D 8D"},
        {"(8D) 7D | 5S", 0, 0, 1, 0, nullptr},
        {"8D 7D | 5S", 0, 2, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        rules::Table t = TableFrom(c.before);
        const rules::Table start = t;
        EXPECT_EQ(rules::SwapCards(t, c.columnA, c.indexA, c.columnB, c.indexB), c.after != nullptr) << c.before;
        EXPECT_EQ(ColumnsText(t), c.after ? c.after : ColumnsText(start)) << c.before;
    }
}

TEST(TableRules, OpeningAColumnTurnsItsFaceDownCardsUp) {
    rules::Table t = TableFrom("(5D) (9S) (8S) 7S | (KH) 4H");
    EXPECT_FALSE(rules::AllColumnsOpen(t));
    EXPECT_EQ(rules::OpenColumn(t, 0), 3);
    EXPECT_EQ(ColumnsText(t), "5D 9S 8S 7S | (KH) 4H");
    EXPECT_EQ(rules::MovableRunLength(Column0(t)), 3);  // the turned 9S 8S continue the run
    EXPECT_EQ(rules::OpenColumn(t, 0), 0);
    EXPECT_EQ(rules::OpenColumn(t, 7), 0);
    EXPECT_EQ(rules::OpenColumn(t, 1), 1);
    EXPECT_TRUE(rules::AllColumnsOpen(t));
}

}  // namespace
}  // namespace spider
