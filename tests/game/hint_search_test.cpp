// The hint search and tap-to-move on the table's components: the hint map the search leaves,
// the move a tap makes, the card put back or shaken, and hint lists the tap must survive.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/play_table.h"

namespace spider {
namespace {

using testing::CardSpec;

constexpr CardType S = CardType::Spades;
constexpr CardType C = CardType::Clubs;
constexpr CardType H = CardType::Hearts;
constexpr CardType D = CardType::Diamonds;

class HintSearchTest : public testing::PlayTable {
protected:
    // Lays one list of cards per column; returns the cards by column.
    std::vector<std::vector<Card*>> LayTable(const std::vector<std::vector<CardSpec>>& columns) {
        BuildTable(static_cast<int>(columns.size()));
        std::vector<std::vector<Card*>> cards;
        for (size_t i = 0; i < columns.size(); ++i) cards.push_back(Lay(static_cast<int>(i), columns[i]));
        Hints().SearchForHint();
        return cards;
    }
};

TEST_F(HintSearchTest, FindsRunMovesInSearchOrder) {
    // 7♠ 6♠ on a face-down card, an 8♥ on top elsewhere, an empty column, a 9♦ that takes nothing.
    auto cards = LayTable({{{D, 2, false}, {S, 7}, {S, 6}}, {{H, 8}}, {}, {{D, 9}}});
    const Card* seven = cards[0][1];
    const Card* eight = cards[1][0];
    const HintMap& hints = Hints()._hints;
    ASSERT_EQ(hints.Count(), 3);
    // Source columns ascending, the run's head first; targets in column order.
    EXPECT_EQ(hints.At(0).first, seven->Id);
    EXPECT_EQ(hints.At(0).second, (std::vector<int32_t>{1, 2}));
    // The 8♥ may go onto the 9♦ or, as a whole run, into the empty column.
    EXPECT_EQ(hints.At(1).first, eight->Id);
    EXPECT_EQ(hints.At(1).second, (std::vector<int32_t>{2, 3}));
    // The 9♦ fills only the empty column; the 6♠ finds no 7 and has no entry.
    EXPECT_EQ(hints.At(2).first, cards[3][0]->Id);
    EXPECT_EQ(hints.At(2).second, (std::vector<int32_t>{2}));
    EXPECT_EQ(hints.Find(cards[0][2]->Id), nullptr);
    EXPECT_EQ(Hints()._emptyColumn, 2);
}

TEST_F(HintSearchTest, HintCountHasOneMoreWhileTheStockCanDeal) {
    // Four pairs: 5♠ onto either 6, 6♥ and 6♦ onto the 7♣, with no empty column.
    auto cards = LayTable({{{S, 5}}, {{H, 6}}, {{D, 6}}, {{C, 7}}});
    EXPECT_EQ(Hints()._hintCount, 5);
    EditGame([](rules::Game& g) { g.table.dealsLeft = 0; });
    Hints().SearchForHint();
    EXPECT_EQ(Hints()._hintCount, 4);
}

// ---- Tap-to-move: the move a tap makes (which target wins is the rules' choice, tested on
// plain tables) ----

struct TapCase {
    const char* name;
    std::vector<std::vector<CardSpec>> table;  // column 0 holds the tapped card on top
    int tappedIndex;                           // in column 0, bottom first
    int expectedColumn;                        // -1: no move, the card shakes
};

class TapTargetTest : public HintSearchTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTargetTest, TapMovesToTheBestTarget) {
    const TapCase& c = GetParam();
    auto cards = LayTable(c.table);
    Card* tapped = cards[0][static_cast<size_t>(c.tappedIndex)];
    const size_t moving = cards[0].size() - static_cast<size_t>(c.tappedIndex);
    ASSERT_TRUE(tapped->CanIMove(*tapped));
    Hints().GetHintToMoveCard(*tapped);
    StepSeconds(0.5);
    if (c.expectedColumn < 0) {
        EXPECT_EQ(tapped->CurrentColumnID, 0);
        EXPECT_EQ(Moves(), 0);
        EXPECT_EQ(Records(), 0);
        EXPECT_TRUE(Col(0).IsAvailable);  // the shake has ended and the card is back
        EXPECT_EQ(static_cast<size_t>(Col(0).GetCardsCount()), cards[0].size());
        return;
    }
    EXPECT_EQ(tapped->CurrentColumnID, c.expectedColumn);
    EXPECT_EQ(Moves(), 1);
    ASSERT_EQ(Records(), 1);
    EXPECT_EQ(History()[0]._targetColumn, c.expectedColumn);
    EXPECT_EQ(History()[0]._cardGroup->size(), moving);
    EXPECT_EQ(static_cast<size_t>(Col(0).GetCardsCount()), static_cast<size_t>(c.tappedIndex));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, TapTargetTest,
    ::testing::Values(
        TapCase{"SameSuitBeatsLength", {{{C, 5}}, {{H, 9}, {H, 8}, {H, 7}, {H, 6}}, {{C, 6}}}, 0, 2},
        TapCase{"OnlyEmptyColumnsTakeTheFirst", {{{H, 2}, {S, 9}}, {}, {}}, 1, 1},
        TapCase{"NoTargetGoesToTheFirstEmptyColumn", {{{S, 9}, {S, 8}, {S, 7}}, {{D, 2}}, {}, {}}, 1, 2},
        TapCase{"NoTargetNoEmptyColumnShakes", {{{S, 9}}, {{D, 2}}, {{H, 4}}}, 0, -1}),
    [](const ::testing::TestParamInfo<TapCase>& p) { return std::string(p.param.name); });

TEST_F(HintSearchTest, TapOntoABusyColumnPutsTheCardBack) {
    auto cards = LayTable({{{C, 5}}, {{H, 6}}});
    Card* five = cards[0][0];
    const Vec3 rest = five->RestingPosition;
    five->transform().SetPosition(rest + Vec3{0.3f, -0.3f, 0});  // lifted by a short drag
    Col(1).IsAvailable = false;
    Hints().GetHintToMoveCard(*five);
    StepSeconds(0.3);
    EXPECT_EQ(five->CurrentColumnID, 0);
    EXPECT_EQ(Moves(), 0);
    EXPECT_NEAR(At(five).x, rest.x, 1e-3);
    EXPECT_NEAR(At(five).y, rest.y, 1e-3);
}

TEST_F(HintSearchTest, TurnedCardFindsItsMovesAfterATap) {
    // Moving the 5♣ uncovers a face-down 7♦ that fits on the 8♠.
    auto cards = LayTable({{{D, 7, false}, {C, 5}}, {{H, 6}}, {{S, 8}}});
    Hints().GetHintToMoveCard(*cards[0][1]);
    StepSeconds(0.5);
    ASSERT_EQ(cards[0][1]->CurrentColumnID, 1);
    ASSERT_TRUE(cards[0][0]->IsOpened);
    const std::vector<int32_t>* targets = Hints()._hints.Find(cards[0][0]->Id);
    ASSERT_NE(targets, nullptr);
    EXPECT_EQ(*targets, (std::vector<int32_t>{2}));
}

// ---- Bounds ----

TEST_F(HintSearchTest, TargetsOutsideTheTableAreIgnored) {
    auto cards = LayTable({{{C, 5}}, {{H, 6}}});
    Card* five = cards[0][0];
    EXPECT_EQ(Hints().ChooseTarget(*five, {-1, 99}), -1);
    EXPECT_EQ(Hints().ChooseTarget(*five, {99, 1}), 1);
    // A hint list naming no real column and no empty column: a shake, not a crash.
    Hints()._hints.Clear();
    Hints()._hints.Add(five->Id, {42});
    Hints()._emptyColumn = 7;
    Hints().GetHintToMoveCard(*five);
    StepSeconds(0.4);
    EXPECT_EQ(five->CurrentColumnID, 0);
    EXPECT_EQ(Moves(), 0);
}

TEST_F(HintSearchTest, HintMapKeepsEachCardOnce) {
    HintMap map;
    EXPECT_TRUE(map.Add(3, {1}));
    EXPECT_FALSE(map.Add(3, {2}));
    ASSERT_EQ(map.Count(), 1);
    EXPECT_EQ(*map.Find(3), (std::vector<int32_t>{1}));
    EXPECT_EQ(map.Find(4), nullptr);
}

}  // namespace
}  // namespace spider
