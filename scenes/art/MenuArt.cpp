/*
 * Draws the menu's icons, badges, panels and avatars in code and returns them as sprites. Each
 * public function paints on its first call and keeps the result in a function-local static, so
 * later calls cost little and share one sprite. Square icons go through Icon, which supplies the
 * canvas and the conversion; stretchable-looking panels come from RoundedPanel with a set of sizes
 * and colours; the switches, suit icons, fade and avatars manage their own canvas. Within a
 * drawing, order matters: shadows first, then bodies, then details on top.
 */
#include "scenes/art/MenuArt.h"

#include <cmath>

#include "scenes/art/ArtCommon.h"
#include "scenes/art/Portraits.h"
#include "scenes/art/SuitShapes.h"
#include "scenes/art/UiArt.h"

namespace spider::art {
namespace {

const Color kGold = Hex(0xF3C64E);
const Color kGoldDark = Hex(0xA8741A);
const Color kCream = Hex(0xFFF6DF);

// An icon drawn by `paint` on a square canvas of `size` px, kept for the run.
template <typename F>
SpriteRef Icon(const char* name, int size, F paint) {
    // The caching is done by the caller's static, not here: every call to Icon paints again.
    // `paint` gets the size as a float, so a drawing can use fractions of it; those with literal
    // pixel coordinates have to be redone if their size changes.
    Painter c(size, size);
    paint(c, static_cast<float>(size));
    return ToSprite(name, c, 100);
}

void SoftShadow(Painter& c, float s, const std::function<void(Painter&)>& shape) {
    // The shape is painted and blurred on a canvas of its own, so neither the blur nor the shape's
    // settings touch `c`. Shift and blur scale with the size: at 160 px the shadow drops 4.8 px
    // and blurs by 4. `shape` must do its own fill, and the call has to come before the icon's
    // body, or the shadow would lie over it.
    Painter sh(static_cast<int>(s), static_cast<int>(s));
    sh.Translate(0, s * 0.03f);
    shape(sh);
    sh.Blur(s * 0.025f);
    c.DrawCanvas(sh, 0, 0, 0.35f);
}

}  // namespace

SpriteRef PrivacyShield() {
    static SpriteRef s = Icon("PrivacyShield", 320, [](Painter& c, float n) {
        // Only lays the outline, so one shape serves the shadow, the gold rim, the blue face and
        // the clip. `inset` pulls the edges inwards: 0.035 of 320 px leaves about 11 px of gold
        // showing.
        auto shield = [n](Painter& p, float inset) {
            const float l = n * 0.16f + inset, r = n * 0.84f - inset, top = n * 0.08f + inset, bottom = n * 0.94f - inset;
            const float mid = n * 0.5f;
            p.MoveTo(mid, top);
            p.CurveTo(mid + n * 0.16f, top + n * 0.08f, r - n * 0.04f, top + n * 0.08f, r, top + n * 0.07f);
            p.CurveTo(r + n * 0.02f, n * 0.55f, n * 0.7f, n * 0.8f, mid, bottom);
            p.CurveTo(n * 0.3f, n * 0.8f, l - n * 0.02f, n * 0.55f, l, top + n * 0.07f);
            p.CurveTo(l + n * 0.04f, top + n * 0.08f, mid - n * 0.16f, top + n * 0.08f, mid, top);
            p.ClosePath();
        };
        SoftShadow(c, n, [&](Painter& p) {
            shield(p, 0);
            p.Fill(Hex(0x000000));
        });
        shield(c, 0);
        c.Fill(Paint::Linear({0, 0}, {0, n}, {{0, Hex(0xF6D67A)}, {1, kGoldDark}}));
        shield(c, n * 0.035f);
        c.Fill(Paint::Linear({0, n * 0.1f}, {0, n * 0.9f}, {{0, Hex(0x4F8FD8)}, {1, Hex(0x1D4E8F)}}));
        // A soft light over the upper left.
        c.Save();
        shield(c, n * 0.035f);
        // The clip keeps the light off the gold rim, and Restore drops it again before the padlock
        // is drawn.
        c.Clip();
        c.Ellipse(n * 0.36f, n * 0.22f, n * 0.34f, n * 0.2f);
        c.Fill(Paint::Radial({n * 0.36f, n * 0.22f}, n * 0.34f, {{0, Hex(0xFFFFFF, 0.35f)}, {1, Hex(0xFFFFFF, 0)}}));
        c.Restore();
        // The padlock.
        c.SetLineCap(LineCap::Round);
        c.MoveTo(n * 0.4f, n * 0.5f);
        c.LineTo(n * 0.4f, n * 0.42f);
        // With y pointing down, the half turn from pi to 2 pi passes over the top. It starts at
        // 0.4 n and ends at 0.6 n, just where the two straight legs meet it. The legs run down to
        // 0.5 n, below the body's top at 0.48 n, so the body painted next hides their ends.
        c.Arc(n * 0.5f, n * 0.42f, n * 0.1f, 3.14159265f, 2 * 3.14159265f);
        c.LineTo(n * 0.6f, n * 0.5f);
        c.Stroke(Hex(0xE9EEF5), n * 0.045f);
        c.RoundedRect(n * 0.33f, n * 0.48f, n * 0.34f, n * 0.26f, n * 0.04f);
        c.Fill(Paint::Linear({0, n * 0.48f}, {0, n * 0.74f}, {{0, kGold}, {1, kGoldDark}}));
        c.Circle(n * 0.5f, n * 0.585f, n * 0.035f);
        c.Fill(Hex(0x5E3A0C));
        c.Rectangle(n * 0.488f, n * 0.6f, n * 0.024f, n * 0.07f);
        c.Fill(Hex(0x5E3A0C));
    });
    return s;
}

SpriteRef LinkIcon() {
    static SpriteRef s = Icon("LinkIcon", 96, [](Painter& c, float n) {
        c.SetLineCap(LineCap::Round);
        c.SetLineJoin(LineJoin::Round);
        // The frame is left open at its upper right, where the arrow leaves it.
        c.MoveTo(n * 0.45f, n * 0.2f);
        c.LineTo(n * 0.2f, n * 0.2f);
        c.LineTo(n * 0.2f, n * 0.8f);
        c.LineTo(n * 0.8f, n * 0.8f);
        c.LineTo(n * 0.8f, n * 0.55f);
        c.Stroke(Hex(0xFFFFFF), n * 0.09f);
        // Shaft and head are two subpaths of one stroke. The shaft stops just short of the head's
        // corner, where its round cap disappears into the corner.
        c.MoveTo(n * 0.48f, n * 0.52f);
        c.LineTo(n * 0.82f, n * 0.18f);
        c.MoveTo(n * 0.58f, n * 0.16f);
        c.LineTo(n * 0.84f, n * 0.16f);
        c.LineTo(n * 0.84f, n * 0.42f);
        c.Stroke(Hex(0xFFFFFF), n * 0.09f);
    });
    return s;
}

SpriteRef TasksIcon() {
    static SpriteRef s = Icon("TasksIcon", 160, [](Painter& c, float n) {
        SoftShadow(c, n, [](Painter& p) {
            // This shape already sits 4 px lower than the board, and SoftShadow adds 4.8, so the
            // shadow falls 8.8 px below it.
            p.RoundedRect(32, 26, 96, 118, 14);
            p.Fill(Hex(0x000000));
        });
        c.RoundedRect(32, 22, 96, 118, 14);
        c.Fill(Paint::Linear({0, 22}, {0, 140}, {{0, Hex(0xC98B4B)}, {1, Hex(0x9A5E2A)}}));
        c.RoundedRect(42, 34, 76, 98, 8);
        c.Fill(kCream);
        c.RoundedRect(58, 14, 44, 24, 8);
        c.Fill(Paint::Linear({0, 14}, {0, 38}, {{0, Hex(0xE8E3D6)}, {1, Hex(0xB9B2A2)}}));
        for (int i = 0; i < 3; ++i) {
            // Rows sit at y = 56, 82 and 108, inside the paper, which runs from 34 to 132. Tick
            // and line are both placed from y, so moving a row means changing one number.
            float y = 56 + i * 26.0f;
            c.MoveTo(50, y);
            c.LineTo(57, y + 7);
            c.LineTo(68, y - 6);
            c.SetLineCap(LineCap::Round);
            c.SetLineJoin(LineJoin::Round);
            c.Stroke(Hex(0x2E9E4F), 5);
            c.RoundedRect(76, y - 3, 34, 7, 3.5f);
            c.Fill(Hex(0x8C7B64));
        }
    });
    return s;
}

SpriteRef StatisticsIcon() {
    static SpriteRef s = Icon("StatisticsIcon", 160, [](Painter& c, float) {
        const float heights[] = {46, 76, 58, 104};
        const Color tops[] = {Hex(0x5BC0EB), Hex(0x9BC53D), Hex(0xFDE74C), Hex(0xF45B69)};
        for (int i = 0; i < 4; ++i) {
            // Bars are measured up from a common foot at y = 136: the 104 px bar starts at y = 32.
            // At 28 px steps and 22 px widths, 6 px separate them, and the last ends at 132,
            // within the base's 18 to 142.
            float x = 26 + i * 28.0f, h = heights[i];
            c.RoundedRect(x, 136 - h, 22, h, 5);
            c.Fill(Paint::Linear({0, 136 - h}, {0, 136}, {{0, tops[i]}, {1, Darken(tops[i], 0.3f)}}));
        }
        c.RoundedRect(18, 136, 124, 8, 4);
        c.Fill(kCream);
    });
    return s;
}

SpriteRef SettingsIcon() {
    static SpriteRef s = Icon("SettingsIcon", 160, [](Painter& c, float n) {
        const float m = n / 2;
        std::vector<Vec2> gear;
        for (int i = 0; i < 64; ++i) {
            float a = i * 2 * kPi / 64;
            // The cosine runs through 8 periods in a full turn, giving 8 teeth. Each period has 8
            // points, with cosines 1, 0.71, 0, -0.71, -1, -0.71, 0 and 0.71, so three points reach
            // out to 58 and five stay at 46. A threshold between 0 and 0.71 keeps that split clear
            // of rounding errors.
            float tooth = std::cos(a * 8) > 0.2f ? 58.0f : 46.0f;
            gear.push_back({m + tooth * std::cos(a), m + tooth * std::sin(a)});
        }
        c.Polygon(gear);
        // The circle joins the gear in the same path, so the even-odd rule leaves it as a hole.
        // The winding rule is set back afterwards, so that later fills are not affected.
        c.Circle(m, m, 20);
        c.SetFillRule(FillRule::EvenOdd);
        c.Fill(Paint::Linear({0, 20}, {0, n - 20}, {{0, Hex(0xF1F1EC)}, {1, Hex(0xA9ADB0)}}));
        c.SetFillRule(FillRule::Winding);
        c.Circle(m, m, 32);
        c.Stroke(WithAlpha(Hex(0x6E7377), 0.8f), 3);
    });
    return s;
}

SpriteRef ThemeShopIcon() {
    static SpriteRef s = Icon("ThemeShopIcon", 160, [](Painter& c, float) {
        c.MoveTo(80, 18);
        c.CurveTo(134, 18, 150, 62, 142, 92);
        c.CurveTo(134, 120, 104, 108, 100, 124);
        c.CurveTo(96, 142, 78, 146, 62, 140);
        c.CurveTo(24, 128, 14, 92, 20, 66);
        c.CurveTo(28, 34, 52, 18, 80, 18);
        c.ClosePath();
        c.Fill(Paint::Linear({0, 18}, {0, 146}, {{0, Hex(0xF2D7A6)}, {1, Hex(0xC79A5B)}}));
        c.Circle(72, 112, 11);
        // Erasing cuts the thumb hole through the palette, so whatever is behind the icon shows
        // there. Blending must return to Over before the dots, which would otherwise punch holes
        // as well.
        c.SetBlend(Blend::Erase);
        c.Fill(Hex(0x000000));
        c.SetBlend(Blend::Over);
        const Vec2 dots[] = {{52, 58}, {80, 42}, {110, 52}, {122, 80}, {44, 90}};
        const Color colours[] = {Hex(0xE63946), Hex(0xF4A261), Hex(0x2A9D8F), Hex(0x457B9D), Hex(0x8E44AD)};
        for (int i = 0; i < 5; ++i) {
            c.Circle(dots[i].x, dots[i].y, 11);
            c.Fill(colours[i]);
        }
    });
    return s;
}

SpriteRef ArrowIcon(bool right) {
    // Both arrows are made on the first call, whichever is asked for. They mirror each other about
    // x = 48: 58 becomes 38 and 34 becomes 62.
    static SpriteRef l = Icon("ArrowLeft", 96, [](Painter& c, float) {
        c.MoveTo(58, 22);
        c.LineTo(34, 48);
        c.LineTo(58, 74);
        c.SetLineCap(LineCap::Round);
        c.SetLineJoin(LineJoin::Round);
        c.Stroke(Hex(0xFFFFFF), 12);
    });
    static SpriteRef r = Icon("ArrowRight", 96, [](Painter& c, float) {
        c.MoveTo(38, 22);
        c.LineTo(62, 48);
        c.LineTo(38, 74);
        c.SetLineCap(LineCap::Round);
        c.SetLineJoin(LineJoin::Round);
        c.Stroke(Hex(0xFFFFFF), 12);
    });
    return right ? r : l;
}

SpriteRef TickIcon() {
    static SpriteRef s = Icon("TickIcon", 96, [](Painter& c, float n) {
        c.Circle(n / 2, n / 2, n / 2 - 4);
        c.Fill(Paint::Linear({0, 0}, {0, n}, {{0, Hex(0x5FD47A)}, {1, Hex(0x218A3C)}}));
        // The circle is laid again because the plain fill above does not keep its path for the
        // stroke.
        c.Circle(n / 2, n / 2, n / 2 - 4);
        c.Stroke(Hex(0xFFFFFF), 4);
        c.MoveTo(28, 50);
        c.LineTo(42, 64);
        c.LineTo(68, 34);
        c.SetLineCap(LineCap::Round);
        c.SetLineJoin(LineJoin::Round);
        c.Stroke(Hex(0xFFFFFF), 9);
    });
    return s;
}

SpriteRef PlayIcon() {
    static SpriteRef s = Icon("PlayIcon", 96, [](Painter& c, float) {
        c.MoveTo(32, 20);
        c.LineTo(76, 48);
        c.LineTo(32, 76);
        c.ClosePath();
        c.SetLineJoin(LineJoin::Round);
        // Passing true keeps the triangle's path for the stroke that follows. The 8 px stroke with
        // round joins softens the corners and adds 4 px all round, so the left edge moves from 32
        // to 28.
        c.Fill(Hex(0xFFFFFF), true);
        c.Stroke(Hex(0xFFFFFF), 8);
    });
    return s;
}

SpriteRef VideoIcon() {
    static SpriteRef s = Icon("VideoIcon", 96, [](Painter& c, float) {
        c.RoundedRect(10, 24, 60, 48, 10);
        c.Fill(Hex(0xFFFFFF));
        c.MoveTo(70, 42);
        c.LineTo(88, 30);
        c.LineTo(88, 66);
        c.LineTo(70, 54);
        c.ClosePath();
        c.Fill(Hex(0xFFFFFF));
        // The triangle is painted in brown over the white body, not cut out of it, so it stays
        // brown on any background.
        c.MoveTo(32, 36);
        c.LineTo(52, 48);
        c.LineTo(32, 60);
        c.ClosePath();
        c.Fill(Hex(0xB0651A));
    });
    return s;
}

// A round badge's disc, lit from the top, in a cream rim.
static void RimmedDisc(Painter& c, float n, Color top, Color bottom) {
    // The rim is centred on the disc's edge: at 96 px the radius is 44 and the 4 px stroke reaches
    // 46, which leaves 2 px clear at the canvas border.
    c.Circle(n / 2, n / 2, n / 2 - 4);
    c.Fill(Paint::Linear({0, 0}, {0, n}, {{0, top}, {1, bottom}}));
    c.Circle(n / 2, n / 2, n / 2 - 4);
    c.Stroke(Hex(0xFFF3E0), 4);
}

SpriteRef CloseIcon() {
    static SpriteRef s = Icon("CloseIcon", 96, [](Painter& c, float n) {
        RimmedDisc(c, n, Hex(0xE2654F), Hex(0xA3301F));
        c.MoveTo(32, 32);
        c.LineTo(64, 64);
        c.MoveTo(64, 32);
        c.LineTo(32, 64);
        c.SetLineCap(LineCap::Round);
        c.Stroke(Hex(0xFFFFFF), 9);
    });
    return s;
}

SpriteRef InfoIcon() {
    static SpriteRef s = Icon("InfoIcon", 96, [](Painter& c, float n) {
        RimmedDisc(c, n, Hex(0x4FC27A), Hex(0x1F7A45));
        c.Circle(n / 2, 28, 7);
        c.Fill(Hex(0xFFFFFF));
        // The round caps lengthen the stem by 5.5 px at each end, to 38.5 at the top, so 3.5 px
        // remain below the dot, which ends at 35.
        c.MoveTo(n / 2, 44);
        c.LineTo(n / 2, 70);
        c.SetLineCap(LineCap::Round);
        c.Stroke(Hex(0xFFFFFF), 11);
    });
    return s;
}

SpriteRef StarIcon() {
    static SpriteRef s = Icon("StarIcon", 96, [](Painter& c, float n) {
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, alternate between radius 42 and 18, starting straight
            // up. A five-pointed star reaches less far down than up, so its centre is lowered by
            // 4: the tip is at y = 10 and the lower points near 86, which balances it in the 96 px
            // square.
            float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 18.0f : 42.0f;
            star.push_back({n / 2 + r * std::cos(a), n / 2 + 4 + r * std::sin(a)});
        }
        c.Polygon(star);
        c.SetLineJoin(LineJoin::Round);
        c.Fill(Paint::Linear({0, 6}, {0, n - 6}, {{0, Hex(0xFFE680)}, {1, Hex(0xE9A21F)}}), true);
        c.Stroke(Hex(0x9A640E), 3);
    });
    return s;
}

SpriteRef SuitIcon(CardType suit) {
    static SpriteRef icons[4];
    // The suit's enum value is the index, so it must lie in 0 to 3. Each slot fills when its suit
    // is first asked for, and the empty SpriteRef marks one not yet drawn.
    auto& s = icons[static_cast<int>(suit)];
    if (!s) {
        Painter c(96, 96);
        const bool red = suit == CardType::Hearts || suit == CardType::Diamonds;
        c.Circle(48, 48, 44);
        c.Fill(Paint::Linear({0, 4}, {0, 92}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE9E3D3)}}));
        c.Circle(48, 48, 44);
        c.Stroke(Hex(0xC99A3B), 3);
        FillSuit(c, suit, 48, 49, 52, red ? Hex(0xD0312D) : Hex(0x1E1E24));
        s = ToSprite(std::string("SuitIcon") + CardTypeName(suit), c, 100);
    }
    return s;
}

SpriteRef RoundButton() {
    static SpriteRef s = Icon("RoundButton", 200, [](Painter& c, float n) {
        const float m = n / 2;
        SoftShadow(c, n, [m](Painter& p) {
            // The shadow circle is 4 px low already and SoftShadow moves it 6 more at this size,
            // 10 in all.
            p.Circle(m, m + 4, m - 12);
            p.Fill(Hex(0x000000));
        });
        c.Circle(m, m, m - 12);
        c.Fill(Paint::Linear({0, 12}, {0, n - 12}, {{0, Hex(0xF8D774)}, {1, Hex(0xB27A1C)}}));
        // The green face has a radius of 80 over a gold disc of 88, which leaves an 8 px gold rim.
        c.Circle(m, m, m - 20);
        c.Fill(Paint::Radial({m, m * 0.7f}, m, {{0, Hex(0x2F8E52)}, {1, Hex(0x124A2A)}}));
        c.Ellipse(m, m * 0.62f, m * 0.55f, m * 0.28f);
        c.Fill(WithAlpha(Hex(0xFFFFFF), 0.12f));
    });
    return s;
}

SpriteRef BarTrack() {
    // BarFill uses the same first three numbers, so fill and track have the same shape; change
    // them together.
    static SpriteRef s = RoundedPanel("BarTrack", {64, 32, 16, Hex(0x0E2A1B, 0.9f), Hex(0x1A3F2A, 0.9f),
                                                   Hex(0x000000, 0.5f), 2});
    return s;
}

SpriteRef BarFill() {
    static SpriteRef s = RoundedPanel("BarFill", {64, 32, 16, Hex(0xFFE27A), Hex(0xE39B1F), Hex(0xA8741A), 2,
                                                  Hex(0xFFFFFF, 0.8f)});
    return s;
}

SpriteRef GlassPill() {
    static SpriteRef s = RoundedPanel("GlassPill", {128, 96, 44, Hex(0x0B2416, 0.78f), Hex(0x06170E, 0.78f),
                                                    WithAlpha(kGold, 0.7f), 3});
    return s;
}

SpriteRef TabPill() {
    static SpriteRef s = RoundedPanel("TabPill", {96, 72, 30, Hex(0x3FB35E), Hex(0x1F7A3A), Hex(0x145228), 3,
                                                  Hex(0xFFFFFF, 0.6f)});
    return s;
}

SpriteRef FieldPanel() {
    static SpriteRef s = RoundedPanel("FieldPanel", {96, 72, 22, Hex(0xFFFFFF), Hex(0xF4EFE3), Hex(0xC9B68A), 3});
    return s;
}

SpriteRef FieldFade() {
    static SpriteRef s = [] {
        // The canvas is not square, so Icon does not fit here. Both gradient stops have the same
        // colour and differ only in alpha, so the strip goes from clear at the top to solid at the
        // bottom without a change of tint.
        Painter c(8, 64);
        c.Rectangle(0, 0, 8, 64);
        c.Fill(Paint::Linear({0, 0}, {0, 64}, {{0, Hex(0xF8F5EE, 0)}, {1, Hex(0xF8F5EE)}}));
        return ToSprite("FieldFade", c, 100);
    }();
    return s;
}

SpriteRef RowPanel() {
    static SpriteRef s = RoundedPanel("RowPanel", {128, 96, 26, Hex(0xFFFDF6), Hex(0xF3E9D2), Hex(0xD8C08A), 3,
                                                  Hex(0xFFFFFF, 0.9f)});
    return s;
}

SpriteRef GoldButton() {
    static SpriteRef s = RoundedPanel("GoldButton", {128, 96, 30, Hex(0xFFC94D), Hex(0xE08A12), Hex(0x9A5A08), 3,
                                                     Hex(0xFFFFFF, 0.7f)});
    return s;
}

SpriteRef AvatarRing() {
    static SpriteRef s = Icon("AvatarRing", 256, [](Painter& c, float n) {
        const float m = n / 2;
        c.Circle(m, m, m - 6);
        // Two circles under the even-odd rule leave a band between radii 106 and 122, with a clear
        // middle. The avatars' discs have a radius of 120 on the same 256 px canvas, so a ring
        // laid over one at equal size covers its edge.
        c.Circle(m, m, m - 22);
        c.SetFillRule(FillRule::EvenOdd);
        c.Fill(Paint::Linear({0, 0}, {0, n}, {{0, Hex(0xFFE58F)}, {0.5f, kGold}, {1, kGoldDark}}));
        c.SetFillRule(FillRule::Winding);
        c.Circle(m, m, m - 22);
        c.Stroke(WithAlpha(Hex(0x5E3A0C), 0.6f), 2);
    });
    return s;
}

const std::vector<SpriteRef>& Avatars() {
    // All twelve are drawn on the first call. The index follows the loops: 0 to 3 are the kings of
    // spades, hearts, clubs and diamonds, 4 to 7 the queens and 8 to 11 the jacks. Reordering
    // either list changes which picture an index means. The reference returned stays valid, as the
    // list is static.
    static const std::vector<SpriteRef> list = [] {
        std::vector<SpriteRef> out;
        const CardType suits[] = {CardType::Spades, CardType::Hearts, CardType::Clubs, CardType::Diamonds};
        const Color grounds[] = {Hex(0x3A6EA5), Hex(0xC0504D), Hex(0x4E9A5B), Hex(0xD9932B)};
        int k = 0;
        for (int value : {13, 12, 11})
            for (int i = 0; i < 4; ++i, ++k) {
                const float n = 256, m = n / 2;
                Painter c(256, 256);
                c.Circle(m, m, m - 8);
                c.Fill(Paint::Radial({m, m * 0.6f}, m, {{0, Lighten(grounds[(i + k) % 4], 0.35f)},
                                                      {1, Darken(grounds[(i + k) % 4], 0.25f)}}));
                c.Save();
                // Laid a second time to serve as the clip, since the picture is larger than the
                // disc and would spill over it.
                c.Circle(m, m, m - 8);
                c.Clip();
                // The picture's upper half: the face and shoulders fill the round frame.
                c.Translate(m - 333 * 0.82f / 2, -10);
                // Scaling comes after the move, so the offsets are in canvas pixels. The 333 px
                // picture becomes about 273 wide, and starting at x = -8.5 centres it on 128.
                c.Scale(0.82f);
                PaintFacePicture(c, suits[i], value);
                c.Restore();
                out.push_back(ToSprite("Avatar" + std::to_string(k), c, 100));
            }
        return out;
    }();
    return list;
}

}  // namespace spider::art

namespace spider::art {
namespace {

// A switch: a rounded track with a round knob at one end, drawn at twice its size on screen.
SpriteRef Switch(const char* name, bool on) {
    constexpr int w = 192, h = 104;
    Painter c(w, h);
    // This makes 46, half of the track's 92 px height, so its ends are full half circles. The knob
    // is 6 px smaller in radius and shares the centre of the end it rests in: x = 140 when on, 52
    // when off. Both states use the same canvas and track, so swapping the sprites moves only the
    // knob.
    const float r = h / 2.0f - 6;
    // The track, with a soft inner shade along its top.
    c.RoundedRect(6, 6, w - 12, h - 12, r);
    if (on)
        c.Fill(Paint::Linear({0, 6}, {0, h - 6.0f}, {{0, Hex(0x2E9E4F)}, {1, Hex(0x5CCB74)}}));
    else
        c.Fill(Paint::Linear({0, 6}, {0, h - 6.0f}, {{0, Hex(0x9A9183)}, {1, Hex(0xC4BBAC)}}));
    c.RoundedRect(6, 6, w - 12, h - 12, r);
    c.Stroke(on ? Hex(0x1B6E34) : Hex(0x7D7466), 3);
    // The knob, with its shadow, at the right when on.
    const float kx = on ? w - 6 - r : 6 + r, ky = h / 2.0f;
    // The shadow is made by hand because SoftShadow works on a square canvas and this one is 192
    // by 104.
    Painter sh(w, h);
    sh.Circle(kx, ky + 4, r - 6);
    sh.Fill(Hex(0x000000));
    sh.Blur(4);
    c.DrawCanvas(sh, 0, 0, 0.35f);
    c.Circle(kx, ky, r - 6);
    c.Fill(Paint::Linear({0, ky - r}, {0, ky + r}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE6E1D6)}}));
    c.Circle(kx, ky, r - 6);
    c.Stroke(Hex(0xB8AE9C), 2);
    return ToSprite(name, c, 100);
}

}  // namespace

SpriteRef SwitchOn() {
    static SpriteRef s = Switch("SwitchOn", true);
    return s;
}

SpriteRef SwitchOff() {
    static SpriteRef s = Switch("SwitchOff", false);
    return s;
}

SpriteRef PickerWell() {
    static SpriteRef s = RoundedPanel("PickerWell", {128, 96, 28, Hex(0x1F5A37), Hex(0x123D25), Hex(0xC9A55A), 3,
                                                     Hex(0x000000, 0.25f)});
    return s;
}

SpriteRef InUseBadge() {
    // The first three numbers are those of TabPill, so the badge has the same outline in gold.
    static SpriteRef s = RoundedPanel("InUseBadge", {96, 72, 30, Hex(0xFFE9A8), Hex(0xF3C64E), Hex(0xA8741A), 3,
                                                     Hex(0xFFFFFF, 0.8f)});
    return s;
}

}  // namespace spider::art
