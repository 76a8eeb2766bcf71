// Card backs: a white rounded border like a real card around a patterned panel.
#include <cmath>

#include "scenes/art/ArtCommon.h"
#include "scenes/art/CardArt.h"
#include "scenes/art/SpiderShape.h"
#include "scenes/art/SuitShapes.h"

namespace spider::art {
namespace {

// Every shape below is placed in full-size card pixels, 360 by 504. DrawBack scales the canvas, so
// the half-size shop icon uses these same numbers.
constexpr float kW = kCardPixelWidth, kH = kCardPixelHeight;
constexpr float kCorner = 22;
constexpr float kInset = 16;  // the white border
// With an inset of 16 the panel runs from (16, 16) to (344, 488), which is 328 by 472.
constexpr float kPanelX = kInset, kPanelY = kInset, kPanelW = kW - 2 * kInset, kPanelH = kH - 2 * kInset;
constexpr float kCx = kW / 2, kCy = kH / 2;

// Fills a grey rounded card, then a near-white one 2 px further in, so a thin grey edge is left
// showing. It has to run before a pattern, because it covers the whole card.
void Border(Painter& c) {
    c.RoundedRect(0.5f, 0.5f, kW - 1, kH - 1, kCorner);
    c.Fill(Hex(0x9C9A94));
    c.RoundedRect(2.5f, 2.5f, kW - 5, kH - 5, kCorner - 2);
    c.Fill(Paint::Linear({0, 0}, {0, kH}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xF0EEE8)}}));
}

// Only sets the path; the caller fills or strokes it. The corner radius shrinks with the inset so
// nested outlines keep a similar curve: 12 at the edge, 8.4 at inset 9 and 6 at inset 15. An inset
// of 30 would bring the radius to zero.
void PanelPath(Painter& c, float inset = 0) {
    c.RoundedRect(kPanelX + inset, kPanelY + inset, kPanelW - 2 * inset, kPanelH - 2 * inset, 12 - inset * 0.4f);
}

// Draws a pattern cut to the panel. A layer cut afterwards is far quicker than a rounded
// clip, which would send every stroke of the pattern through a mask.
template <typename F>
void InPanel(Painter& c, F&& pattern) {
    // Recovers the scale from the canvas width, 1 for 360 px and 0.5 for 180 px. The new layer
    // starts without the transform of `c`, so it must be given the same scale before the pattern
    // draws in card pixels.
    float scale = static_cast<float>(c.width()) / kW;
    Painter layer(c.width(), c.height());
    layer.Scale(scale);
    pattern(layer);
    // The panel's bounds are multiplied by the scale here because this cut is given in real canvas
    // pixels, not card pixels.
    EraseOutside(layer, kPanelX * scale, kPanelY * scale, kPanelW * scale, kPanelH * scale, 12 * scale);
    c.Save();
    // The layer already has the canvas's pixel size. Under the 0.5 scale of a shop icon it would
    // be shrunk a second time, so the transform is dropped for this one draw and then restored for
    // the shapes that follow.
    c.ResetTransform();
    c.DrawCanvas(layer, 0, 0);
    c.Restore();
}

// A double line inside the panel's edge.
void InnerFrame(Painter& c, Color color) {
    PanelPath(c, 9);
    c.Stroke(color, 2.5f);
    PanelPath(c, 15);
    // The inner line takes half the alpha of the colour passed in, so 0.8 gives 0.4 and the
    // translucency chosen by the caller carries over to both lines.
    c.Stroke(WithAlpha(color, color.a * 0.5f), 1.2f);
}

void BlueLattice(Painter& c) {
    PanelPath(c);
    c.Fill(Paint::Linear({0, kPanelY}, {0, kPanelY + kPanelH}, {{0, Hex(0x3169BD)}, {1, Hex(0x1A3A7A)}}));
    InPanel(c, [&](Painter& l) {
        const float step = 24;
        l.SetLineCap(LineCap::Butt);
        // Each start point on the top edge sends one thread down to the right and one down to the
        // left, both at 45 degrees. Starting at -504 and running to 864 lets threads that begin
        // beside the card still reach its lower corners.
        for (float d = -kH; d < kW + kH; d += step) {
            l.MoveTo(d, 0);
            l.LineTo(d + kH, kH);
            l.MoveTo(d, 0);
            l.LineTo(d - kH, kH);
        }
        l.Stroke(WithAlpha(Hex(0xFFFFFF), 0.17f), 2.5f);
        // Small diamonds where the threads cross.
        for (float y = 0; y < kH + step; y += step / 2)
            for (float x = 0; x < kW + step; x += step) {
                // Threads start at multiples of 24, so they cross every 12 px down, with alternate
                // rows shifted by 12. At y = 0 the crossings are at x = 0, 24, 48; at y = 12 they
                // are at 12, 36, 60.
                float ox = std::fmod(y / (step / 2), 2.0f) < 1 ? 0 : step / 2;
                l.Polygon({{x + ox, y - 4}, {x + ox + 4, y}, {x + ox, y + 4}, {x + ox - 4, y}});
            }
        l.Fill(WithAlpha(Hex(0xFFFFFF), 0.28f));
        // A light sheen from the top left.
        PanelPath(l);
        // The white fades from 0.14 at the top left corner to nothing halfway along the diagonal,
        // so the lower right half is left as it was.
        l.Fill(Paint::Linear({0, 0}, {kW, kH},
                             {{0, WithAlpha(Hex(0xFFFFFF), 0.14f)}, {0.5f, WithAlpha(Hex(0xFFFFFF), 0)}}));
    });
    InnerFrame(c, WithAlpha(Hex(0xFFFFFF), 0.8f));
    // Centre medallion with a spade.
    c.Ellipse(kCx, kCy, 62, 84);
    // The final true keeps the path after filling, so the Stroke on the next line outlines the
    // same ellipse.
    c.Fill(Paint::Linear({0, kCy - 84}, {0, kCy + 84}, {{0, Hex(0x2556A8)}, {1, Hex(0x173468)}}), true);
    c.Stroke(Hex(0xFFFFFF), 3);
    c.Ellipse(kCx, kCy, 52, 74);
    c.Stroke(WithAlpha(Hex(0xFFFFFF), 0.5f), 1.5f);
    FillSuit(c, CardType::Spades, kCx, kCy, 78, Hex(0xF4F7FF));
}

void RedWeave(Painter& c) {
    PanelPath(c);
    c.Fill(Paint::Linear({0, kPanelY}, {0, kPanelY + kPanelH}, {{0, Hex(0xD13246)}, {1, Hex(0x8A1425)}}));
    InPanel(c, [&](Painter& l) {
        // Interlocking diamonds: light ones on a grid, dark ones between them.
        const float dx = 30, dy = 40;
        // Both loops start one cell before the canvas and run one past it, so diamonds cut by the
        // card's edges are still drawn.
        for (int j = -1; j * dy < kH + dy; ++j)
            for (int i = -1; i * dx < kW + dx; ++i) {
                float x = i * dx, y = j * dy;
                // Each diamond is pulled in by 3 px at its four points, making it 24 by 34 in a
                // cell of 30 by 40. The gaps let the red panel show through as the weave's
                // threads.
                l.Polygon({{x, y - dy / 2 + 3}, {x + dx / 2 - 3, y}, {x, y + dy / 2 - 3}, {x - dx / 2 + 3, y}});
            }
        l.Fill(WithAlpha(Hex(0xFFFFFF), 0.13f));
        for (int j = -1; j * dy < kH + dy; ++j)
            for (int i = -1; i * dx < kW + dx; ++i) {
                // Shifted by half a cell, for example to (15, 20), which is the middle of the gap
                // between four light diamonds.
                float x = i * dx + dx / 2, y = j * dy + dy / 2;
                l.Polygon({{x, y - 7}, {x + 5, y}, {x, y + 7}, {x - 5, y}});
            }
        l.Fill(WithAlpha(Hex(0x5A0A16), 0.35f));
        PanelPath(l);
        l.Fill(Paint::Linear({0, 0}, {kW, kH},
                             {{0, WithAlpha(Hex(0xFFFFFF), 0.12f)}, {0.5f, WithAlpha(Hex(0xFFFFFF), 0)}}));
    });
    InnerFrame(c, WithAlpha(Hex(0xFFF3F0), 0.8f));
    // Centre: a large diamond frame around a heart.
    c.Polygon({{kCx, kCy - 96}, {kCx + 66, kCy}, {kCx, kCy + 96}, {kCx - 66, kCy}});
    c.Fill(Paint::Linear({0, kCy - 96}, {0, kCy + 96}, {{0, Hex(0xB8223A)}, {1, Hex(0x7E1020)}}), true);
    c.SetLineJoin(LineJoin::Round);
    c.Stroke(Hex(0xFFF6F2), 3);
    c.Polygon({{kCx, kCy - 82}, {kCx + 56, kCy}, {kCx, kCy + 82}, {kCx - 56, kCy}});
    c.Stroke(WithAlpha(Hex(0xFFFFFF), 0.5f), 1.5f);
    FillSuit(c, CardType::Hearts, kCx, kCy + 2, 64, Hex(0xFFF4F1));
}

// The web's hub and the top of the thread share the point (kCx, kCy - 40), so move them together.
// The spider is painted after the thread and lies over it.
void SpiderWeb(Painter& c) {
    PanelPath(c);
    c.Fill(Paint::Radial({kCx, kCy - 30}, 300, {{0, Hex(0x34A466)}, {1, Hex(0x0E4429)}}));
    InPanel(c, [&](Painter& l) { DrawWeb(l, kCx, kCy - 40, 330, 14, 11, WithAlpha(Hex(0xE8FFF0), 0.34f), 1.8f); });
    InnerFrame(c, WithAlpha(Hex(0xF2FFF6), 0.8f));
    // The spider hangs on its thread below the hub.
    c.MoveTo(kCx, kCy - 40);
    c.LineTo(kCx, kCy + 42);
    c.Stroke(WithAlpha(Hex(0xF2FFF6), 0.8f), 1.6f);
    DrawSpider(c, kCx, kCy + 70, 110, {Hex(0x2A3B30), Hex(0x0D1A12), Hex(0x07100B), WithAlpha(Hex(0xBFF5D0), 0.45f)});
}

void GoldDeco(Painter& c) {
    Color gold = Hex(0xD8B25A);
    PanelPath(c);
    c.Fill(Paint::Linear({0, kPanelY}, {0, kPanelY + kPanelH}, {{0, Hex(0x1E2230)}, {1, Hex(0x0C0E15)}}));
    InPanel(c, [&](Painter& l) {
        // A sunburst of fine rays from the centre.
        for (int i = 0; i < 48; ++i) {
            // 48 rays stand 7.5 degrees apart. They end 400 px out, while the panel's corners are
            // about 287 px from the centre, so the layer's cut trims them all at the edge.
            float a = 2 * kPi * static_cast<float>(i) / 48;
            l.MoveTo(kCx + 40 * std::cos(a), kCy + 40 * std::sin(a));
            l.LineTo(kCx + 400 * std::cos(a), kCy + 400 * std::sin(a));
        }
        l.Stroke(WithAlpha(gold, 0.22f), 1.5f);
        // Stacked arches rising from top and bottom, the deco fan.
        for (float sign : {-1.0f, 1.0f}) {
            float baseY = sign < 0 ? kPanelY : kPanelY + kPanelH;
            for (float r = 30; r <= 110; r += 20) {
                // Angles grow clockwise because y points down. From 0 to pi the arc hangs below
                // the top edge, and from pi to 2 pi it rises above the bottom edge, so both fans
                // open into the panel.
                l.Arc(kCx, baseY, r, sign < 0 ? 0 : kPi, sign < 0 ? kPi : 2 * kPi);
                l.Stroke(WithAlpha(gold, 0.6f), 2);
            }
        }
    });
    InnerFrame(c, gold);
    // Stepped corners on the frame.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // Places the large square 26 px in from both panel edges; the top left one is centred
            // on (42, 42). The two small squares sit 14 px nearer the centre, one along each axis,
            // which forms the step.
            float x = kCx + sx * (kPanelW / 2 - 26), y = kCy + sy * (kPanelH / 2 - 26);
            c.Rectangle(x - 6, y - 6, 12, 12);
            c.Fill(gold);
            c.Rectangle(x - sx * 14 - 3, y - 3, 6, 6);
            c.Rectangle(x - 3, y - sy * 14 - 3, 6, 6);
            c.Fill(WithAlpha(gold, 0.7f));
        }
    // Nested diamonds in the centre with a gold jewel.
    for (float s : {1.0f, 0.78f, 0.56f}) {
        c.Polygon({{kCx, kCy - 110 * s}, {kCx + 70 * s, kCy}, {kCx, kCy + 110 * s}, {kCx - 70 * s, kCy}});
        // Only the largest diamond is filled, which hides the rays behind the two smaller
        // outlines. The exact float comparison holds because `s` comes straight from the literal
        // list.
        if (s == 1.0f) c.Fill(Hex(0x141720), true);
        c.SetLineJoin(LineJoin::Miter);
        c.Stroke(WithAlpha(gold, s == 1.0f ? 1.0f : 0.7f), s == 1.0f ? 3.0f : 1.5f);
    }
    c.Circle(kCx, kCy, 16);
    c.Fill(Paint::Linear({0, kCy - 16}, {0, kCy + 16}, {{0, Hex(0xFFE8A3)}, {1, Hex(0xA8802A)}}));
}

Bitmap DrawBack(CardBackStyle style, float scale) {
    // Adding 0.5 before the cast rounds to the nearest pixel, so a scale that multiplies out just
    // under a whole number does not lose a row or column.
    Painter c(static_cast<int>(kW * scale + 0.5f), static_cast<int>(kH * scale + 0.5f));
    c.Scale(scale);
    Border(c);
    switch (style) {
        case CardBackStyle::BlueLattice: BlueLattice(c); break;
        case CardBackStyle::RedWeave: RedWeave(c); break;
        case CardBackStyle::SpiderWeb: SpiderWeb(c); break;
        case CardBackStyle::GoldDeco: GoldDeco(c); break;
    }
    return c.ToBitmap();
}

}  // namespace

SpriteRef MakeCardBack(CardBackStyle style) {
    return ToSprite("CardBack_" + CardBackName(style), DrawBack(style, 1), kCardPixelsPerUnit);
}

// Halving both the pixels and the pixels per unit leaves the sprite at 1.8 by 2.52 units, the same
// size in the scene as the full card back.
SpriteRef MakeCardBackShopIcon(CardBackStyle style) {
    // Half size: kCardBackShopIconWidth x kCardBackShopIconHeight.
    return ToSprite("CardBackShop_" + CardBackName(style), DrawBack(style, 0.5f), kCardPixelsPerUnit / 2);
}

}  // namespace spider::art
