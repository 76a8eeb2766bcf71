/*
 * Draws a spider and a web as vector paths on a painter supplied by the caller. The gold version
 * runs the general spider routine twice, first in black on a small canvas that is blurred into a
 * shadow, then in gold on top. Spider shapes are built on a 100-unit grid under a temporary
 * transform, which is undone before filling or stroking. The round line caps set along the way
 * stay set on the painter afterwards.
 */
#include "scenes/art/SpiderShape.h"

#include <cmath>

#include "scenes/art/ArtCommon.h"

namespace spider::art {

void DrawGoldSpider(Painter& c, float cx, float cy, float size, Vec2 shadowOffset, float shadowBlur,
                    float shadowAlpha) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Painter shadow(c.width() / 4, c.height() / 4);
    // With this scale the shadow takes the same coordinates as the full canvas. The blur works on
    // the small pixels, so 3.5 spreads about as far as 14 would at full size.
    shadow.Scale(0.25f);
    const Color black = Color::FromRgb(0x000000);
    DrawSpider(shadow, cx + shadowOffset.x, cy + shadowOffset.y, size, {black, black, black, black});
    shadow.Blur(shadowBlur);
    c.DrawBitmap(shadow.ToBitmap(), 0, 0, w, h, shadowAlpha);
    DrawSpider(c, cx, cy, size,
               {Color::FromRgb(0xFFE58F), Color::FromRgb(0xC98A1E), Color::FromRgb(0x5E3A0C),
                Color::FromRgb(0xFFFFFF, 0.6f)});
}

void DrawSpider(Painter& c, float cx, float cy, float size, const SpiderLook& look) {
    float u = size / 100;  // drawn on a 100-unit grid
    c.SetLineCap(LineCap::Round);
    c.SetLineJoin(LineJoin::Round);
    // Four legs a side, each bent at the knee: reaching forward, out, back and far back.
    struct Leg {
        Vec2 hip, knee, foot;
    };
    const Leg legs[4] = {{{6, -8}, {26, -36}, {40, -48}},
                         {{8, -4}, {36, -16}, {50, -8}},
                         {{8, 2}, {36, 10}, {46, 30}},
                         {{6, 6}, {26, 26}, {30, 48}}};
    // Thighs heavier than shins: the outline first, then the fill over it.
    auto limbs = [&](bool thighs) {
        c.Save();
        c.Translate(cx, cy);
        c.Scale(u);
        for (float side : {-1.0f, 1.0f})
            for (const Leg& l : legs) {
                Vec2 a = thighs ? l.hip : l.knee, b = thighs ? l.knee : l.foot;
                // A slight upward bow, as a leg under tension.
                Vec2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2 - (thighs ? 4.0f : 2.0f)};
                c.MoveTo(side * a.x, a.y);
                // The control points lie 70% of the way to the raised middle, so a thigh bows 2.1
                // grid units at its centre and a shin about 1.
                c.CurveTo(side * Lerp(a.x, mid.x, 0.7f), Lerp(a.y, mid.y, 0.7f), side * Lerp(b.x, mid.x, 0.7f),
                          Lerp(b.y, mid.y, 0.7f), side * b.x, b.y);
            }
        c.Restore();
    };
    limbs(true);
    // Widths carry the factor u because limbs has already undone the scale. Both outlines go down
    // before either fill, or the shins' dark edge would cut across the filled thighs at the knees.
    // A thigh keeps a rim of (7.5 - 4.6) / 2 = 1.45 units.
    c.Stroke(look.outline, 7.5f * u);
    limbs(false);
    c.Stroke(look.outline, 5.5f * u);
    limbs(true);
    c.Stroke(Paint::Linear({cx, cy - 48 * u}, {cx, cy + 48 * u}, {{0, look.bodyTop}, {1, look.bodyBottom}}), 4.6f * u);
    limbs(false);
    c.Stroke(Paint::Linear({cx, cy - 48 * u}, {cx, cy + 48 * u}, {{0, look.bodyTop}, {1, look.bodyBottom}}), 2.8f * u);
    c.Save();
    c.Translate(cx, cy);
    c.Scale(u);
    // Head, thorax and abdomen.
    c.Ellipse(0, 22, 17, 21);
    c.Ellipse(0, -2, 11, 11);
    c.Ellipse(0, -14, 7, 6);
    c.Restore();
    c.Fill(Paint::Linear({cx, cy - 20 * u}, {cx, cy + 44 * u}, {{0, look.bodyTop}, {1, look.bodyBottom}}), true);
    c.Stroke(look.outline, 2.2f * u);
    c.Save();
    c.Translate(cx, cy);
    c.Scale(u);
    c.Ellipse(-5, 14, 5, 8);
    c.Restore();
    c.Fill(look.shine);
    // A small mark on the abdomen, as on a garden spider.
    c.Save();
    c.Translate(cx, cy);
    c.Scale(u);
    c.Polygon({{0, 18}, {5, 25}, {0, 32}, {-5, 25}});
    c.Restore();
    c.Fill(WithAlpha(look.outline, 0.55f));
}

void DrawWeb(Painter& c, float cx, float cy, float radius, int spokes, int rings, Color thread, float width) {
    c.SetLineCap(LineCap::Round);
    for (int i = 0; i < spokes; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(spokes) + 0.13f;
        c.MoveTo(cx, cy);
        c.LineTo(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    c.Stroke(thread, width);
    for (int k = 1; k <= rings; ++k) {
        // The power packs the inner rounds closer: with 9 rings and a radius of 250 the first lies
        // at about 20 instead of 27.8, while the last still lands on 250.
        float r = radius * std::pow(static_cast<float>(k) / static_cast<float>(rings), 1.15f);
        for (int i = 0; i < spokes; ++i) {
            // The offset of 0.13 has to match the spokes above, or the rounds would miss them. The
            // last span ends one full turn after the first began, so the round closes by itself.
            float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(spokes) + 0.13f;
            float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(spokes) + 0.13f;
            float am = (a0 + a1) / 2, sag = r * 0.86f;
            Vec2 p0{cx + r * std::cos(a0), cy + r * std::sin(a0)};
            Vec2 p1{cx + r * std::cos(a1), cy + r * std::sin(a1)};
            Vec2 m{cx + sag * std::cos(am), cy + sag * std::sin(am)};
            if (i == 0) c.MoveTo(p0.x, p0.y);
            // The round sags between spokes, like a thread under its own weight.
            c.CurveTo(Lerp(p0.x, m.x, 0.66f), Lerp(p0.y, m.y, 0.66f), Lerp(p1.x, m.x, 0.66f), Lerp(p1.y, m.y, 0.66f),
                      p1.x, p1.y);
        }
    }
    c.Stroke(WithAlpha(thread, thread.a * 0.85f), width * 0.8f);
}

}  // namespace spider::art
