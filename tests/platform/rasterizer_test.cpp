// The rasterizer on its own: a turned piece of colour is drawn inside its outline with soft
// edges, and pixels away from it are left as the table drew them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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

// An opaque picture is copied in runs of every length, from a single pixel to long ones: each
// run lands exactly, and nothing beside it is touched.
TEST(Rasterizer, OpaqueRunsOfEveryLengthCopyExactlyAndNothingBeside) {
    constexpr int kW = 90, kH = 72, kAt = 3;
    std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (i * 29 + i / 360) % 253);
    const Texture table = MakeTexture(kW, kH, std::move(px));
    DrawQuad q;
    q.image = table;
    q.corners = {Vec2{0, 0}, Vec2{kW, 0}, Vec2{kW, kH}, Vec2{0, kH}};
    Placed p;
    p.quad = &q;
    p.clip = p.box = p.dest = {0, 0, kW, kH};
    p.upright = true;
    p.scale.image = table->id;
    const float region[4] = {0, 0, kW, kH};
    std::memcpy(p.scale.region, region, sizeof region);
    p.scale.width = kW, p.scale.height = kH;
    ImageCache cache;
    const std::vector<uint8_t>& want = cache.Get(p.scale, table)->rgba;
    std::vector<uint8_t> frame(want.size(), 7);
    Rasterizer r(cache);
    r.SetTarget(frame.data(), kW * 4, false);
    const std::vector<Placed> items{p};
    for (int y = 0; y < kH; ++y) r.Redraw(items, {kAt, y, y, 1}, Color(0, 0, 0));  // row y: a run y long
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (size_t ch = 0; ch < 4; ++ch) {
                const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4 + ch;
                ASSERT_EQ(frame[i], x >= kAt && x < kAt + y ? want[i] : 7) << "run " << y << ", pixel " << x;
            }
}

// Long runs of a soft picture are blended by pixman, short ones by the plain loop: both give
// the source-over bytes, premultiplied, exactly.
TEST(Rasterizer, SoftPicturesBlendExactlyOverLongAndShortRuns) {
    constexpr int kW = 120, kH = 6;
    std::vector<uint8_t> frame(static_cast<size_t>(kW) * kH * 4, 0);
    std::vector<uint8_t> under(frame.size()), px(frame.size());
    for (size_t i = 0; i < under.size(); ++i) under[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (i * 37) % 251);
    for (size_t i = 0; i < px.size(); i += 4) {
        const size_t x = i / 4 % kW;
        px[i] = static_cast<uint8_t>(x * 2), px[i + 1] = 200, px[i + 2] = static_cast<uint8_t>(255 - x);
        px[i + 3] = x < 3 ? 0 : static_cast<uint8_t>(40 + x % 200);  // a few clear, the rest soft
    }
    ImageCache cache;
    Rasterizer r(cache);
    r.SetTarget(frame.data(), kW * 4, false);
    // The opaque table and the soft picture over it, each drawn 1:1.
    std::vector<DrawQuad> quads(2);
    std::vector<Placed> items(2);
    const Texture textures[2] = {MakeTexture(kW, kH, std::move(under)), MakeTexture(kW, kH, std::move(px))};
    for (size_t n = 0; n < 2; ++n) {
        quads[n].image = textures[n];
        quads[n].corners = {Vec2{0, 0}, Vec2{kW, 0}, Vec2{kW, kH}, Vec2{0, kH}};
        Placed& p = items[n];
        p.quad = &quads[n];
        p.clip = p.box = p.dest = {0, 0, kW, kH};
        p.upright = true;
        p.scale.image = textures[n]->id;
        const float region[4] = {0, 0, kW, kH};
        std::memcpy(p.scale.region, region, sizeof region);
        p.scale.width = kW, p.scale.height = kH;
    }
    const ImageCache::Scaled* table = cache.Get(items[0].scale, textures[0]);
    const ImageCache::Scaled* s = cache.Get(items[1].scale, textures[1]);
    ASSERT_NE(s, nullptr);
    // Rows 0-2 whole (one long run), rows 3-5 in pieces of 7 (short runs).
    r.Redraw(items, {0, 0, kW, 3}, Color(0, 0, 0));
    for (int x = 0; x < kW; x += 7) r.Redraw(items, {x, 3, std::min(7, kW - x), 3}, Color(0, 0, 0));
    for (size_t i = 0; i < frame.size(); ++i) {
        if (i % 4 == 3) continue;
        const uint32_t a = s->rgba[i - i % 4 + 3], d = table->rgba[i], k = 255 - a;
        const uint32_t over = s->rgba[i] + (d * k + 128 + ((d * k + 128) >> 8)) / 256;
        ASSERT_EQ(frame[i], over) << "pixel " << i / 4 % kW << "," << i / 4 / kW;
    }
}

// A pile of one soft picture at one place (the stock's backs) draws as that many layers:
// every pixel ends with the bytes blending it again and again would leave, over long runs,
// short runs and a plain colour alike.
TEST(Rasterizer, APileOfOnePictureBlendsLikeEachCardOverTheLast) {
    constexpr int kW = 100, kH = 4, kPile = 40;
    std::vector<uint8_t> under(static_cast<size_t>(kW) * kH * 4), px(under.size());
    for (size_t i = 0; i < under.size(); ++i) under[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (i * 53) % 251);
    for (size_t i = 0; i < px.size(); i += 4) {
        const size_t x = i / 4 % kW;
        const auto a = static_cast<uint8_t>(x < 2 ? 0 : x > 80 ? 255 : 5 + x * 3);  // clear, soft, opaque
        px[i] = static_cast<uint8_t>(a * x / kW), px[i + 1] = static_cast<uint8_t>(a / 2), px[i + 2] = a, px[i + 3] = a;
    }
    const Texture textures[2] = {MakeTexture(kW, kH, std::move(under)), MakeTexture(kW, kH, std::move(px))};
    struct Case {
        const char* name;
        bool picture;  // else a see-through colour
        int piece;     // the area drawn in pieces this wide
    };
    for (const Case& c : {Case{"picture, long runs", true, kW}, Case{"picture, short runs", true, 7},
                          Case{"colour", false, kW}}) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> frame(static_cast<size_t>(kW) * kH * 4, 0);
        ImageCache cache;
        Rasterizer r(cache);
        r.SetTarget(frame.data(), kW * 4, false);
        std::vector<DrawQuad> quads(1 + kPile);
        std::vector<Placed> items(quads.size());
        for (size_t n = 0; n < items.size(); ++n) {
            const bool table = n == 0;
            quads[n].corners = {Vec2{0, 0}, Vec2{kW, 0}, Vec2{kW, kH}, Vec2{0, kH}};
            if (!table && !c.picture) quads[n].color = Color(0.5f, 1.0f, 0.0f, 0.4f);
            Placed& p = items[n];
            p.quad = &quads[n];
            p.key = table ? 1 : 2;
            p.clip = p.box = p.dest = {0, 0, kW, kH};
            p.upright = true;
            if (!table && !c.picture) continue;
            quads[n].image = textures[table ? 0 : 1];
            p.scale.image = quads[n].image->id;
            const float region[4] = {0, 0, kW, kH};
            std::memcpy(p.scale.region, region, sizeof region);
            p.scale.width = kW, p.scale.height = kH;
        }
        std::vector<uint8_t> want = cache.Get(items[0].scale, textures[0])->rgba;
        const ImageCache::Scaled* s = c.picture ? cache.Get(items[1].scale, textures[1]) : nullptr;
        const uint8_t colour[4] = {51, 102, 0, 102};  // the colour premultiplied, as bytes
        for (int layer = 0; layer < kPile; ++layer)
            for (size_t i = 0; i < want.size(); ++i) {
                if (i % 4 == 3) continue;
                const uint32_t a = s ? s->rgba[i - i % 4 + 3] : colour[3], k = 255 - a, d = want[i] * k;
                want[i] = static_cast<uint8_t>((s ? s->rgba[i] : colour[i % 4]) + (d + 128 + ((d + 128) >> 8)) / 256);
            }
        for (int x = 0; x < kW; x += c.piece) r.Redraw(items, {x, 0, std::min(c.piece, kW - x), kH}, Color(0, 0, 0));
        for (size_t i = 0; i < frame.size(); ++i) {
            if (i % 4 == 3) continue;
            ASSERT_EQ(frame[i], want[i]) << "pixel " << i / 4 % kW << "," << i / 4 / kW << " channel " << i % 4;
        }
    }
}

}  // namespace
}  // namespace spider
