/*
 * Paints the store's pictures in code and keeps the finished sprites for the run. The panel-like
 * pieces go through RoundedPanel, while the glow and the plus badge are painted shape by shape on
 * their first call. Coin heaps are built up in layers: CoinHeap picks a layout for its tier, Stack
 * and Mound place the coins, and Coin paints one. Nothing sorts by depth, so whatever is nearer
 * the viewer has to be painted later. Function-local statics hold the sprites, and later calls
 * return the same ones.
 */
#include "scenes/art/StoreArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/art/ArtCommon.h"
#include "scenes/art/UiArt.h"

namespace spider::art {
namespace {

// One coin seen from a little above: its edge, then its face with a struck rim and star.
void Coin(Painter& c, float cx, float cy, float r) {
    // The face is squashed to 0.42 of its width to look tilted, and the edge is 0.2 r thick: r =
    // 44 gives a face 18.48 px in half-height over an 8.8 px edge.
    const float ry = r * 0.42f, depth = r * 0.2f;
    c.NewPath();
    c.Ellipse(cx, cy + depth, r, ry);
    c.Fill(Hex(0x8A5204));
    // Bridges the widest points of the lower and upper ellipses, forming the coin's side; the face
    // painted next hides the rectangle's straight top.
    c.Rectangle(cx - r, cy, 2 * r, depth);
    c.Fill(Paint::Linear({cx - r, 0}, {cx + r, 0}, {{0, Hex(0xB36F05)}, {0.45f, Hex(0xF2B324)}, {1, Hex(0x9A5A08)}}));
    c.Ellipse(cx, cy, r, ry);
    c.Fill(Paint::Linear({cx - r, cy - ry}, {cx + r, cy + ry}, {{0, Hex(0xFFF0A0)}, {0.5f, Hex(0xF7C231)}, {1, Hex(0xC98208)}}),
           true);
    c.Stroke(Hex(0x8A5204), std::max(1.5f, r * 0.05f));
    c.Ellipse(cx, cy, r * 0.74f, ry * 0.74f);
    c.Stroke(WithAlpha(Hex(0xFFF6C8), 0.85f), std::max(1.0f, r * 0.05f));
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, start at the top because y runs down. Even ones lie at
        // 0.42 r and odd ones at 0.18 r, giving five tips; the separate 0.42 on the sine is the
        // face's tilt.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float rr = (i % 2 == 0 ? 0.42f : 0.18f) * r;
        star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a) * 0.42f});
    }
    c.Polygon(star);
    c.Fill(WithAlpha(Hex(0xD98E0B), 0.9f));
}

// Builds from the bottom up so that each coin covers the one below. The step must equal Coin's
// edge depth, or gaps or overlaps appear: with r = 44, four coins have faces at baseY, then 8.8,
// 17.6 and 26.4 px higher.
void Stack(Painter& c, float cx, float baseY, float r, int coins) {
    const float step = r * 0.2f;
    for (int i = 0; i < coins; ++i) Coin(c, cx, baseY - static_cast<float>(i) * step, r);
}

// A mound of loose coins, back rows first.
void Mound(Painter& c, float cx, float baseY, float width, float height, float r, uint32_t seed) {
    Scatter rnd(seed);
    const int rows = 5;
    for (int row = 0; row < rows; ++row) {
        // t runs from 0 at the back to 1 at the front. The back row sits `height` above baseY with
        // 2 coins over 35% of the width; the front row sits on baseY with 10 coins over the full
        // width.
        const float t = static_cast<float>(row) / (rows - 1);
        const float y = baseY - height * (1 - t);
        const float half = width / 2 * (0.35f + 0.65f * t);
        const int n = 2 + row * 2;
        for (int i = 0; i < n; ++i) {
            // Each coin gets its own slot of the row and is jittered only within the middle of it,
            // so the row looks loose without bunching up.
            const float x = cx - half + (2 * half) * (static_cast<float>(i) + rnd.Range(0.2f, 0.8f)) / static_cast<float>(n);
            Coin(c, x, y + rnd.Range(-4, 4), r * rnd.Range(0.85f, 1.05f));
        }
    }
}

// Shared by the deferred sprite's declared size and the painter that fills it, so the two agree;
// the layouts in CoinHeap are absolute pixels within this canvas.
constexpr int kHeapW = 320, kHeapH = 240;

}  // namespace

// The braces fill PanelStyle in field order: width, height, radius, top, bottom, border, border
// width, highlight. Two 36 px corners leave 88 px of straight edge on each side.
SpriteRef StoreTile() {
    static SpriteRef s = RoundedPanel("StoreTile", {160, 160, 36, Hex(0x4A2F7A), Hex(0x21123D), Hex(0xE8B64A), 4,
                                                    Hex(0xFFFFFF, 0.35f)});
    return s;
}

SpriteRef StoreTileHighlight() {
    static SpriteRef s = RoundedPanel("StoreTileHighlight", {160, 160, 36, Hex(0x8A3A6A), Hex(0x3A1234), Hex(0xFFD76A), 5,
                                                             Hex(0xFFFFFF, 0.5f)});
    return s;
}

SpriteRef StoreWindow() {
    static SpriteRef s = RoundedPanel("StoreWindow", {200, 200, 48, Hex(0x2A1B4A), Hex(0x120A24), Hex(0xC99A3B), 5,
                                                      Hex(0xFFFFFF, 0.25f)});
    return s;
}

SpriteRef StoreHeader() {
    static SpriteRef s = RoundedPanel("StoreHeader", {160, 112, 44, Hex(0xFFD46B), Hex(0xD9860F), Hex(0x8A5204), 4,
                                                      Hex(0xFFFFFF, 0.8f)});
    return s;
}

SpriteRef RibbonBadge() {
    static SpriteRef s = RoundedPanel("RibbonBadge", {96, 64, 26, Hex(0xF0544A), Hex(0xB3221E), Hex(0x6E0F0C), 3,
                                                      Hex(0xFFFFFF, 0.6f)});
    return s;
}

SpriteRef PriceTag() {
    static SpriteRef s = RoundedPanel("PriceTag", {128, 96, 34, Hex(0x52C971), Hex(0x1F8A3F), Hex(0x0F5226), 3,
                                                   Hex(0xFFFFFF, 0.7f)});
    return s;
}

SpriteRef CoinGlow() {
    static SpriteRef s = [] {
        Painter c(256, 256);
        c.Circle(128, 128, 128);
        c.Fill(Paint::Radial({128, 128}, 128,
                             {{0, Hex(0xFFE38A, 0.75f)}, {0.45f, Hex(0xFFC94D, 0.3f)}, {1, Hex(0xFFC94D, 0)}}));
        // Faint rays.
        c.Save();
        c.Translate(128, 128);
        for (int i = 0; i < 12; ++i) {
            // The turns add up, so twelve steps of 30 degrees complete the circle; each ray's tip
            // stops 4 px short of the glow's rim.
            c.Rotate(kPi / 6);
            c.Polygon({{-7, 0}, {7, 0}, {0, -124}});
            c.Fill(Hex(0xFFF1B8, 0.16f));
        }
        c.Restore();
        return ToSprite("CoinGlow", c, 100);
    }();
    return s;
}

SpriteRef CoinHeap(int tier) {
    static std::array<SpriteRef, 6> heaps;
    // Tiers outside 1..6 fall back to the nearest end, so 0 gives the smallest heap and 9 the
    // largest, and the array index stays in range.
    const int t = std::clamp(tier, 1, 6);
    // A reference into the static array, so the assignment below is what caches the heap for this
    // tier.
    SpriteRef& s = heaps[static_cast<size_t>(t - 1)];
    if (s) return s;
    // The tier is captured by value because the drawing may run after this call has returned.
    s = Deferred("CoinHeap" + std::to_string(t), kHeapW, kHeapH, 100, [t] {
        Painter c(kHeapW, kHeapH);
        const float base = kHeapH - 36.0f;
        const float r = 44;
        switch (t) {
            case 1:
                Stack(c, 160, base, r, 4);
                break;
            case 2:
                // The taller pile stands 6 px further back and goes first; the centres are 70 px
                // apart and the coins 88 px wide, so the front pile overlaps it.
                Stack(c, 125, base - 6, r, 6);
                Stack(c, 195, base, r, 4);
                break;
            case 3:
                Stack(c, 160, base - 14, r, 8);
                Stack(c, 95, base, r, 5);
                Stack(c, 225, base, r, 4);
                break;
            case 4:
                Mound(c, 160, base, 220, 70, r * 0.8f, 4);
                Stack(c, 70, base, r * 0.9f, 6);
                Stack(c, 250, base, r * 0.9f, 7);
                break;
            case 5:
                Mound(c, 160, base, 260, 100, r * 0.8f, 5);
                Stack(c, 60, base, r * 0.85f, 8);
                Stack(c, 262, base, r * 0.85f, 9);
                break;
            // Only tier 6 arrives here, thanks to the clamp. The small stack set 8 px below the
            // base line is painted last, in front of the mound.
            default:
                Mound(c, 160, base, 290, 130, r * 0.82f, 6);
                Stack(c, 48, base, r * 0.8f, 10);
                Stack(c, 272, base, r * 0.8f, 11);
                Stack(c, 160, base + 8, r * 0.9f, 3);
                break;
        }
        // A glint on the top.
        c.Save();
        c.Translate(200, 50);
        c.Polygon({{0, -18}, {4, -4}, {18, 0}, {4, 4}, {0, 18}, {-4, 4}, {-18, 0}, {-4, -4}});
        c.Fill(Hex(0xFFFFFF, 0.85f));
        c.Restore();
        return ToSprite("CoinHeap" + std::to_string(t), c, 100);
    });
    return s;
}

SpriteRef PlusBadge() {
    static SpriteRef s = [] {
        Painter c(96, 96);
        c.Circle(48, 48, 44);
        c.Fill(Paint::Linear({0, 0}, {0, 96}, {{0, Hex(0x6BDB86)}, {1, Hex(0x1F8A3F)}}), true);
        c.Stroke(Hex(0x0F5226), 3);
        // Both bars are 52 by 16 px and centred on (48, 48); being opaque white, their overlap
        // leaves no visible seam.
        c.RoundedRect(22, 40, 52, 16, 6);
        c.Fill(Hex(0xFFFFFF));
        c.RoundedRect(40, 22, 16, 52, 6);
        c.Fill(Hex(0xFFFFFF));
        return ToSprite("PlusBadge", c, 100);
    }();
    return s;
}

}  // namespace spider::art
