// Touch input on a small table: press, drag and release of cards through the engine's
// pointer, taps against drops, refused presses, the gate, the stock and the power-ups.
#include <gtest/gtest.h>

#include <vector>

#include "game/play_table.h"

namespace spider {
namespace {

using testing::CardSpec;

constexpr CardType S = CardType::Spades;
constexpr CardType H = CardType::Hearts;
constexpr CardType D = CardType::Diamonds;

class InputTest : public testing::PlayTable {
protected:
    // Column 0: a lone 7♠; column 1: 8♥; column 2: 9♦ under 8♥ (not the last card).
    void SetUpTable() {
        BuildTable(4);
        seven_ = Lay(0, {{S, 7}})[0];
        eight_ = Lay(1, {{H, 8}})[0];
        buried_ = Lay(2, {{D, 9}, {H, 8}, {S, 2}});
        Lay(3, {{D, 13}});
        Hints().SearchForHint();
        Input().stopHintTimer = [this] { ++timerStops_; };
        Input().startHintTimer = [this] { ++timerStarts_; };
    }
    Card* seven_ = nullptr;
    Card* eight_ = nullptr;
    std::vector<Card*> buried_;
    int timerStops_ = 0;
    int timerStarts_ = 0;
};

TEST_F(InputTest, DragOntoALegalCardIsOneMove) {
    SetUpTable();
    Drag(At(seven_), At(eight_) + Vec3{0, -0.7f, 0});
    StepSeconds(0.3);
    EXPECT_EQ(seven_->CurrentColumnID, 1);
    EXPECT_EQ(Moves(), 1);
    ASSERT_EQ(Records(), 1);
    EXPECT_EQ(History()[0]._baseColumn, 0);
    EXPECT_EQ(History()[0]._targetColumn, 1);
    EXPECT_TRUE(Game().IsThereAnyChange);
    EXPECT_EQ(timerStops_, 1);
    EXPECT_EQ(timerStarts_, 1);
}

struct ReleaseCase {
    float distance;
    bool tap;
};

TEST_F(InputTest, ReleaseJustShortOfTheThresholdIsATap) {
    for (ReleaseCase c : {ReleaseCase{0.79f, true}, ReleaseCase{0.81f, false}}) {
        SetUpTable();
        const Vec3 start = At(seven_);
        Press(start);
        MoveTo(start + Vec3{0, -c.distance / 2, 0});
        Release(start + Vec3{0, -c.distance, 0});
        StepSeconds(0.3);
        // A tap asks tap-to-move (onto the 8♥); a drop over bare table snaps back. (The
        // pointer goes through whole pixels, so the drop case stands a little past 0.8.)
        EXPECT_EQ(seven_->CurrentColumnID, c.tap ? 1 : 0) << c.distance;
        EXPECT_EQ(Moves(), c.tap ? 1 : 0) << c.distance;
        if (!c.tap) {
            EXPECT_NEAR(At(seven_).y, seven_->RestingPosition.y, 1e-3);
        }
    }
}

TEST_F(InputTest, ThresholdIsExactInWorldUnits) {
    for (ReleaseCase c : {ReleaseCase{0.79f, true}, ReleaseCase{0.8f, false}}) {
        SetUpTable();
        // From the origin, so the distance is the float itself.
        Input()._selected = &seven_->gameObject();
        Input()._firstInputPosition = {0, 0, 0};
        Input()._inputPosition = {0, -c.distance, 0};
        Input().OnInputEnded();
        StepSeconds(0.3);
        EXPECT_EQ(Moves(), c.tap ? 1 : 0) << c.distance;
        EXPECT_FALSE(Input()._selected);
    }
}

TEST_F(InputTest, DropOntoACardThatIsNotLastSnapsBack) {
    SetUpTable();
    // The 8♥ of column 2 has the right value but a 2♠ lies on it; aim at its uncovered strip.
    const Vec3 target = At(buried_[1]);
    Drag(At(seven_), {target.x, target.y + 0.2f, target.z});
    StepSeconds(0.3);
    EXPECT_EQ(seven_->CurrentColumnID, 0);
    EXPECT_EQ(Moves(), 0);
    EXPECT_NEAR(At(seven_).x, seven_->RestingPosition.x, 1e-3);
}

TEST_F(InputTest, PressOnABusyColumnSelectsNothing) {
    SetUpTable();
    Col(0).IsAvailable = false;
    Press(At(seven_));
    EXPECT_FALSE(Input()._selected);
    Col(0).IsAvailable = true;  // the column settles before the release
    Release(At(seven_));
    StepSeconds(0.3);
    EXPECT_EQ(seven_->CurrentColumnID, 0);
    EXPECT_EQ(Moves(), 0);
    EXPECT_EQ(timerStarts_, 0);
}

TEST_F(InputTest, PressOnBareTableStopsTheHintTimerUntilACardRelease) {
    SetUpTable();
    Press({0, -3, 0});
    Release({0, -3, 0});
    EXPECT_EQ(timerStops_, 1);
    EXPECT_EQ(timerStarts_, 0);
}

TEST_F(InputTest, ClosingTheGateDuringADragDropsTheRunAtOnce) {
    SetUpTable();
    Press(At(seven_));
    MoveTo(At(eight_) + Vec3{0, -0.3f, 0});
    MoveTo(At(eight_) + Vec3{0, -0.7f, 0});
    Input().canGetInput = false;
    Step();
    EXPECT_FALSE(Input().isMoving);
    StepSeconds(0.3);
    EXPECT_EQ(seven_->CurrentColumnID, 1);
    EXPECT_EQ(Moves(), 1);
}

TEST_F(InputTest, DragOfARunThatCannotMoveLeavesItInPlace) {
    SetUpTable();
    Card* nine = buried_[0];  // 9♦ under 8♥ 2♠: not a run
    const Vec3 before = At(nine);
    nine->Hold(before);
    nine->Move(before + Vec3{3, 0, 0});
    EXPECT_NEAR(At(nine).x, before.x, 1e-4);
    nine->Drop();
    StepSeconds(0.3);
    EXPECT_EQ(nine->CurrentColumnID, 2);
    EXPECT_EQ(Moves(), 0);
}

TEST_F(InputTest, TapOnACardThatCannotMoveShakes) {
    SetUpTable();
    Card* nine = buried_[0];
    nine->Tapped();
    EXPECT_FALSE(Col(2).IsAvailable);  // shaking
    StepSeconds(0.5);
    EXPECT_TRUE(Col(2).IsAvailable);
    EXPECT_EQ(Moves(), 0);
}

TEST_F(InputTest, PowerUpsTakeCardPressesButNotTheStock) {
    SetUpTable();
    bool swapOpen = true;
    bool previewOpen = false;
    std::vector<int> swapped;
    std::vector<int> previewed;
    Game().isPowerUpOpen = [&] { return swapOpen || previewOpen; };
    Input().isSwapOpen = [&] { return swapOpen; };
    Input().isPreviewOpen = [&] { return previewOpen; };
    Input().swapCardClicked = [&](Card& c) { swapped.push_back(c.Id); };
    Input().previewColumnClicked = [&](Column& c) { previewed.push_back(c.ColumnID); };

    Press(At(seven_));
    Release(At(seven_));
    EXPECT_EQ(swapped, std::vector<int>{seven_->Id});
    EXPECT_FALSE(Input()._selected);

    swapOpen = false;
    previewOpen = true;
    Press(At(seven_));  // its column has no face-down card: nothing
    Release(At(seven_));
    EXPECT_TRUE(previewed.empty());
    EXPECT_EQ(Moves(), 0);

    // The stock still answers: the deal is asked for (and refused by the stock itself here,
    // with a power-up open or not), and the press selects nothing.
    Press(Stock().transform().position());
    EXPECT_FALSE(Input()._selected);
    Release(Stock().transform().position());
}

TEST_F(InputTest, NothingIsReadWhileTheGateIsOff) {
    SetUpTable();
    Input().canGetInput = false;
    Drag(At(seven_), At(eight_) + Vec3{0, -0.7f, 0});
    StepSeconds(0.3);
    EXPECT_EQ(seven_->CurrentColumnID, 0);
    EXPECT_EQ(timerStops_, 0);
}

}  // namespace
}  // namespace spider
