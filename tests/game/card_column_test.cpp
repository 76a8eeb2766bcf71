// Cards and columns on a small table built in code: faces and turns, runs, layout and
// compression, set removal, darkening and the saved columns.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/ThemePack.h"
#include "game/UIElementController.h"
#include "game/TableRecord.h"
#include "game/TappedMoves.h"
#include "game/UndoController.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/dump.h"
#include "platform/physics2d.h"
#include "platform/sprite_renderer.h"
#include "game/play_table.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

constexpr CardType S = CardType::Spades;
constexpr CardType H = CardType::Hearts;

SpriteRef Named(const std::string& name) { return MakeSprite(name, nullptr); }

// Compares axis by axis. The default tolerance of 0.001 is a tenth of the 0.01 depth step between
// neighbouring cards, so a card at the wrong depth still fails.
bool Near(Vec3 a, Vec3 b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

using testing::CardSpec;

class TableTest : public testing::PlayTable {
protected:
    static constexpr int kColumns = 10;

    // The game scene in small: a camera of size 5.75 (a table 11.5 high), ten columns and
    // the completed pile, no stock.
    void BuildTable(int index = 100) {
        // The index tells one built table from another: the saved-game test builds 100, then 101.
        // The input gate is opened by hand after the first frame, and the set tests later watch it
        // close and open again.
        BuildTableScene({.columns = kColumns, .sceneIndex = index});
        Step();
        Input().canGetInput = true;
    }

    // Cards made here are black unless told otherwise; Lay colours them by suit.
    Card* NewCard(CardType type, int value, CardColor color = CardColor::Black) {
        return PlayTable::NewCard(type, value, color);
    }

    // A card move from one column to another, as the touch input makes it.
    void MoveRun(Card* card, int to) { RecordedCardMove(*card, Col(to)); }
    // The same run moved by the columns alone, as they show a move.
    void ShowRun(Card* card, int to) {
        // The group must leave its old column before the new one takes it: DepartCard returns the
        // card with those lying on it, and AddCardGroup receives that same list.
        std::vector<Card*> group = card->CurrentColumn->DepartCard(card);
        Col(to).AddCardGroup(group);
    }

    // Lays column `i` as the record holds it, the way a continued game reads it; false when
    // the record's column or the table refuses it.
    bool LoadColumnFromRecord(int i) {
        std::string why;
        // ReadColumn gets the deck size so that it can refuse ids outside the deck. The loop below
        // relies on this, as it indexes GameCards with the ids directly.
        const auto saved = ReadColumn(Record(), i, static_cast<int32_t>(Game().GameCards.size()), why);
        if (!saved) return false;
        rules::Pile pile;
        for (size_t k = 0; k < saved->ids.size(); ++k) {
            const Card* card = Game().GameCards[static_cast<size_t>(saved->ids[k])];
            // Face-down cards come first in a column. With three cards and faceDown 1, position 0
            // is laid face down and positions 1 and 2 face up.
            pile.push_back({card->Type, card->Value, static_cast<int32_t>(k) >= saved->faceDown, card->Id});
        }
        return Col(i).ColumnOnLoad(pile);
    }

    // One earlier move in the history, so a completed set has a move to stand after.
    void SeedHistory() {
        EditGame([](rules::Game& g) { g.history.push_back(Move{MoveType::Card, 1, 0, nullptr, false}); });
    }
};

// ---- Card: set-up and appearance ----

struct RankCase {
    int value;
    const char* text;
};

TEST_F(TableTest, RankTextsNameAceAndFaceCards) {
    BuildTable();
    for (RankCase c : {RankCase{1, "A"}, {2, "2"}, {9, "9"}, {10, "10"}, {11, "J"}, {12, "Q"}, {13, "K"}}) {
        Card* card = NewCard(H, c.value);
        EXPECT_EQ(card->_cardName->text, c.text) << c.value;
        // A column ID of -1 means that no column holds the card yet.
        EXPECT_EQ(card->CurrentColumnID, -1);
        EXPECT_TRUE(card->CardSortGroup);
        EXPECT_TRUE(card->_cardCollider);
    }
}

struct ThemeCase {
    const char* label;
    bool faceIcons;
    int value;
    const char* icon;
    Vec3 position;
    Vec3 scale;
};

// Whether a card gets a face picture depends on both the design and the value: the queen is tried
// with and without face icons, and the ten marks the highest value that keeps its suit icon.
// Position and scale must switch together with the picture.
TEST_F(TableTest, DesignPutsFacePicturesOnlyOnFaceCardsOfFaceDesigns) {
    BuildTable();
    const Vec3 suitPos{0, -0.2f, 0}, suitScale{1.5f, 1.5f, 1};
    const Vec3 facePos{0, -0.4f, 0}, faceScale{0.8f, 0.8f, 1};
    for (const ThemeCase& c : {ThemeCase{"queen, plain design", false, 12, "hearts", suitPos, suitScale},
                               ThemeCase{"queen, face design", true, 12, "queen-hearts", facePos, faceScale},
                               ThemeCase{"jack, face design", true, 11, "jack-hearts", facePos, faceScale},
                               ThemeCase{"ten, face design", true, 10, "hearts", suitPos, suitScale}}) {
        CardDesign d;
        d.CardColors = {Color::black(), Color{0.8f, 0, 0, 1}};
        d.CardIcons = {Named("spades"), Named("clubs"), Named("hearts"), Named("diamonds")};
        d.CardMainIconPosition = suitPos;
        d.CardMainIconScale = suitScale;
        d.FaceIconPosition = facePos;
        d.FaceIconScale = faceScale;
        d.CardBackground = Named("face");
        d.HasFaceIcons = c.faceIcons;
        // The face list runs king, queen, jack, so value 12 takes the middle entry and 11 the
        // last.
        d.FaceIconsHearts = {Named("king-hearts"), Named("queen-hearts"), Named("jack-hearts")};
        Card* card = NewCard(H, c.value, CardColor::Red);
        card->ChangeCardTheme(d);
        EXPECT_EQ(card->IconRenderer->sprite->name, c.icon) << c.label;
        EXPECT_TRUE(Near(card->IconRenderer->transform().localPosition(), c.position)) << c.label;
        EXPECT_TRUE(Near(card->IconRenderer->transform().localScale(), c.scale)) << c.label;
        // The small icon and the name's colour stay with the suit even when the large icon becomes
        // a face picture.
        EXPECT_EQ(card->SmallIconRenderer->sprite->name, "hearts") << c.label;
        EXPECT_EQ(card->BgFrontRenderer->sprite->name, "face") << c.label;
        EXPECT_EQ(card->_cardName->color, (Color{0.8f, 0, 0, 1})) << c.label;
    }
    Card* card = NewCard(S, 3);
    card->ChangeCardBackground(Named("back-blue"));
    EXPECT_EQ(card->BgBackRenderer->sprite->name, "back-blue");
}

TEST_F(TableTest, DescribeTellsWhatAPersonSees) {
    BuildTable();
    auto cards = Lay(2, {{S, 5, false}, {H, 12, true}});
    Dump d;
    cards[1]->Describe(d);
    auto get = [&](const std::string& key) -> DumpValue {
        for (auto& [k, v] : d.fields())
            if (k == key) return v;
        // A missing key yields a null value, which holds neither a number nor a text, so the
        // std::get calls below throw instead of comparing a default.
        return nullptr;
    };
    EXPECT_EQ(std::get<int64_t>(get("value")), 12);
    EXPECT_EQ(std::get<std::string>(get("rank")), "Q");
    EXPECT_EQ(std::get<std::string>(get("suit")), "Hearts");
    EXPECT_EQ(std::get<std::string>(get("face")), "up");
    EXPECT_EQ(std::get<int64_t>(get("column")), 2);
    EXPECT_EQ(std::get<int64_t>(get("order")), 1);
}

// ---- Card: turns ----

TEST_F(TableTest, AnimatedTurnFaceUpChangesStateAtOnceAndColliderAfterTwoHalves) {
    BuildTable();
    Card* card = NewCard(S, 7);
    card->OpenTheCard();
    // The state changes before the picture does, so code that asks IsOpened during the turn
    // already gets the final answer. The collider waits for the end of the turn, which keeps the
    // card from being picked up halfway.
    EXPECT_TRUE(card->IsOpened);
    EXPECT_FALSE(card->_cardCollider->enabled());
    EXPECT_TRUE(card->BackFace->activeSelf());
    Step(6);  // 0.1 s: the back is edge-on and gives way to the front
    EXPECT_FALSE(card->BackFace->activeSelf());
    EXPECT_TRUE(card->FrontFace->activeSelf());
    EXPECT_FALSE(card->_cardCollider->enabled());
    Step(5);  // 0.183 s: the front is still turning
    EXPECT_FALSE(card->_cardCollider->enabled());
    Step(1);  // 0.2 s
    EXPECT_TRUE(card->_cardCollider->enabled());
    EXPECT_TRUE(Near(card->FrontFace->transform().localEulerAngles(), Vec3::zero()));
}

// The opposite order to opening: the collider goes off with the call itself, while the front stays
// visible for the first half of the turn. Twelve frames of 1/60 s cover both halves, 0.2 s.
TEST_F(TableTest, AnimatedTurnFaceDownDisablesColliderAtOnce) {
    BuildTable();
    Card* card = NewCard(S, 7);
    card->OpenTheCardInstant();
    ASSERT_TRUE(card->_cardCollider->enabled());
    card->CloseTheCard();
    EXPECT_FALSE(card->IsOpened);
    EXPECT_FALSE(card->_cardCollider->enabled());
    EXPECT_TRUE(card->FrontFace->activeSelf());
    Step(12);
    EXPECT_FALSE(card->FrontFace->activeSelf());
    EXPECT_TRUE(card->BackFace->activeSelf());
    EXPECT_TRUE(Near(card->BackFace->transform().localEulerAngles(), Vec3::zero()));
}

TEST_F(TableTest, InstantTurnsEndInTheRestStatesOfTheAnimatedOnes) {
    BuildTable();
    Card* card = NewCard(S, 7);
    card->OpenTheCardInstant();
    EXPECT_TRUE(card->IsOpened);
    EXPECT_TRUE(card->FrontShown());
    EXPECT_FALSE(card->BackFace->activeSelf());
    EXPECT_TRUE(card->_cardCollider->enabled());
    // The hidden face rests edge-on at -90 degrees and the shown one at 0. Both ways of turning
    // must leave these same angles, or a later turn would start from the wrong pose.
    EXPECT_TRUE(Near(card->BackFace->transform().localEulerAngles(), {0, -90, 0}));

    card->CloseTheCardInstant();
    EXPECT_FALSE(card->IsOpened);
    EXPECT_FALSE(card->_cardCollider->enabled());
    EXPECT_TRUE(card->BackFace->activeSelf());
    EXPECT_TRUE(Near(card->BackFace->transform().localEulerAngles(), Vec3::zero()));
    EXPECT_FALSE(card->FrontFace->activeSelf());
    EXPECT_TRUE(Near(card->FrontFace->transform().localEulerAngles(), {0, -90, 0}));

    // Auto-complete shows the face and leaves the collider alone.
    card->OpenTheCardOnAutoComplete();
    EXPECT_TRUE(card->FrontShown());
    EXPECT_FALSE(card->_cardCollider->enabled());
}

TEST_F(TableTest, InstantTurnStopsAnAnimatedTurnStillRunning) {
    BuildTable();
    Card* card = NewCard(S, 7);
    card->OpenTheCard();
    // Three of the twelve frames have passed, so the turn is still in its first half; the fifteen
    // frames below are more than the nine that remained.
    Step(3);
    card->CloseTheCardInstant();
    Step(15);  // the rest of the earlier turn must not flip the card back up
    EXPECT_FALSE(card->FrontFace->activeSelf());
    EXPECT_TRUE(card->BackFace->activeSelf());
    EXPECT_FALSE(card->_cardCollider->enabled());
}

TEST_F(TableTest, SortingGroupLightFrameAndDarkPanel) {
    BuildTable();
    Card* card = NewCard(S, 7);
    card->OpenTheCardInstant();
    card->SetSortingOrder(42);
    card->SetSortingLayer("Front");
    EXPECT_EQ(card->CardSortGroup->sortingOrder, 42);
    EXPECT_EQ(card->CardSortGroup->sortingLayerName, "Front");
    card->OpenLightFrame();
    EXPECT_TRUE(card->_cardLight->activeSelf());
    card->CloseLightFrame();
    EXPECT_FALSE(card->_cardLight->activeSelf());
    // The dark panel and the collider are tied together: darkening a face-up card also makes it
    // untouchable, and lifting the panel gives the touch back.
    card->OpenDarkPanel();
    EXPECT_TRUE(card->_darkPanel->activeSelf());
    EXPECT_FALSE(card->_cardCollider->enabled());
    card->CloseDarkPanel();
    EXPECT_FALSE(card->_darkPanel->activeSelf());
    EXPECT_TRUE(card->_cardCollider->enabled());
    EXPECT_EQ(card->Anchor()->gameObject().name(), "Anchor");
}

// ---- Card: run test ----

struct RunTestCase {
    int from;  // index in the column 9S 8S 7H
    bool passes;
};

// In 9S 8S 7H the values descend without a gap, but the heart breaks the suit. The 9S and the 8S
// therefore fail, since the test follows the chain of ChildCard links to its end, while the 7H has
// nothing on it and passes.
TEST_F(TableTest, RunTestFollowsTheCardsLyingOnEachOther) {
    BuildTable();
    auto cards = Lay(0, {{S, 9, true}, {S, 8, true}, {H, 7, true}});
    ASSERT_EQ(cards[0]->ChildCard.get(), cards[1]);
    ASSERT_EQ(cards[1]->ChildCard.get(), cards[2]);
    for (RunTestCase c : {RunTestCase{0, false}, {1, false}, {2, true}}) {
        Card* card = cards[static_cast<size_t>(c.from)];
        EXPECT_EQ(card->CanIMove(*card), c.passes) << c.from;
        // The answer is also left in _canIMove, which has to agree with the returned value.
        EXPECT_EQ(card->_canIMove, c.passes) << c.from;
    }
    Card* lone = NewCard(H, 3);
    EXPECT_TRUE(lone->CanIMove(*lone));
}

// ---- Column: stacking ----

TEST_F(TableTest, AddedCardsAreLinkedOrderedAndStacked) {
    BuildTable();
    auto cards = Lay(3, {{S, 4, false}, {S, 9, false}, {H, 8, true}, {H, 7, true}});
    Column& col = Col(3);
    EXPECT_FALSE(col.IsEmpty);
    // The column's own collider is for an empty column: it goes off when cards arrive and comes
    // back when the last one leaves.
    EXPECT_FALSE(col._columnCollider->enabled());
    for (int i = 0; i < 4; ++i) {
        Card* c = cards[static_cast<size_t>(i)];
        EXPECT_EQ(c->OrderInColumn, i);
        EXPECT_EQ(c->CurrentColumnID, 3);
        EXPECT_EQ(c->SortingOrder, 3 * i);
        EXPECT_EQ(c->SortingLayer, "Card");
        // The first card hangs under the column and each later one under the anchor of the card
        // before it, so moving one card carries along those lying on it.
        Transform* expectedParent = i == 0 ? &col.transform() : cards[static_cast<size_t>(i - 1)]->Anchor();
        EXPECT_EQ(c->transform().parent(), expectedParent) << i;
        EXPECT_TRUE(Near(c->transform().position(), col.RestingPositionOf(i))) << i;
    }
    // Face-down cards record nothing lying on them.
    EXPECT_FALSE(cards[0]->ChildCard);
    EXPECT_FALSE(cards[1]->ChildCard);
    EXPECT_EQ(cards[2]->ChildCard.get(), cards[3]);
    EXPECT_FALSE(cards[3]->ChildCard);
    const Vec3 p = col.transform().position();
    // The step below a card depends on that card's own face. Position 2 lies under two face-down
    // cards, 2 x 0.2 = 0.4 lower than the column; position 3 adds the face-up step of the 8H, 0.7,
    // for 1.1. Depth grows by 0.01 a card.
    EXPECT_TRUE(Near(col.RestingPositionOf(2), p + Vec3{0, -0.4f, -0.02f}));
    EXPECT_TRUE(Near(col.RestingPositionOf(3), p + Vec3{0, -1.1f, -0.03f}));
    EXPECT_EQ(col.GetClosedCardCount(), 2);
    EXPECT_TRUE(col.AmILastCard(*cards[3]));
    // The last group is the 8H and the 7H; the face-down 9S does not belong to it, though its
    // value would fit.
    EXPECT_EQ(col.LastGroupCards().size(), 2u);
}

TEST_F(TableTest, DepartedCardsLeaveTheColumnAndKeepTheirPlaceUntilTaken) {
    BuildTable();
    auto cards = Lay(0, {{S, 9, true}, {S, 8, true}, {S, 7, true}});
    // Taking the 8S takes the 7S on it as well, so one card stays behind and its link to the 8S
    // must be cleared.
    std::vector<Card*> group = Col(0).DepartCard(cards[1]);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0], cards[1]);
    EXPECT_EQ(Col(0).GetCardsCount(), 1);
    EXPECT_FALSE(cards[0]->ChildCard);
    // A departed card still names its old column until another one takes it.
    EXPECT_EQ(cards[1]->CurrentColumnID, 0);
    std::vector<Card*> rest = Col(0).DepartCard(cards[0]);
    EXPECT_TRUE(Col(0).IsEmpty);
    EXPECT_TRUE(Col(0)._columnCollider->enabled());
    EXPECT_TRUE(Col(0).LastGroupCards().empty());
    // A card the column does not hold gives nothing.
    EXPECT_TRUE(Col(0).DepartCard(NewCard(S, 1)).empty());
}

TEST_F(TableTest, GroupMoveGatesTheTargetUntilItsArrangementEnds) {
    BuildTable();
    auto target = Lay(1, {{H, 10, true}});
    auto source = Lay(2, {{S, 3, false}, {S, 9, true}, {S, 8, true}});
    ShowRun(source[1], 1);
    EXPECT_FALSE(Col(1).IsAvailable);
    EXPECT_EQ(Col(1).GetCardsCount(), 3);
    EXPECT_EQ(target[0]->ChildCard.get(), source[1]);
    // While it travels, the group is on the Front layer; it returns to the Card layer when the
    // arrangement ends after twelve frames, 0.2 s.
    EXPECT_EQ(source[1]->SortingLayer, "Front");
    Step(11);
    EXPECT_FALSE(Col(1).IsAvailable);
    Step(1);
    EXPECT_TRUE(Col(1).IsAvailable);
    EXPECT_EQ(source[1]->SortingLayer, "Card");
    EXPECT_TRUE(Near(source[2]->transform().position(), Col(1).RestingPositionOf(2)));
    // The 10H cannot move with the spades on it, so it is darkened.
    EXPECT_TRUE(target[0]->_darkPanel->activeSelf());
    // The group is the 9S and the 8S. The 10H is next in value but of another suit, so it does not
    // count.
    EXPECT_EQ(Col(1).LastGroupCards().size(), 2u);
    // The source turned nothing by itself: its new last card is the mover's to open.
    EXPECT_TRUE(Col(2).OpenTheLastCard());
    // The second call finds the 3S already open. The result reports whether a card was turned, not
    // whether the last card is face up.
    EXPECT_FALSE(Col(2).OpenTheLastCard());
}

TEST_F(TableTest, HoldSpreadShowsTheFullFaceUpStep) {
    BuildTable();
    auto cards = Lay(0, {{S, 9, true}, {S, 8, true}, {S, 7, true}});
    // The column is squeezed to a step of 0.3 first. Holding a card must ignore that and use the
    // full 0.7, which puts the third card 1.4 below the first.
    Col(0)._positionOffsetOpened = {0, -0.3f, -0.01f};
    Col(0).HandleHoldPositions(cards[0]);
    EXPECT_TRUE(Near(cards[1]->transform().position(), cards[0]->RestingPosition + Vec3{0, -0.7f, -0.01f}));
    EXPECT_TRUE(Near(cards[2]->transform().position(), cards[0]->RestingPosition + Vec3{0, -1.4f, -0.02f}));
}

TEST_F(TableTest, InitialDealFliesTheCardsInThenHangsThemOnEachOther) {
    BuildTable();
    // Set on the game, not on the column: the column must pick the card height up during the deal,
    // as the check after the loop shows.
    Game().CardSizeVertical = 2.6f;
    Column& col = Col(0);
    std::vector<Card*> cards;
    for (int i = 0; i < 6; ++i) {
        Card* c = NewCard(S, 13 - i);
        // The last two of six cards are dealt face up, so there is one link between face-up cards
        // to test and four cards that must not record one.
        if (i >= 4) c->OpenTheCard();
        // During the deal the sorting orders are 10 to 15, passed in by the caller. They are
        // replaced by 0, 3, 6 and so on once the cards settle.
        col.AddCardInitial(c, kColumns + i);
        cards.push_back(c);
        EXPECT_EQ(c->SortingOrder, kColumns + i);
        Step(1);
    }
    EXPECT_FLOAT_EQ(col._cardSizeVertical, 2.6f);
    EXPECT_FALSE(col.IsEmpty);
    StepSeconds(0.25);
    const Vec3 p = col.transform().position();
    for (int i = 0; i < 6; ++i) {
        Card* c = cards[static_cast<size_t>(i)];
        // The deal spaces cards by the face-down step alone. Card 5 lands 1.0 below the column,
        // although the face-up card before it would give 0.8 + 0.7 = 1.5 in a normal layout.
        const Vec3 target = p + Vec3{0, -0.2f, -0.01f} * static_cast<float>(i);
        EXPECT_TRUE(Near(c->transform().position(), target)) << i;
        EXPECT_TRUE(Near(c->RestingPosition, target)) << i;
        EXPECT_EQ(c->OrderInColumn, i);
        EXPECT_EQ(c->CurrentColumnID, 0);
    }
    // The first card settles under the column once it is there.
    EXPECT_EQ(cards[0]->SortingOrder, 0);
    EXPECT_EQ(cards[0]->transform().parent(), &col.transform());
    // Later cards stay under the table object until SetColumnCardParents hangs them on each other,
    // so that call has to come after the flights.
    EXPECT_EQ(cards[1]->transform().parent(), &Game().Table->transform());

    col.SetColumnCardParents();
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(cards[static_cast<size_t>(i)]->SortingOrder, 3 * i) << i;
        EXPECT_EQ(cards[static_cast<size_t>(i)]->transform().parent(), cards[static_cast<size_t>(i - 1)]->Anchor()) << i;
    }
    EXPECT_FALSE(cards[3]->ChildCard);  // face down
    EXPECT_EQ(cards[4]->ChildCard.get(), cards[5]);
    EXPECT_FALSE(cards[5]->ChildCard);
    StepSeconds(0.25);
    EXPECT_TRUE(cards[5]->FrontShown());
    EXPECT_TRUE(cards[5]->_cardCollider->enabled());
    EXPECT_FALSE(cards[3]->FrontShown());
}

TEST_F(TableTest, LightAnimationShowsTheFrameAndPlaysFromTheStart) {
    BuildTable();
    GameObject* frame = GameObject::Create("Light", &Col(2).transform());
    auto* anim = frame->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Glow";
    clip->length = 0.5f;
    anim->AddClip(clip);
    anim->defaultClip = "Glow";
    // The frame starts out hidden, so PlayLightAnimation has to show it as well as start the clip.
    frame->SetActive(false);
    Col(2)._lightFrame = frame;
    Col(2).PlayLightAnimation();
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->currentClip(), "Glow");
}

// ---- Column: length and compression ----

TEST_F(TableTest, FaceDownStepStopsAtItsLimitThenTheFaceUpStepRises) {
    BuildTable();
    Column& col = Col(0);
    // Twice by 0.05 lands just below -0.1 in floats; it stops there, so face-down cards stay
    // a countable 0.1 apart, and the face-up step rises next.
    const float expected[] = {-0.15f, -0.10000001f, -0.10000001f};
    for (float e : expected) {
        col.ArrangeCardOffsets();
        EXPECT_FLOAT_EQ(col._positionOffsetClosed.y, e);
    }
    // Only the third call reaches this step: the first two use up the face-down step, then the
    // face-up one goes from -0.7 to -0.69.
    EXPECT_FLOAT_EQ(col._positionOffsetOpened.y, -0.69f);
}

TEST_F(TableTest, LongColumnIsCompressedToTheScreen) {
    BuildTable();
    Column& col = Col(4);
    std::vector<CardSpec> specs;
    for (int i = 0; i < 5; ++i) specs.push_back({S, 2, false});
    // The values rise from card to card, so the twenty hearts form no run and no set can be taken
    // away during the test.
    for (int i = 0; i < 20; ++i) specs.push_back({H, (i % 13) + 1, true});
    for (const CardSpec& s : specs) {
        Card* c = NewCard(s.type, s.value);
        if (s.up) c->OpenTheCardInstant();
        col.AddCardOnLoad(c);
    }
    ASSERT_EQ(col.GetClosedCardCount(), 5);
    // Five face-down steps of 0.2 and nineteen face-up steps of 0.7 make 14.3. The other 3.6 does
    // not depend on the steps, so squeezing cannot reduce it.
    EXPECT_FLOAT_EQ(col.CalculateTotalLength(), 17.9f);
    col.RefactorCardPositions();
    EXPECT_FLOAT_EQ(col._positionOffsetClosed.y, -0.10000001f);
    // The first 0.01 step that fits: 5 x 0.1 + 19 x 0.38 + 3.6 = 11.32, while 0.39 would give
    // 11.51 and exceed the table height of 11.5.
    EXPECT_NEAR(col._positionOffsetOpened.y, -0.38f, 0.002f);
    EXPECT_NEAR(col._totalLenghtOfColumn, 11.32f, 0.01f);
    EXPECT_LE(col._totalLenghtOfColumn, 11.5f);
    // Only the y parts change.
    EXPECT_FLOAT_EQ(col._positionOffsetOpened.z, -0.01f);

    // Receiving never widens the steps again.
    const float compressed = col._positionOffsetOpened.y;
    // Removes the card at position 10 and the fourteen on it. The ten that stay would fit with
    // wide steps, yet the plain refactoring must keep the squeezed ones.
    col.DepartCard(col.GetAllCards()[10]);
    col.RefactorCardPositions();
    EXPECT_FLOAT_EQ(col._positionOffsetOpened.y, compressed);

    // Re-expansion after cards left resets the steps and moves the cards.
    col.RefactorCardPositionsRemoved(true);
    EXPECT_FLOAT_EQ(col._positionOffsetOpened.y, -0.7f);
    EXPECT_FLOAT_EQ(col._positionOffsetClosed.y, -0.2f);
    StepSeconds(0.25);
    const auto& cards = col.GetAllCards();
    EXPECT_TRUE(Near(cards.back()->transform().position(), col.RestingPositionOf(col.GetCardsCount() - 1)));
    // The last of ten cards lies under five face-down steps of 0.2 and four face-up steps of 0.7,
    // 3.8 in all, and nine depth steps of 0.01.
    EXPECT_TRUE(Near(cards.back()->transform().position(),
                     col.transform().position() + Vec3{0, -1.0f - 0.7f * 4, -0.05f - 0.04f}));
}

TEST_F(TableTest, CornerIndexShrinksToTheStripLeftInViewAndComesBackWhenTheColumnOpensUp) {
    BuildTable();
    Column& col = Col(4);
    for (int i = 0; i < 25; ++i) {
        Card* c = NewCard(H, (i % 13) + 1);
        if (i >= 5) c->OpenTheCardInstant();
        col.AddCardOnLoad(c);
    }
    col.ArrangeColumnOnLoad();
    const auto& cards = col.GetAllCards();
    Card* covered = cards[10];
    Card* last = cards.back();
    ASSERT_TRUE(covered->_cardName && last->_cardName);
    // Nothing covers the last card, so its index keeps its normal place and serves as the
    // reference for the covered one.
    const Vec3 home = last->_cardName->transform().localPosition();
    const float strip = std::fabs(covered->RestingPosition.y - cards[11]->RestingPosition.y);
    ASSERT_LT(strip, 0.44f) << "the column should be squeezed";
    // Shrunk with the strip, toward the card's top; the uncovered last card keeps its size.
    const float scale = covered->_cardName->transform().localScale().x;
    // Below a strip of 0.44 the index shrinks in proportion. A strip of 0.38, the step the 25
    // cards above were squeezed to, gives a scale of about 0.86.
    EXPECT_NEAR(scale, strip / 0.44f, 1e-4f);
    EXPECT_GT(covered->_cardName->transform().localPosition().y, home.y);
    EXPECT_FLOAT_EQ(last->_cardName->transform().localScale().x, 1.0f);

    // Once cards leave and the rest spread again the index is whole and back in its place.
    col.DepartCard(cards[12]);
    col.RefactorCardPositionsRemoved(true);
    EXPECT_FLOAT_EQ(covered->_cardName->transform().localScale().x, 1.0f);
    EXPECT_TRUE(Near(covered->_cardName->transform().localPosition(), home));
}

struct GuardCase {
    const char* label;
    float cameraSize;
    int faceDown;
    int faceUp;
    float openedStep;  // where the face-up step ends
};

// The length can stay above the screen height whatever the steps are, so the squeezing loop needs
// its own end. With no card lying on a face-up one, raising the face-up step gains nothing and it
// stays at 0.7. With a hundred face-up cards it stops at 0.05, although 99 x 0.05 = 4.95 is still
// more than the screen height of 4.
TEST_F(TableTest, CompressionEndsWhereNoStepCanShortenTheColumn) {
    for (const GuardCase& c : {GuardCase{"one face-up card, tiny screen", 0.5f, 6, 1, -0.7f},
                               GuardCase{"no card, tiny screen", 0.5f, 0, 0, -0.7f},
                               GuardCase{"a hundred face-up cards, small screen", 2.0f, 0, 100, -0.05f}}) {
        BuildTable();
        Camera::main()->orthographicSize = c.cameraSize;
        Column& col = Col(0);
        for (int i = 0; i < c.faceDown + c.faceUp; ++i) {
            Card* card = NewCard(S, 5);
            if (i >= c.faceDown) card->OpenTheCardInstant();
            col.AddCardOnLoad(card);
        }
        col.RefactorCardPositions();  // must return
        EXPECT_NEAR(col._positionOffsetOpened.y, c.openedStep, 0.002f) << c.label;
        EXPECT_FLOAT_EQ(col._positionOffsetClosed.y, -0.10000001f) << c.label;
        // Each pass builds its own table, so the engine is shut down before the next one starts.
        Engine::Get().Shutdown();
    }
}

// ---- Column: sets ----

TEST_F(TableTest, RunOfThirteenIsRemovedAfterTheArrangementAndScores) {
    BuildTable();
    SeedHistory();
    auto below = Lay(0, {{H, 4, true}});
    // The run goes from the king down to the 2, twelve cards, and the ace from column 5 completes
    // it. With the 4H below, the column holds 14 cards until the set leaves.
    auto run = Lay(0, Run(S, 2));
    auto ace = Lay(5, {{S, 1, true}});
    const int score = Hud().InGameScore;
    MoveRun(ace[0], 0);
    Step(11);
    EXPECT_EQ(Col(0).GetCardsCount(), 14);
    EXPECT_TRUE(Input().canGetInput);
    Step(1);  // the arrangement ends: the set starts flying
    EXPECT_EQ(Col(0).GetCardsCount(), 1);
    EXPECT_FALSE(Input().canGetInput);
    EXPECT_FALSE(Col(0).IsAvailable);
    // The move costs one point and the set brings 100.
    EXPECT_EQ(Hud().InGameScore, score - 1 + 100);
    ASSERT_EQ(History().size(), 3u);  // the seed, the move, the set
    EXPECT_EQ(History().back()._moveType, MoveType::CompletedSet);
    EXPECT_EQ(History().back()._baseColumn, 0);
    // The 4H was already face up, so the set turned no card and its undo has none to turn back.
    EXPECT_FALSE(History().back()._isLastCardOpened);
    EXPECT_FALSE(below[0]->ChildCard);
    StepSeconds(0.5);
    EXPECT_FALSE(Input().canGetInput);  // still flying
    StepSeconds(0.5);
    EXPECT_TRUE(Input().canGetInput);
    EXPECT_TRUE(Col(0).IsAvailable);
    EXPECT_EQ(Game().completedSets, 1);
    EXPECT_EQ(Game().setsBeingRemoved, 0);
    Card* king = run[0];
    EXPECT_EQ(king->transform().parent(), &Game().CompletedPile->transform());
    EXPECT_TRUE(king->gameObject().activeSelf());
    EXPECT_TRUE(king->InCollected);
    EXPECT_FALSE(king->_cardCollider->enabled());
    // The order is the number of sets completed before this one, minus 9: -9 for the first, -7 for
    // the third. The king is the one card of the set that stays visible.
    EXPECT_EQ(king->SortingOrder, -9);
    EXPECT_TRUE(Near(king->transform().position(), kPile));
    EXPECT_FALSE(ace[0]->gameObject().activeSelf());
    for (size_t i = 1; i < run.size(); ++i) EXPECT_FALSE(run[i]->gameObject().activeSelf());
    EXPECT_EQ(Col(0).LastGroupCards().size(), 1u);
    // The dark panel lifts only in this later stretch, after the gate has opened: with the set
    // gone nothing lies on the 4H and it can be moved again.
    StepSeconds(0.3);  // the column closes up again and re-darkens
    EXPECT_FALSE(below[0]->_darkPanel->activeSelf());
    EXPECT_TRUE(below[0]->_cardCollider->enabled());
    // The pile holds the set from its ace to its king, for the saved game.
    Transform& pile = Game().CompletedPile->transform();
    ASSERT_EQ(pile.childCount(), 13);
    EXPECT_EQ(pile.GetChild(0)->gameObject().GetComponent<Card>(), ace[0]);
    EXPECT_EQ(pile.GetChild(12)->gameObject().GetComponent<Card>(), king);
}

TEST_F(TableTest, LaterSetsStackNearerTheCamera) {
    BuildTable();
    CompletedSets(2);
    auto run = Lay(0, Run(S, 2));
    auto ace = Lay(5, {{S, 1, true}});
    MoveRun(ace[0], 0);
    StepSeconds(1.2);
    EXPECT_EQ(Game().completedSets, 3);
    // Each earlier set moves the place 0.01 nearer to the camera; two of them give -0.02.
    EXPECT_TRUE(Near(run[0]->transform().position(), kPile + Vec3{0, 0, -0.02f}));
    EXPECT_EQ(run[0]->SortingOrder, 2 - 9);
}

TEST_F(TableTest, SetOverAFaceDownCardMarksItAtOnceAndTurnsItAfterTheFlight) {
    BuildTable();
    SeedHistory();
    auto below = Lay(0, {{H, 4, false}});
    Lay(0, Run(S, 2));
    auto ace = Lay(5, {{S, 1, true}});
    MoveRun(ace[0], 0);
    StepSeconds(0.2);
    // The state is set when the set leaves the column, ahead of the picture. The history entry and
    // the saved record are written at that moment and must already count this card as face up, or
    // a game continued during the flight would show it face down.
    EXPECT_TRUE(below[0]->IsOpened);
    EXPECT_FALSE(below[0]->FrontShown());
    ASSERT_EQ(History().size(), 3u);
    EXPECT_TRUE(History().back()._isLastCardOpened);
    // The record saw the column with the card already face up.
    EXPECT_EQ(Record().ColumnsCardCount[0], 1);
    EXPECT_EQ(Record().ColumnsClosedCardCount[0], 0);
    EXPECT_EQ(Record().CompletedSetCount, 1);
    StepSeconds(0.6);
    EXPECT_FALSE(below[0]->FrontShown());
    StepSeconds(0.6);
    EXPECT_TRUE(below[0]->FrontShown());
    EXPECT_TRUE(below[0]->_cardCollider->enabled());
}

TEST_F(TableTest, SetFromAColumnHoldingNothingElseLeavesItEmpty) {
    BuildTable();
    SeedHistory();
    Lay(0, Run(S, 2));
    auto ace = Lay(5, {{S, 1, true}});
    MoveRun(ace[0], 0);
    StepSeconds(0.2);
    // The column counts as empty as soon as the set leaves it, before the cards have landed. The
    // checks after the flight make sure that its end does not undo this.
    EXPECT_TRUE(Col(0).IsEmpty);
    EXPECT_TRUE(Col(0)._columnCollider->enabled());
    StepSeconds(1.0);
    EXPECT_TRUE(Col(0).LastGroupCards().empty());
    EXPECT_TRUE(Col(0).IsAvailable);
    EXPECT_TRUE(Col(0)._columnCollider->enabled());
    EXPECT_TRUE(Input().canGetInput);
}

TEST_F(TableTest, LastSetWinsBeforeAnyCardFliesAndRecordsNoUndo) {
    BuildTable();
    SeedHistory();
    // Marked as ongoing first, so that finding it false later shows that the win was handled.
    Record().anyOngoingGame = true;
    CompletedSets(7);
    auto run = Lay(0, Run(S, 2));
    auto ace = Lay(5, {{S, 1, true}});
    MoveRun(ace[0], 0);
    Step(12);
    EXPECT_FALSE(Record().anyOngoingGame);  // OnWin ran
    EXPECT_FALSE(Input().canGetInput);
    EXPECT_EQ(History().size(), 2u);  // the seed and the move; the winning set has no undo
    // A wide tolerance of 0.05 proves that no card has come near the pile yet: the win is handled
    // before the first flight, so a game closed during the animation is already won.
    for (Card* c : run) EXPECT_FALSE(Near(c->transform().position(), kPile, 0.05f));
    EXPECT_FALSE(Near(ace[0]->transform().position(), kPile, 0.05f));
    StepSeconds(1.5);
    EXPECT_EQ(Game().completedSets, 8);
    // After a normal set the gate opens again on landing. After the winning one neither the gate
    // nor the column may open, or cards could be moved in a finished game.
    EXPECT_FALSE(Input().canGetInput);
    EXPECT_FALSE(Col(0).IsAvailable);
    // Seven sets lie on the pile already, so the eighth takes depth -0.07.
    EXPECT_TRUE(Near(run[0]->transform().position(), kPile + Vec3{0, 0, -0.07f}));
}

TEST_F(TableTest, TwoSetsInOneActionBothCountAndTheSecondWins) {
    BuildTable();
    SeedHistory();
    Record().anyOngoingGame = true;
    CompletedSets(6);
    auto spades = Lay(0, Run(S, 2));
    auto hearts = Lay(1, Run(H, 2));
    // A row deal drops an ace on each column in the same frame.
    Card* aceS = NewCard(S, 1);
    Card* aceH = NewCard(H, 1);
    // Dropping dealt cards records no move here, which is why the history below holds just the
    // seed and the first set.
    DropDealt(aceS, 0);
    DropDealt(aceH, 1);
    StepSeconds(0.2);
    // Sets already on their way count toward the win: six completed and one in flight make the
    // second set the eighth, though none of the two has landed.
    EXPECT_EQ(Game().setsBeingRemoved, 2);
    EXPECT_FALSE(Record().anyOngoingGame);  // the second set is the game's last
    EXPECT_EQ(History().size(), 2u);   // only the first is recorded
    EXPECT_FALSE(Input().canGetInput);
    StepSeconds(1.5);
    EXPECT_EQ(Game().completedSets, 8);
    EXPECT_EQ(Game().setsBeingRemoved, 0);
    EXPECT_FALSE(Input().canGetInput);  // the game is won; the gate stays shut
    // Pile places follow the order in which the sets left their columns: the spades, with six sets
    // before them, get -0.06 and the hearts -0.07.
    EXPECT_TRUE(Near(spades[0]->transform().position(), kPile + Vec3{0, 0, -0.06f}));
    EXPECT_TRUE(Near(hearts[0]->transform().position(), kPile + Vec3{0, 0, -0.07f}));
}

TEST_F(TableTest, TwoSetsMidGameOpenTheGateOnlyWhenBothHaveLanded) {
    BuildTable();
    SeedHistory();
    Lay(0, Run(S, 2));
    Lay(1, Run(H, 2));
    Card* aceS = NewCard(S, 1);
    DropDealt(aceS, 0);
    // Three frames apart, so there is a moment when one set has landed and the other is still
    // flying.
    Step(3);
    Card* aceH = NewCard(H, 1);
    DropDealt(aceH, 1);
    // The first set lands three frames before the second.
    for (int i = 0; i < 120 && Game().completedSets < 1; ++i) Step();
    ASSERT_EQ(Game().completedSets, 1);
    // The gate is shared by all flights. If the first landing opened it, a move could be made
    // while cards of the other set are still in the air.
    EXPECT_FALSE(Input().canGetInput);
    StepSeconds(0.2);
    EXPECT_EQ(Game().completedSets, 2);
    EXPECT_TRUE(Input().canGetInput);
}

TEST_F(TableTest, SetUndoBringsTheSetBackOnlyWhileInputIsAllowed) {
    BuildTable();
    SeedHistory();
    auto below = Lay(0, {{H, 4, true}});
    auto run = Lay(0, Run(S, 2));
    auto ace = Lay(5, {{S, 1, true}});
    MoveRun(ace[0], 0);
    StepSeconds(1.2);
    ASSERT_EQ(Game().completedSets, 1);

    // With the gate shut an undo must change nothing: the count stays and the thirteen cards
    // remain on the pile.
    Input().canGetInput = false;
    Undo().Undo(false);
    EXPECT_EQ(Game().completedSets, 1);
    EXPECT_EQ(Game().CompletedPile->transform().childCount(), 13);

    // The set comes back with the move that completed it.
    Input().canGetInput = true;
    // One call takes back two history entries, the set and the move before it. The 4H and twelve
    // spades return to column 0, and the ace goes on to column 5.
    Undo().Undo(false);
    EXPECT_EQ(Game().completedSets, 0);
    EXPECT_EQ(Game().CompletedPile->transform().childCount(), 0);
    ASSERT_EQ(Col(0).GetCardsCount(), 13);
    EXPECT_EQ(Col(0).GetAllCards()[1], run[0]);
    EXPECT_EQ(Col(5).GetAllCards().back(), ace[0]);
    StepSeconds(0.25);
    for (Card* c : Col(0).GetAllCards()) {
        EXPECT_TRUE(c->gameObject().activeSelf());
        EXPECT_FALSE(c->InCollected);
        EXPECT_TRUE(Near(c->transform().position(), c->RestingPosition));
    }
    // Counted again after the animation, since its end must not add or drop cards.
    EXPECT_EQ(Col(0).GetCardsCount(), 13);
    EXPECT_EQ(below[0]->ChildCard.get(), run[0]);
}

// ---- Column: darkening and the open-column helpers ----

TEST_F(TableTest, FaceUpCardUnderAForeignRunIsDarkenedAndUntouchable) {
    BuildTable();
    // The 7S fits the 8H in value but not in suit, so the 8H cannot move with what lies on it. The
    // 7S and 6S form a run and stay playable.
    auto cards = Lay(6, {{S, 3, false}, {H, 8, true}, {S, 7, true}, {S, 6, true}});
    EXPECT_TRUE(cards[1]->_darkPanel->activeSelf());
    EXPECT_FALSE(cards[1]->_cardCollider->enabled());
    for (Card* c : {cards[2], cards[3]}) {
        EXPECT_FALSE(c->_darkPanel->activeSelf());
        EXPECT_TRUE(c->_cardCollider->enabled());
    }
    EXPECT_FALSE(cards[0]->_darkPanel->activeSelf());
    EXPECT_FALSE(cards[0]->_cardCollider->enabled());
    // A touch on the 8H's visible strip finds no card.
    const Vec3 strip = cards[1]->transform().position() + Vec3{0, 0.9f, 0};
    ContactFilter2D filter;
    // Limits the search to the card layer, so other colliders cannot answer for a card.
    filter.SetLayerMask({"Playing Card"});
    EXPECT_EQ(Physics2D::OverlapPoint(strip.xy(), filter), nullptr);
    const Vec3 sevenStrip = cards[2]->transform().position() + Vec3{0, 0.9f, 0};
    BoxCollider2D* hit = Physics2D::OverlapPoint(sevenStrip.xy(), filter);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().GetComponent<Card>(), cards[2]);
}

TEST_F(TableTest, OpenColumnHelpersRaiseAndRestoreTheFaceDownCards) {
    BuildTable();
    auto cards = Lay(2, {{S, 3, false}, {S, 9, false}, {H, 8, true}});
    Column& col = Col(2);
    col.SendClosedCardsFront();
    // For the time being the face-down cards can be touched: they come to the front with a light
    // and a working collider, while the face-up card is darkened. SendClosedCardsBack has to
    // reverse each of these changes, including the orders 0 and 3.
    EXPECT_EQ(cards[0]->SortingOrder, 100);
    EXPECT_EQ(cards[1]->SortingLayer, "Front");
    EXPECT_TRUE(cards[1]->_cardLight->activeSelf());
    EXPECT_TRUE(cards[1]->_cardCollider->enabled());
    EXPECT_TRUE(cards[2]->_darkPanel->activeSelf());
    col.SendClosedCardsBack();
    EXPECT_EQ(cards[0]->SortingOrder, 0);
    EXPECT_EQ(cards[1]->SortingOrder, 3);
    EXPECT_EQ(cards[1]->SortingLayer, "Card");
    EXPECT_FALSE(cards[1]->_cardLight->activeSelf());
    EXPECT_FALSE(cards[1]->_cardCollider->enabled());
    EXPECT_FALSE(cards[2]->_darkPanel->activeSelf());
    EXPECT_TRUE(cards[2]->_cardCollider->enabled());

    col.Preview();
    StepSeconds(0.25);
    // Unlike the two helpers above, Preview really turns the cards: none counts as face down
    // afterwards, and the links between face-up cards are built anew.
    EXPECT_EQ(col.GetClosedCardCount(), 0);
    for (Card* c : cards) EXPECT_TRUE(c->FrontShown());
    EXPECT_EQ(cards[0]->ChildCard.get(), cards[1]);
    EXPECT_TRUE(cards[0]->_darkPanel->activeSelf());  // 3S under 9S cannot move
    EXPECT_TRUE(col.IsAvailable);
}

// ---- Column: saved game ----

struct Seen {
    int32_t id;
    int value;
    CardType type;
    bool up;
    bool dark;
    Vec3 position;
};

// Copies plain values out of the cards and keeps no pointers, because the table is built again
// between the two looks.
std::vector<std::vector<Seen>> Look(int columns, const std::function<Column&(int)>& col) {
    std::vector<std::vector<Seen>> out;
    for (int i = 0; i < columns; ++i) {
        std::vector<Seen> cards;
        for (Card* c : col(i).GetAllCards())
            cards.push_back({c->Id, c->Value, c->Type, c->FrontShown(), c->_darkPanel->activeSelf(), c->transform().position()});
        out.push_back(cards);
    }
    return out;
}

TEST_F(TableTest, SavedColumnsLoadOntoAFreshTableAsTheyWere) {
    BuildTable(100);
    Lay(0, {{S, 3, false}, {S, 9, false}, {H, 8, true}, {S, 7, true}, {S, 6, true}});
    Lay(3, {{H, 13, true}});
    std::vector<CardSpec> tall;
    // Five face-down and twenty face-up cards are too long for the table, so equal positions after
    // loading also prove that the squeezed steps are worked out again.
    for (int i = 0; i < 5; ++i) tall.push_back({S, 2, false});
    for (int i = 0; i < 20; ++i) tall.push_back({H, 13 - (i % 13), true});
    Lay(7, tall);
    const size_t deckSize = Game().GameCards.size();
    // The record names cards by id, that is by place in the deck. The new deck must therefore be
    // made in the same order, or the ids would point to other cards.
    std::vector<std::pair<CardType, int>> deck;
    for (Card* c : Game().GameCards) deck.emplace_back(c->Type, c->Value);
    Game().SaveData();
    auto before = Look(kColumns, [this](int i) -> Column& { return Col(i); });
    // Run lengths are compared as well, since the record stores just ids and counts and the column
    // must find its last group by itself.
    std::vector<size_t> runs;
    for (int i = 0; i < kColumns; ++i) runs.push_back(Col(i).LastGroupCards().size());

    BuildTable(101);
    for (auto [type, value] : deck) NewCard(type, value);
    ASSERT_EQ(Game().GameCards.size(), deckSize);
    for (int i = 0; i < kColumns; ++i) EXPECT_TRUE(LoadColumnFromRecord(i)) << i;
    // Placed without animation: right now, before any frame.
    auto after = Look(kColumns, [this](int i) -> Column& { return Col(i); });
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < kColumns; ++i) {
        ASSERT_EQ(after[static_cast<size_t>(i)].size(), before[static_cast<size_t>(i)].size()) << i;
        EXPECT_EQ(Col(i).LastGroupCards().size(), runs[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(Col(i).IsEmpty, before[static_cast<size_t>(i)].empty()) << i;
        for (size_t k = 0; k < after[static_cast<size_t>(i)].size(); ++k) {
            const Seen& a = after[static_cast<size_t>(i)][k];
            const Seen& b = before[static_cast<size_t>(i)][k];
            EXPECT_EQ(a.id, b.id);
            EXPECT_EQ(a.value, b.value);
            EXPECT_EQ(a.type, b.type);
            EXPECT_EQ(a.up, b.up) << i << "/" << k;
            EXPECT_EQ(a.dark, b.dark) << i << "/" << k;
            EXPECT_TRUE(Near(a.position, b.position)) << i << "/" << k;
        }
    }
    EXPECT_FALSE(Col(0).GetAllCards()[2]->_cardCollider->enabled());  // the darkened 8H
    EXPECT_TRUE(Col(0).GetAllCards()[4]->_cardCollider->enabled());
}

// One way to spoil a record that is valid otherwise, so a refusal can be traced to that single
// field.
struct BadRecordCase {
    const char* label;
    std::function<void(PlayerSaveData&)> damage;
};

TEST_F(TableTest, DamagedSavedColumnIsRefusedAndLeavesTheColumnEmpty) {
    const std::vector<BadRecordCase> cases = {
        {"card id past the deck", [](PlayerSaveData& d) { d.CardsInColumns.at(0, 1) = 500; }},
        {"negative card id", [](PlayerSaveData& d) { d.CardsInColumns.at(0, 0) = -1; }},
        {"same card twice", [](PlayerSaveData& d) { d.CardsInColumns.at(0, 2) = d.CardsInColumns.at(0, 0); }},
        {"count past 104", [](PlayerSaveData& d) { d.ColumnsCardCount[0] = 105; }},
        {"negative count", [](PlayerSaveData& d) { d.ColumnsCardCount[0] = -3; }},
        {"more face-down than cards", [](PlayerSaveData& d) { d.ColumnsClosedCardCount[0] = 4; }},
        {"count list too short", [](PlayerSaveData& d) { d.ColumnsCardCount.clear(); }},
        {"grid of the wrong shape", [](PlayerSaveData& d) { d.CardsInColumns = IntGrid(1, 2); }},
    };
    for (const BadRecordCase& c : cases) {
        BuildTable();
        // The record is reset in every pass so that the damage done by one case does not reach the
        // next.
        Record() = PlayerSaveData{};
        for (int v = 1; v <= 5; ++v) NewCard(S, v);
        PlayerSaveData& d = Record();
        // The sound starting point: a deck of five with ids 0 to 4, and column 0 holding ids 0, 1
        // and 2 with the first face down.
        d.ColumnsCardCount[0] = 3;
        d.ColumnsClosedCardCount[0] = 1;
        for (int k = 0; k < 3; ++k) d.CardsInColumns.at(0, k) = k;
        c.damage(d);
        EXPECT_FALSE(LoadColumnFromRecord(0)) << c.label;
        EXPECT_TRUE(Col(0).IsEmpty) << c.label;
        EXPECT_EQ(Col(0).GetCardsCount(), 0) << c.label;
        // A refusal must come before any card is placed; a column filled halfway would leave cards
        // that claim a column not holding them.
        for (Card* card : Game().GameCards) EXPECT_EQ(card->CurrentColumnID, -1) << c.label;
        Engine::Get().Shutdown();
    }
}

TEST_F(TableTest, SavingIntoARecordOfTheWrongShapeRepairsItsColumnFields) {
    BuildTable();
    // Column 9 lies outside both wrong shapes, two counts and a 3 by 3 grid, so saving has to
    // restore the sizes before it writes.
    auto cards = Lay(9, {{S, 3, false}, {H, 8, true}});
    Record().ColumnsCardCount.assign(2, 0);
    Record().CardsInColumns = IntGrid(3, 3);
    Game().SaveData();
    ASSERT_EQ(Record().ColumnsCardCount.size(), 10u);
    EXPECT_EQ(Record().ColumnsCardCount[9], 2);
    EXPECT_EQ(Record().ColumnsClosedCardCount[9], 1);
    EXPECT_EQ(Record().CardsInColumns.at(9, 0), cards[0]->Id);
    EXPECT_EQ(Record().CardsInColumns.at(9, 1), cards[1]->Id);
}

}  // namespace
}  // namespace spider
