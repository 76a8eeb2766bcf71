/*
 * Draws the gold spider, the spinner's dial and arrow, and the coin as sprites at 100 px per unit.
 * Each function keeps its sprite in a local static, so the drawing is done once and later calls
 * return the same one. The spider goes through Deferred, while the others are drawn during their
 * first call. The dial and arrow are built around fixed hub points, so a change to their geometry
 * also affects the code that places and turns them.
 */
#include "scenes/art/EffectArt.h"

#include <cmath>

#include "scenes/art/ArtCommon.h"
#include "scenes/art/SpiderShape.h"

namespace spider::art {

SpriteRef SpiderDropSprite() {
    // Drawn when a celebration first drops it.
    static const SpriteRef sprite = Deferred("SpiderDrop", 256, 256, 100, [] {
        const float cx = 128;
        Painter c(256, 256);
        DrawGoldSpider(c, cx, cx + 6, 200, {6, 8}, 2.5f, 0.5f);
        return ToSprite("SpiderDrop", c, 100);
    });
    return sprite;
}

namespace {
// Painter angles run clockwise from +x on a y-down canvas; the spinner's run
// counter-clockwise from straight up, in degrees.
float DialAngle(float degreesFromUp) { return -kPi / 2 - degreesFromUp * kPi / 180; }
}  // namespace

SpriteRef SpinnerDial() {
    static const SpriteRef sprite = [] {
        Painter c(600, 330);
        const float cx = kDialHubX, cy = kDialHubY, r = kDialRadius;
        struct Zone {
            float from, to;
            Color inner, outer;
        };
        // The zones meet without gaps from -95 to 95, and their colours mirror about the middle.
        // The face goes 5 degrees past horizontal on each side.
        const Zone zones[] = {{-95, -45, Hex(0x45D0DC), Hex(0x1C8C9E)}, {-45, -15, Hex(0xA88BFF), Hex(0x6343D6)},
                              {-15, 15, Hex(0xFFE07A), Hex(0xE49A16)},  {15, 45, Hex(0xA88BFF), Hex(0x6343D6)},
                              {45, 95, Hex(0x45D0DC), Hex(0x1C8C9E)}};
        // The rim first, a little wider than the face.
        c.NewPath();
        // ClosePath joins the arc's ends with a straight line. They lie at about y = 326, just
        // inside the 330 px canvas.
        c.Arc(cx, cy, r + 16, DialAngle(95), DialAngle(-95));
        c.ClosePath();
        c.Fill(Paint::Linear({0, 0}, {0, cy}, {{0, Hex(0x7A4B12)}, {1, Hex(0x3B2207)}}));
        for (const auto& z : zones) {
            c.NewPath();
            c.MoveTo(cx, cy);
            // `to` comes before `from` because DialAngle reverses direction. The arc then sweeps
            // clockwise across the zone, and with the MoveTo at the hub it closes into a wedge.
            c.Arc(cx, cy, r, DialAngle(z.to), DialAngle(z.from));
            c.ClosePath();
            c.Fill(Paint::Radial({cx, cy}, r, {{0, z.inner}, {1, z.outer}}), true);
            c.Stroke(WithAlpha(Hex(0xFFF6DA), 0.9f), 4);
        }
        // A light inner ring and the hub.
        c.NewPath();
        c.Arc(cx, cy, r - 10, DialAngle(95), DialAngle(-95));
        c.Stroke(WithAlpha(Hex(0xFFFFFF), 0.35f), 3);
        // Painted last to cover the point where the wedges and their outlines meet.
        c.Circle(cx, cy, 34);
        c.Fill(Paint::Radial({cx - 8, cy - 10}, 40, {{0, Hex(0xFFF1B8)}, {1, Hex(0xC07A12)}}), true);
        c.Stroke(Hex(0x5E3A0C), 4);
        return ToSprite("SpinnerDial", c, 100);
    }();
    return sprite;
}

SpriteRef SpinnerArrow() {
    static const SpriteRef sprite = [] {
        Painter c(48, 250);
        c.Polygon({{24, 4}, {40, 60}, {30, 60}, {30, 226}, {18, 226}, {18, 60}, {8, 60}});
        c.Fill(Paint::Linear({8, 0}, {40, 0}, {{0, Hex(0xFFFFFF)}, {0.5f, Hex(0xF2F2F2)}, {1, Hex(0xB9B9C8)}}), true);
        c.Stroke(Hex(0x2A2A3A), 3);
        // The disc is centred on the pivot (24, 226) and hides the square end of the shaft.
        c.Circle(24, 226, 16);
        c.Fill(Paint::Radial({20, 222}, 18, {{0, Hex(0xFFFFFF)}, {1, Hex(0x8C8CA0)}}), true);
        c.Stroke(Hex(0x2A2A3A), 3);
        return ToSprite("SpinnerArrow", c, 100);
    }();
    return sprite;
}

SpriteRef GoldCoin() {
    static const SpriteRef sprite = [] {
        Painter c(96, 96);
        c.Circle(48, 48, 45);
        c.Fill(Paint::Linear({0, 0}, {96, 96}, {{0, Hex(0xFFE98A)}, {0.55f, Hex(0xF4B619)}, {1, Hex(0xB36F05)}}), true);
        c.Stroke(Hex(0x8A5204), 3);
        c.Circle(48, 48, 34);
        c.Stroke(WithAlpha(Hex(0xFFF6C8), 0.8f), 3);
        // A star struck in the middle.
        std::vector<Vec2> star;
        // Ten points 36 degrees apart alternate between radius 22 and 9.5. The first points
        // straight up, at (48, 27).
        for (int i = 0; i < 10; ++i) {
            const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
            const float rr = i % 2 == 0 ? 22.0f : 9.5f;
            star.push_back({48 + rr * std::cos(a), 49 + rr * std::sin(a)});
        }
        c.Polygon(star);
        c.Fill(Paint::Linear({30, 28}, {66, 70}, {{0, Hex(0xFFF3B0)}, {1, Hex(0xD98E0B)}}), true);
        c.Stroke(WithAlpha(Hex(0x8A5204), 0.8f), 2);
        return ToSprite("GoldCoin", c, 100);
    }();
    return sprite;
}

}  // namespace spider::art
