// An ended game stays ended: the menu's restart neither gives it up again nor deals it again.
#include <gtest/gtest.h>

#include "foundation/SessionDataContainer.h"
#include "game/InGameCanvas.h"
#include "game/play_table.h"
#include "scenes/UiBuild.h"

namespace spider {
namespace {

// Both outcomes run the same course on a scene of their own: end the game, copy the record, press
// restart, then check that session flags, scene and record show no new deal.
class GameEndTest : public testing::PlayTable {};

TEST_F(GameEndTest, RestartIsRefusedOnAnEndedGame) {
    struct Case {
        const char* what;
        bool won;
    };
    for (const Case c : {Case{"won", true}, Case{"given up", false}}) {
        SCOPED_TRACE(c.what);
        BuildTableScene({.columns = 1, .sessionData = true});
        auto* screen = build::Canvas("GameScreen", 20)->AddComponent<InGameCanvas>();
        Step();
        const int scene = SceneManager::GetActiveScene()->buildIndex();
        Record().totalGame_1 = 3;
        Record().savedGameType = 2;
        if (c.won)
            Game().OnWin();
        else
            Game().OnLose();
        // Copied after OnWin or OnLose, so whatever ending the game writes to the record is not
        // mistaken for an effect of the restart.
        const PlayerSaveData ended = Record();
        // Reloading the same scene would leave its build index equal; this reference exposes the
        // reload by no longer holding a live controller.
        Ref<MainGameController> game(&Game());
        screen->RestartButton();
        Step(2);
        auto* session = SessionDataContainer::Inst();
        EXPECT_FALSE(session->IsRestarted);
        EXPECT_FALSE(session->FirstDeckRestarted);
        EXPECT_TRUE(game) << "the game scene was loaded again";
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), scene);
        EXPECT_EQ(Record().totalGame_1, ended.totalGame_1);
        EXPECT_EQ(Record().savedGameType, ended.savedGameType);
        // Runs inside the loop so the second case doesn't inherit the first one's ended game.
        Engine::Get().Shutdown();
    }
}

}  // namespace
}  // namespace spider
