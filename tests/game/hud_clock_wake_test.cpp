// A still table sleeps, but the loop must wake for the game clock's next second; a wake
// asked for holds for the next wait only.
#include <gtest/gtest.h>

#include "game/play_table.h"

namespace spider {
namespace {

class HudClockWake : public testing::PlayTable {};

TEST_F(HudClockWake, TheLoopWakesByTheClocksNextSecond) {
    BuildTableScene({.columns = 4});
    for (float shown : {2.5f, 2.99f, 40.0f}) {
        EditGame([shown](rules::Game& g) { g.clock = shown; });
        Step();
        const double next = std::floor(Hud().GameTime) + 1 - Hud().GameTime;
        auto wake = Engine::Get().NextTimedWake();
        ASSERT_TRUE(wake) << shown;
        EXPECT_LE(*wake, next + 1e-4) << shown;
    }
}

class EngineWake : public testing::EngineTest {};

TEST_F(EngineWake, AWakeRequestHoldsUntilTheNextFrame) {
    BuildScene([](Scene&) {});
    Step();
    EXPECT_FALSE(Engine::Get().NextTimedWake());
    Engine::Get().RequestWake(0.75);
    Engine::Get().RequestWake(2.0);  // the earlier request wins
    ASSERT_TRUE(Engine::Get().NextTimedWake());
    EXPECT_NEAR(*Engine::Get().NextTimedWake(), 0.75, 1e-9);
    Step();
    EXPECT_FALSE(Engine::Get().NextTimedWake());
}

}  // namespace
}  // namespace spider
