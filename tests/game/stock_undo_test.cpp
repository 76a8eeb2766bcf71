// The stock and the undo history on a small table built in code: row deals for both modes,
// the empty-column rule, the input gate's holds, and undo of moves, deals and sets.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/LocalizationManager.h"
#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/InputGate.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/UIElementController.h"
#include "game/TappedMoves.h"
#include "game/UndoController.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "game/play_table.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

constexpr CardType S = CardType::Spades;
constexpr CardType H = CardType::Hearts;
// Expected scores are written as differences from this value: a move or an undo costs 1 and a
// completed set brings 100.
constexpr int kStartScore = 500;

using testing::CardSpec;
using testing::MakeTableCard;

// The tests fill this with designated initializers, which C++ accepts only in the order of
// declaration, so the fields must keep their order.
struct TableSetup {
    int mode = 0;                 // 0 Spider, 1 Spiderette
    // With fewer cards than the opening deal, the cards between this number and the split are
    // created but stay hidden, neither on a column nor in the stock.
    int onTable = -1;             // opening cards laid on the columns; -1: all of them
    bool emptyColumnDeal = true;  // the record's EmptyColumnDistribute
    // Keyed by deck position, which is also the card id: in Spider 54 is the first card of the
    // first deal and falls on column 0.
    std::map<int, CardSpec> deck; // deck positions that differ from the filler card
};

class StockUndoTest : public testing::PlayTable {
protected:
    // The game scene in small with the stock and its images. The deck is all fives of spades
    // unless the setup says otherwise, so no run forms by chance.
    void BuildTable(const TableSetup& setup) {
        // The root first, kept across loads: the stock reads the mode when it is created.
        if (!UltimateScript::Inst()) BuildScene([](Scene&) { GameObject::Create("Root")->AddComponent<UltimateScript>(); }, 101);
        Record().savedGameMode = setup.mode;
        Record().EmptyColumnDistribute = setup.emptyColumnDeal;
        BuildTableScene({.stock = true});
        Game().InitializeGameMode();
        // Both numbers depend on the mode: 10 columns and a split at 54 for Spider, 7 and 28 for
        // Spiderette.
        const int columns = static_cast<int>(Game().Columns.size());
        const int split = Game().SplitIndex();
        const int onTable = setup.onTable < 0 ? split : setup.onTable;
        for (int k = 0; k < Game().CardCount(); ++k) {
            auto it = setup.deck.find(k);
            const CardSpec s = it != setup.deck.end() ? it->second : CardSpec{S, 5, false};
            // Cards from the split on belong to the stock's transform, and the undo of a deal has
            // to bring them back under it.
            Transform* parent = k < split ? &Game().Table->transform() : &Stock().transform();
            auto* card = MakeTableCard(parent)->GetComponent<Card>();
            card->InitializeCard(s.type, s.type == H ? CardColor::Red : CardColor::Black, k, s.value);
            // Id and deck position are kept equal, so Deck(k) returns the card that a move record
            // names as k.
            card->SetCardId(k);
            Game().GameCards[static_cast<size_t>(k)] = card;
            if (k >= onTable) card->gameObject().SetActive(false);
        }
        // The opening cards round the columns, each column's last one face up.
        for (int k = 0; k < onTable; ++k) {
            Card* card = Game().GameCards[static_cast<size_t>(k)];
            // The last `columns` cards laid are the tops. With 54 cards on 10 columns these are 44
            // to 53, so card 43 is face down under 53 whatever the setup gives for its face.
            card->IsOpened = k + columns >= onTable;
            Col(k % columns).AddCardOnLoad(card);
        }
        for (Column* c : Game().Columns) c->ArrangeColumnOnLoad();
        // The game takes the table as laid, with the stock still whole.
        SyncGame();
        // The deal counters exist twice, in the stock component and in the rules' table. They are
        // copied here so that both start equal; a test that changes one by hand has to change the
        // other too.
        EditGame([&](rules::Game& g) {
            g.table.dealsLeft = Stock().CardCount;
            g.table.dealsDone = Stock().distributionCounter;
        });
        Game().InitializeCorner();
        Step();
        SetScore(kStartScore);
        // Deals and undo are ignored while input is off, so without this the tests could not act
        // on the table.
        Input().canGetInput = true;
    }

    Card* Deck(int k) { return Game().GameCards[static_cast<size_t>(k)]; }
    // This is a reference to the live label, so a test can clear the text and see later whether a
    // new message was written.
    const std::string& Feedback() { return Hud()._infoText->text; }
    // The expected text goes through the same key lookup as the game's, so the tests do not depend
    // on the wording or the language.
    static std::string FeedbackText(FeedbackType type) {
        return LocalizationManager::GetLocalizedText(FeedbackKey(type), TextType::NORMAL);
    }

    // A run moved by the player: the cards change columns, the move is counted and recorded.
    void PlayerMove(Card* card, int to) { ASSERT_TRUE(RecordedCardMove(*card, Col(to))); }

    // 0.6 seconds are enough for a row to land and input to return. A set completed by the deal is
    // still flying then, so such tests step further. A refused deal just lets the time pass.
    void Deal() {
        Stock().DistributeCards();
        StepSeconds(0.6);
    }

    int ShownImages() {
        int n = 0;
        for (CornerCard* image : Stock().CornerCards) n += image && image->gameObject().activeSelf() ? 1 : 0;
        return n;
    }

    // Counts alone, from left to right. Comparing two of these lists shows that no column grew or
    // shrank, not that the same cards lie there.
    std::vector<int> CardCounts() {
        std::vector<int> out;
        for (Column* c : Game().Columns) out.push_back(c->GetCardsCount());
        return out;
    }
};

// ---- Deals ----

TEST_F(StockUndoTest, SpiderDealsFiveRowsOfTenAndASixthDoesNothing) {
    BuildTable({});
    EXPECT_EQ(ShownImages(), 5);
    for (int deal = 1; deal <= 5; ++deal) {
        // Deal 1 starts at card 54 and deal 5 at 94, whose row ends with 103, the last card of the
        // deck.
        const int first = 54 + (deal - 1) * 10;
        // Called without the Deal() helper because the input lock has to be seen before any time
        // passes.
        Stock().DistributeCards();
        EXPECT_FALSE(Input().canGetInput) << deal;
        StepSeconds(0.6);
        EXPECT_TRUE(Input().canGetInput) << deal;
        EXPECT_EQ(Record().InPileIndex, 54 + deal * 10) << deal;
        EXPECT_EQ(Stock().CardCount, 5 - deal);
        EXPECT_EQ(Stock().distributionCounter, deal);
        EXPECT_EQ(ShownImages(), 5 - deal);
        for (int j = 0; j < 10; ++j) {
            Card* card = Deck(first + j);
            EXPECT_EQ(Col(j)._cards.back(), card) << deal << "/" << j;
            EXPECT_TRUE(card->IsOpened);
            EXPECT_TRUE(card->gameObject().activeSelf());
        }
        ASSERT_EQ(History().size(), static_cast<size_t>(deal));
        EXPECT_EQ(History().back()._moveType, MoveType::Distribution);
    }
    // A deal changes neither moves nor score.
    EXPECT_EQ(Game().GetMoveCount(), 0);
    EXPECT_EQ(Hud().InGameScore, kStartScore);

    // The stock is at 104 now, the size of the deck, so another deal must leave columns, counters
    // and history alone and must not keep input locked.
    const auto counts = CardCounts();
    Deal();
    EXPECT_EQ(CardCounts(), counts);
    EXPECT_EQ(Record().InPileIndex, 104);
    EXPECT_EQ(Stock().CardCount, 0);
    EXPECT_EQ(History().size(), 5u);
    EXPECT_TRUE(Input().canGetInput);
}

TEST_F(StockUndoTest, SpideretteDealsThreeRowsOfSevenThenThreeCards) {
    BuildTable({.mode = 1});
    ASSERT_EQ(Game().Columns.size(), 7u);
    EXPECT_EQ(ShownImages(), 4);
    // The last step is 7 like the others, although only cards 49 to 51 are left for it.
    const int expected[] = {35, 42, 49, 56};
    for (int deal = 0; deal < 3; ++deal) {
        Deal();
        EXPECT_EQ(Record().InPileIndex, expected[deal]);
    }
    const auto before = CardCounts();
    Deal();
    EXPECT_EQ(Record().InPileIndex, 56);
    EXPECT_EQ(Stock().CardCount, 0);
    EXPECT_EQ(Stock().distributionCounter, 4);
    // The three remaining cards go to columns 0, 1 and 2; the other four columns keep their count.
    for (int j = 0; j < 7; ++j) EXPECT_EQ(CardCounts()[static_cast<size_t>(j)], before[static_cast<size_t>(j)] + (j < 3 ? 1 : 0)) << j;
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Col(j)._cards.back(), Deck(49 + j));
    Deal();  // nothing left
    EXPECT_EQ(Stock().distributionCounter, 4);
}

TEST_F(StockUndoTest, DealIsIgnoredWhileAColumnIsBusyOrInputIsOff) {
    BuildTable({});
    Input().canGetInput = false;
    Deal();
    EXPECT_EQ(Stock().CardCount, 5);
    // Input is turned on again so that the busy column is the one reason left for refusing. One
    // busy column among ten is enough.
    Input().canGetInput = true;
    Col(3).IsAvailable = false;
    Deal();
    EXPECT_EQ(Stock().CardCount, 5);
    EXPECT_TRUE(History().empty());
}

TEST_F(StockUndoTest, DealFromADamagedStockCountIsRefusedInsteadOfReadingPastTheDeck) {
    BuildTable({});
    // A continued game whose counters claim a deal left that the deck does not hold.
    Stock().distributionCounter = 5;
    // After five deals the next row would begin at 54 + 5 * 10 = 104, just past the last card,
    // while the count still claims a deal. The rules' table gets the same numbers below, so the
    // two sides agree on the wrong state.
    Stock().CardCount = 1;
    EditGame([](rules::Game& g) {
        g.table.dealsDone = 5;
        g.table.dealsLeft = 1;
    });
    const auto counts = CardCounts();
    Deal();
    EXPECT_EQ(CardCounts(), counts);
    EXPECT_EQ(Stock().CardCount, 1);
    // A refused deal must not leave a hold on input behind, or the game would stay locked.
    EXPECT_TRUE(Input().canGetInput);
    EXPECT_TRUE(History().empty());
}

// ---- The empty-column rule ----

struct EmptyColumnCase {
    const char* label;
    int mode;
    int onTable;
    bool allowed;
    bool dealt;
};

TEST_F(StockUndoTest, EmptyColumnRuleRefusesOnlyWhenEveryColumnCouldBeFilled) {
    // What counts is the number of cards on the table against the number of columns. Nine cards
    // cannot fill ten columns, so the deal goes ahead even with the setting off; ten could, so it
    // is refused. For Spiderette the same border lies between 6 and 7 cards.
    for (const EmptyColumnCase& c : {EmptyColumnCase{"Spider, 9 cards", 0, 9, false, true},
                                     EmptyColumnCase{"Spider, 10 cards", 0, 10, false, false},
                                     EmptyColumnCase{"Spider, 10 cards, allowed", 0, 10, true, true},
                                     EmptyColumnCase{"Spiderette, 6 cards", 1, 6, false, true},
                                     EmptyColumnCase{"Spiderette, 7 cards", 1, 7, false, false}}) {
        SCOPED_TRACE(c.label);
        BuildTable({.mode = c.mode, .onTable = c.onTable, .emptyColumnDeal = c.allowed});
        // Column 1 is emptied onto column 0: one empty column, the same count on the table.
        Column& emptied = Col(1);
        // Column 1 holds a single card here, so departing from its front card takes the whole
        // column. In the cases with 9 and 6 cards the last column is empty from the start as well.
        Col(0).AddCardGroup(emptied.DepartCard(emptied._cards.front()));
        StepSeconds(0.3);
        // The card was moved on the columns directly and not as a player's move, so the rules'
        // table has to be brought up to date before the deal is judged.
        SyncGame();
        ASSERT_TRUE(emptied.IsEmpty);
        Deal();
        EXPECT_EQ(Stock().distributionCounter, c.dealt ? 1 : 0);
        // The light marks the empty column as the reason for a refusal. It stays dark when the
        // deal goes through, and column 0, which has cards, is not lit in either case.
        EXPECT_EQ(emptied._lightFrame->activeSelf(), !c.allowed && !c.dealt);
        EXPECT_EQ(Col(0)._lightFrame->activeSelf(), false);
        if (c.dealt) {
            EXPECT_EQ(emptied.GetCardsCount(), 1);
            EXPECT_TRUE(emptied._cards.back()->IsOpened);
        } else {
            EXPECT_EQ(Feedback(), FeedbackText(FeedbackType::EmptyColumn));
            EXPECT_TRUE(Input().canGetInput);
        }
    }
}

// ---- The input gate ----

TEST_F(StockUndoTest, InputComesBackOnlyWhenTheLastHoldIsReleased) {
    BuildTable({});
    {
        // Two holds overlap, as when a deal and an automatic completion run together. Input
        // depends on how many are left, not on which one ends first.
        InputHold deal = InputGate::Hold();
        InputHold autoComplete = InputGate::Hold();
        EXPECT_FALSE(Input().canGetInput);
        EXPECT_EQ(InputGate::Holds(), 2);
        deal.Release();
        deal.Release();  // a second release of the same hold counts nothing
        EXPECT_FALSE(Input().canGetInput);
        // Moving a hold hands it over without releasing it: the source is no longer active and the
        // count stays at 1. The end of the block then releases it through `moved`.
        InputHold moved = std::move(autoComplete);
        EXPECT_FALSE(autoComplete.Active());
        EXPECT_EQ(InputGate::Holds(), 1);
    }
    EXPECT_EQ(InputGate::Holds(), 0);
    EXPECT_TRUE(Input().canGetInput);
    // A set still flying keeps input off after the last hold.
    Game().setsBeingRemoved = 1;
    // Releasing the last hold is the moment when input would come back, so a hold is taken and
    // dropped at once to trigger that decision.
    InputGate::Hold().Release();
    EXPECT_FALSE(Input().canGetInput);
    // So does a won game.
    Game().setsBeingRemoved = 0;
    Game().completedSets = Game().SetCount();
    InputGate::Hold().Release();
    EXPECT_FALSE(Input().canGetInput);
}

TEST_F(StockUndoTest, DealThatCompletesASetLeavesInputOffUntilTheSetHasLanded) {
    // Card 54 is the ace of spades and falls on column 0, where the next line lays king to two.
    // The deal itself completes the set.
    BuildTable({.deck = {{54, {S, 1, false}}}});
    Lay(0, Run(S, 2));
    Stock().DistributeCards();
    StepSeconds(0.6);  // the deal is over, the set still flies
    EXPECT_EQ(Game().setsBeingRemoved, 1);
    EXPECT_FALSE(Input().canGetInput);
    // Another second lets the set land, and its landing, not the end of the deal, gives input
    // back.
    StepSeconds(1.0);
    EXPECT_EQ(Game().completedSets, 1);
    EXPECT_TRUE(Input().canGetInput);
}

// ---- Undo ----

TEST_F(StockUndoTest, UndoOfAMoveTurnsTheOpenedCardBackAndCountsTheMoveBeforeSaving) {
    // Under column 3's top card, and column 4's top card for it to go onto.
    BuildTable({.deck = {{43, {S, 6, false}}, {44, {H, 6, true}}}});
    // This is card 53, a black five. It goes onto card 44, the red six on top of column 4, and
    // uncovers card 43.
    Card* moved = Col(3)._cards.back();
    Card* under = Deck(43);
    PlayerMove(moved, 4);
    StepSeconds(0.3);
    ASSERT_TRUE(under->IsOpened);
    EXPECT_EQ(Game().GetMoveCount(), 1);
    EXPECT_EQ(Hud().InGameScore, kStartScore - 1);

    Undo().Undo(true);
    StepSeconds(0.3);
    EXPECT_EQ(Col(3)._cards.back(), moved);
    EXPECT_FALSE(under->IsOpened);
    EXPECT_EQ(Col(4).GetCardsCount(), 5);
    // Taking a move back counts as a move and costs a point itself: moves go 0, 1, 2 and the score
    // 500, 499, 498.
    EXPECT_EQ(Game().GetMoveCount(), 2);
    EXPECT_EQ(Hud().InGameScore, kStartScore - 2);
    EXPECT_TRUE(History().empty());
    // The record was copied after the move was counted.
    EXPECT_EQ(Record().savedGameMoves, 2);
    EXPECT_EQ(Record().savedGameScore, kStartScore - 2);
    EXPECT_TRUE(Record().savedMoveList.empty());
    // Column 3 is back to cards 3, 13, 23, 33, 43 and 53, with all but the last face down.
    EXPECT_EQ(Record().ColumnsCardCount[3], 6);
    EXPECT_EQ(Record().ColumnsClosedCardCount[3], 5);
}

TEST_F(StockUndoTest, UndoIsRefusedWhileInputIsOffOrAColumnIsBusyAndGivesFeedbackWhenEmpty) {
    BuildTable({});
    Undo().Undo(true);
    EXPECT_EQ(Feedback(), FeedbackText(FeedbackType::NoUndo));
    // The label still shows the message of the first undo. Clearing it lets the last check prove
    // that the refusals wrote nothing.
    Hud()._infoText->text.clear();
    // Gives the history one record, so the two undos below have something to take back and are
    // stopped by the lock or the busy column alone.
    Deal();
    Input().canGetInput = false;
    Undo().Undo(true);
    EXPECT_EQ(History().size(), 1u);
    Input().canGetInput = true;
    Col(2).IsAvailable = false;
    Undo().Undo(true);
    EXPECT_EQ(History().size(), 1u);
    EXPECT_EQ(Feedback(), "");  // refused without a message
}

TEST_F(StockUndoTest, UndoOfADealTakesTheRowBackFaceDownAndHidden) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        BuildTable({.mode = mode});
        const int split = Game().SplitIndex();
        const int columns = static_cast<int>(Game().Columns.size());
        const auto counts = CardCounts();
        const int deals = mode == 0 ? 1 : 4;  // Spiderette: its short last row
        for (int d = 0; d < deals; ++d) Deal();
        // The row to be undone starts at 54 in Spider and at 28 + 3 * 7 = 49 in Spiderette, where
        // it has three cards.
        const int first = split + (deals - 1) * columns;
        const int rowSize = mode == 0 ? 10 : 3;
        const int pileIndex = Record().InPileIndex;

        Undo().Undo(true);
        EXPECT_FALSE(Input().canGetInput);
        StepSeconds(0.4);
        EXPECT_TRUE(Input().canGetInput);
        EXPECT_EQ(Stock().distributionCounter, deals - 1);
        EXPECT_EQ(Stock().CardCount, mode == 0 ? 5 : 1);
        // The image that comes back is the one at the new count less one: index 4 in Spider, index
        // 0 in Spiderette.
        EXPECT_TRUE(Stock().CornerCards[static_cast<size_t>(Stock().CardCount - 1)]->gameObject().activeSelf());
        // The position goes back by a full row, as it went forward: from 56 to 49 in Spiderette,
        // although three cards return.
        EXPECT_EQ(Record().InPileIndex, pileIndex - (mode == 0 ? 10 : 7));
        for (int j = 0; j < rowSize; ++j) {
            Card* card = Deck(first + j);
            EXPECT_FALSE(card->gameObject().activeSelf()) << j;
            EXPECT_FALSE(card->IsOpened) << j;
            EXPECT_FALSE(card->CurrentColumn) << j;
            EXPECT_EQ(card->transform().parent(), &Stock().transform()) << j;
        }
        // The counts were taken before the first deal. In Spiderette three earlier rows still lie
        // on the columns, so they match for Spider alone.
        if (mode == 0) {
            EXPECT_EQ(CardCounts(), counts);
        }
        // A deal is not counted as a move, but its undo is, and it costs one point.
        EXPECT_EQ(Game().GetMoveCount(), 1);
        EXPECT_EQ(Record().savedGameMoves, 1);
        EXPECT_EQ(Hud().InGameScore, kStartScore - 1);
        EXPECT_EQ(History().size(), static_cast<size_t>(deals - 1));

        // The same row deals again.
        Deal();
        for (int j = 0; j < rowSize; ++j) EXPECT_EQ(Col(j)._cards.back(), Deck(first + j));
        EXPECT_EQ(Record().InPileIndex, pileIndex);
    }
}

TEST_F(StockUndoTest, DealUndoThatCannotTakeTheWholeRowBackChangesNothing) {
    BuildTable({});
    Deal();
    // Card 58 of the row no longer lies on top of column 4.
    Lay(4, {{H, 9, true}});
    ASSERT_NE(Col(4)._cards.back(), Deck(58));
    const auto counts = CardCounts();
    const PlayerSaveData saved = Record();

    // The row returns as a whole or not at all. If the cards were taken back one by one before
    // this was checked, columns 0 to 3 would already have lost theirs.
    Undo().Undo(true);
    StepSeconds(0.4);
    EXPECT_EQ(CardCounts(), counts);
    EXPECT_EQ(Stock().distributionCounter, 1);
    EXPECT_EQ(Stock().CardCount, 4);
    EXPECT_EQ(ShownImages(), 4);
    for (int j = 0; j < 10; ++j) {
        EXPECT_TRUE(Deck(54 + j)->gameObject().activeSelf()) << j;
        EXPECT_TRUE(Deck(54 + j)->IsOpened) << j;
    }
    // The record can never be taken back, so it is gone rather than blocking undo.
    EXPECT_TRUE(History().empty());
    EXPECT_TRUE(Record().savedMoveList.empty());
    // An undo that took nothing back counts no move and costs no point.
    EXPECT_EQ(Game().GetMoveCount(), 0);
    EXPECT_EQ(Hud().InGameScore, kStartScore);
    EXPECT_EQ(Record().InPileIndex, saved.InPileIndex);
    EXPECT_TRUE(Input().canGetInput);
    // Asked directly, the stock refuses as well, so the row is protected even without the undo
    // history in front of it.
    EXPECT_FALSE(Stock().DistributeCardsUndo());
}

TEST_F(StockUndoTest, UndoRecordsThatCannotBeTakenBackAreRemovedAndUndoGoesOnBelowThem) {
    BuildTable({});
    Deal();
    StepSeconds(0.4);
    ASSERT_EQ(History().size(), 1u);
    // Two records no table could take back, above the deal.
    EditGame([](rules::Game& g) {
        // Neither mode has a column 99, and the second record names no cards, so both fail on any
        // table.
        g.history.push_back(Move{MoveType::Card, 99, 3, std::make_shared<std::vector<int32_t>>(1, 5), false});
        g.history.push_back(Move{MoveType::Card, 2, 3, std::make_shared<std::vector<int32_t>>(), false});
    });
    std::vector<std::string> lines;
    // The listener writes into the local `lines`, so it has to be removed before that goes out of
    // scope.
    Debug::SetListener([&](LogType, std::string_view m) { lines.emplace_back(m); });
    Undo().Undo(true);
    StepSeconds(0.6);
    Debug::SetListener(nullptr);
    // One undo clears both bad records from the top and goes on to the deal, so the player does
    // not have to press again for each.
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(Stock().distributionCounter, 0);  // the deal below them was taken back
    EXPECT_EQ(Stock().CardCount, 5);
    size_t removals = 0;
    for (const std::string& l : lines)
        if (l.find("An undo record that cannot be taken back was removed") != std::string::npos) ++removals;
    EXPECT_EQ(removals, 2u);
}

TEST_F(StockUndoTest, UndoOfACompletedSetReturnsItWithTheMoveThatCompletedIt) {
    BuildTable({});
    Card* under = Col(0)._cards.back();
    under->CloseTheCardInstant();  // so the set's leaving turns it face up
    auto run = Lay(0, Run(S, 2));
    auto ace = Lay(1, {{S, 1, true}});
    PlayerMove(ace[0], 0);
    StepSeconds(1.5);
    ASSERT_EQ(Game().completedSets, 1);
    // The move and the set it completed are two records, the set on top.
    ASSERT_EQ(History().size(), 2u);
    // The set's record remembers that its leaving turned `under` face up. Undo needs this to close
    // the card again.
    EXPECT_TRUE(History().back()._isLastCardOpened);
    EXPECT_TRUE(under->IsOpened);
    EXPECT_EQ(Record().CompletedSetCount, 1);
    EXPECT_EQ(Hud().InGameScore, kStartScore - 1 + 100);

    Undo().Undo(true);
    StepSeconds(0.5);
    EXPECT_EQ(Game().completedSets, 0);
    EXPECT_EQ(Record().CompletedSetCount, 0);
    EXPECT_EQ(Game().CompletedPile->transform().childCount(), 0);
    // The twelve cards from king to two stay on the column's own six; the ace has gone on to
    // column 1, because the move was undone along with the set.
    EXPECT_EQ(Col(0).GetCardsCount(), 6 + 12);
    EXPECT_EQ(Col(0)._cards.back(), run.back());
    EXPECT_EQ(Col(1)._cards.back(), ace[0]);
    EXPECT_FALSE(under->IsOpened);
    EXPECT_TRUE(History().empty());
    // Two records were taken back, but the player pressed once, so one move is added and one point
    // charged besides the 100 for the set.
    EXPECT_EQ(Game().GetMoveCount(), 2);
    EXPECT_EQ(Hud().InGameScore, kStartScore - 1 + 100 - 1 - 100);
    EXPECT_EQ(Record().savedGameScore, Hud().InGameScore);
    EXPECT_TRUE(Input().canGetInput);
}

TEST_F(StockUndoTest, DealCompletingTwoSetsCountsBothAndOneUndoTakesAllThreeRecordsBack) {
    BuildTable({.deck = {{54, {S, 1, false}}, {55, {H, 1, false}}}});
    Lay(0, Run(S, 2));
    Lay(1, Run(H, 2));
    // Taken after the two runs are laid, so the undo has to return to twelve extra cards on both
    // columns.
    const auto counts = CardCounts();
    Deal();
    StepSeconds(1.5);
    ASSERT_EQ(Game().completedSets, 2);
    // The deal is recorded before the sets it completed. Undo works from the end, so the sets
    // return to their columns before the row is lifted off them.
    ASSERT_EQ(History().size(), 3u);
    EXPECT_EQ(History()[0]._moveType, MoveType::Distribution);
    EXPECT_EQ(History()[1]._moveType, MoveType::CompletedSet);
    EXPECT_EQ(History()[2]._moveType, MoveType::CompletedSet);
    // Both sets were counted although they flew at the same time.
    EXPECT_EQ(Record().CompletedSetCount, 2);
    EXPECT_EQ(Hud().InGameScore, kStartScore + 200);

    Undo().Undo(true);
    StepSeconds(0.5);
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(Game().completedSets, 0);
    EXPECT_EQ(Record().CompletedSetCount, 0);
    EXPECT_EQ(Stock().CardCount, 5);
    EXPECT_EQ(Record().InPileIndex, 54);
    EXPECT_EQ(CardCounts(), counts);
    for (int j = 0; j < 10; ++j) EXPECT_FALSE(Deck(54 + j)->gameObject().activeSelf()) << j;
    EXPECT_EQ(Game().GetMoveCount(), 1);
    // The deal was free, both sets give back their 100 and the single undo costs 1, which leaves
    // 499.
    EXPECT_EQ(Hud().InGameScore, kStartScore + 200 - 200 - 1);
    EXPECT_TRUE(Input().canGetInput);
}

// ---- The stock hint ----

TEST_F(StockUndoTest, StockHintLightsTheFrontImageOnlyWhileADealIsLeft) {
    BuildTable({});
    ASSERT_TRUE(Stock().Hinted());
    // With five deals left the front image is the last one, at index 4.
    CornerCard* front = Stock().CornerCards[4];
    EXPECT_TRUE(front->_cardLight->activeSelf());
    // All the images are raised to the hint layer, though the light is checked on the front one.
    for (CornerCard* image : Stock().CornerCards) EXPECT_EQ(image->SortingLayer, "Hint");
    Stock().BreakHint();
    EXPECT_FALSE(front->_cardLight->activeSelf());
    Stock().SetSortingLayerFront();
    for (CornerCard* image : Stock().CornerCards) EXPECT_EQ(image->SortingLayer, "Front");

    for (int d = 0; d < 5; ++d) Deal();
    // With no deal left the hint reports false and must not touch the layers, so the images stay
    // where SetSortingLayerFront put them.
    EXPECT_FALSE(Stock().Hinted());
    for (CornerCard* image : Stock().CornerCards) EXPECT_EQ(image->SortingLayer, "Front");
}

}  // namespace
}  // namespace spider
