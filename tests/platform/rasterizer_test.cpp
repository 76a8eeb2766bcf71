// The rasterizer on its own: a turned piece of colour is drawn inside its outline with soft
// edges, and pixels away from it are left as the table drew them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rasterizer.h"

namespace spider {
namespace {

TEST(Rasterizer, ATurnedPieceFillsItsOutlineAndNothingBesideIt) {
    constexpr int kW = 80, kH = 80;
    std::vector<uint8_t> frame(static_cast<size_t>(kW) * kH * 4, 0);
    ImageCache cache;
    Rasterizer r(cache);
    r.SetTarget(frame.data(), kW * 4, false);
    DrawQuad q;
    const float angle = 0.6f, cs = std::cos(angle), sn = std::sin(angle);
    const Vec2 local[4] = {{-20, -8}, {20, -8}, {20, 8}, {-20, 8}};
    for (size_t i = 0; i < 4; ++i) q.corners[i] = {40 + local[i].x * cs - local[i].y * sn, 40 + local[i].x * sn + local[i].y * cs};
    q.color = Color(1, 0, 0, 1);
    Placed p;
    p.quad = &q;
    p.clip = {0, 0, kW, kH};
    p.corners = q.corners;
    p.box = {10, 10, 60, 60};
    std::vector<Placed> items{p};
    r.Redraw(items, {0, 0, kW, kH}, Color(0, 0, 1));
    auto at = [&](int x, int y) { return frame.data() + (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4; };
    int red = 0, soft = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint8_t* px = at(x, y);
            EXPECT_EQ(px[0] + px[2], 255) << x << "," << y;  // red over blue, nothing else
            if (px[0] == 255) ++red;
            else if (px[0] > 0) ++soft;
        }
    EXPECT_EQ(at(40, 40)[0], 255);
    EXPECT_EQ(at(12, 68)[0], 0);  // a corner of its box it does not reach
    EXPECT_EQ(at(68, 12)[0], 0);
    // 40 x 16 in all, the rim shared between full and soft pixels.
    EXPECT_NEAR(red + soft * 0.5, 640, 60);
    EXPECT_GT(soft, 40);
}

}  // namespace
}  // namespace spider
