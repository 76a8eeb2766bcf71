// The splash has the window scale the table ahead; that is only worth its time when the
// next screen then draws the table at exactly those sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "foundation/SaveFile.h"
#include "platform/draw_ahead.h"
#include "platform/files.h"
#include "scenes/Scenes.h"
#include "app/prepared_game.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

using PixelBox = std::tuple<int, int, int, int>;  // x, y, width, height, edges rounded

PixelBox BoxOf(const DrawQuad& q) {
    const auto [minX, maxX] = std::minmax({q.corners[0].x, q.corners[1].x, q.corners[2].x, q.corners[3].x});
    const auto [minY, maxY] = std::minmax({q.corners[0].y, q.corners[1].y, q.corners[2].y, q.corners[3].y});
    const int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
    return {x0, y0, static_cast<int>(std::lround(maxX)) - x0, static_cast<int>(std::lround(maxY)) - y0};
}

class ArtWarmupTest : public testing::EngineTest {
protected:
    // Runs the app from the splash into the next screen; answers whether every size the
    // next screen drew the table at in its first frames was scaled ahead, and how many were.
    void Check(int expectedScene) {
        RegisterScenes();
        DrawAhead::Take();
        Engine::Get().LoadSceneNow(0);
        Step(3);
        std::set<std::pair<uint64_t, PixelBox>> ahead;
        for (const DrawList& list : DrawAhead::Take())
            for (const DrawQuad& q : list.quads()) ahead.insert({q.image->id, BoxOf(q)});
        ASSERT_FALSE(ahead.empty());
        while (Engine::Get().ActiveScene()->buildIndex() == 0) Step();
        EXPECT_EQ(Engine::Get().ActiveScene()->buildIndex(), expectedScene);
        const uint64_t table = ahead.begin()->first;
        std::set<PixelBox> drawn;
        for (int frame = 0; frame < 30; ++frame, Step()) {
            DrawList list;
            BuildDrawList(list);
            for (const DrawQuad& q : list.quads())
                if (q.image && q.image->id == table) drawn.insert(BoxOf(q));
        }
        ASSERT_FALSE(drawn.empty()) << "the next screen shows the table";
        for (const PixelBox& box : drawn) {
            const auto [x, y, w, h] = box;
            EXPECT_TRUE(ahead.count({table, box})) << "drawn at " << w << "x" << h << " at " << x << "," << y
                                                   << " but not scaled ahead";
        }
    }
};

TEST_F(ArtWarmupTest, TheMenuDrawsTheTableAtTheSizesScaledAhead) { Check(1); }

TEST_F(ArtWarmupTest, AContinuedGameDrawsTheTableAtTheSizeScaledAhead) {
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(Files::DataFolder() + "/ss.dat",
                                   EncodePlayerSaveData(testing::IdentityDeckGame(PlayerSaveData{}, 0, 54)), error))
        << error;
    Check(2);
}

}  // namespace
}  // namespace spider
