// The power-ups' side of the game on a small table built in code: gold is taken only when a
// mode bought with it has changed the table, and a power-up leaves no undo behind it, also
// after moves.
#include <gtest/gtest.h>

#include "foundation/UltimateScript.h"
#include "game/PowerUps.h"
#include "game/TappedMoves.h"
#include "game/play_table.h"

namespace spider {
namespace {

constexpr CardType S = CardType::Spades;
constexpr CardType H = CardType::Hearts;

class PowerUpTest : public testing::PlayTable {
protected:
    void BuildPowerUps() {
        BuildTable(4);
        auto* refs = ReferencesGame::Inst();
        GameObject* holder = GameObject::Create("PowerUps");
        refs->PreviewCont = holder->AddComponent<PreviewController>();
        refs->SwapCont = holder->AddComponent<SwapController>();
        popup_ = GameObject::Create("Offer")->AddComponent<PowerUpPopup>();
        Record().PlayerGold = 5;
    }
    PowerUpPopup* popup_ = nullptr;
};

TEST_F(PowerUpTest, GoldIsTakenOnlyWhenTheModeChangesTheTable) {
    struct Case {
        const char* what;
        int32_t type;
        bool faceDown;  // column 0 holds a face-down card for the open column to turn
        bool ended;
        int32_t goldAfter;
    };
    const Case cases[] = {
        {"open column starts", 0, true, false, 4},
        {"open column on a table without face-down cards", 0, false, false, 5},
        {"open column on an ended game", 0, true, true, 5},
        {"swap starts", 1, true, false, 4},
        {"swap on an ended game", 1, true, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildPowerUps();
        Lay(0, {{S, 9, !c.faceDown}, {S, 8, true}});
        Lay(1, {{H, 4, true}});
        if (c.ended) Game().OnLose();
        popup_->OnPowerUpPurchased(c.type);
        EXPECT_EQ(Record().PlayerGold, 5) << "a mode not used yet costs nothing";
        if (c.type == 0) {
            ReferencesGame::Inst()->PreviewCont->ActivatePreview(Col(0));
        } else {
            SwapController& swap = *ReferencesGame::Inst()->SwapCont;
            swap.CardClicked(*Col(0)._cards.back());
            swap.CardClicked(*Col(1)._cards.back());
        }
        EXPECT_EQ(Record().PlayerGold, c.goldAfter);
        Engine::Get().Shutdown();
    }
}

TEST_F(PowerUpTest, APowerUpAfterMovesLeavesNoUndo) {
    for (const int32_t type : {0, 1}) {
        SCOPED_TRACE(type == 0 ? "open column" : "swap");
        BuildPowerUps();
        // The move turns the 3S; the 2S stays face down for the open column.
        auto run = Lay(0, {{S, 2, false}, {S, 3, false}, {S, 9, true}, {S, 8, true}});
        auto target = Lay(1, {{H, 10, true}});
        Lay(2, {{H, 4, true}});
        ASSERT_TRUE(RecordedCardMove(*run[2], Col(1)));
        StepSeconds(0.3);
        ASSERT_EQ(History().size(), 1u);
        const int32_t moves = Game().GetMoveCount();
        popup_->OnPowerUpPurchased(type);
        if (type == 0) {
            ReferencesGame::Inst()->PreviewCont->ActivatePreview(Col(0));
        } else {
            SwapController& swap = *ReferencesGame::Inst()->SwapCont;
            swap.CardClicked(*target[0]);
            swap.CardClicked(*Col(2)._cards.back());
        }
        StepSeconds(0.3);
        EXPECT_TRUE(History().empty());
        EXPECT_TRUE(Record().savedMoveList.empty());
        EXPECT_EQ(Game().GetMoveCount(), moves);
        EXPECT_EQ(Record().PlayerGold, 4);
        Engine::Get().Shutdown();
    }
}

}  // namespace
}  // namespace spider
