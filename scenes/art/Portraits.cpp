// The classic design's face pictures: flat royal portraits, one King, Queen and Jack per
// suit, told apart by headwear and hair and coloured by their suit.
#include <array>
#include <cmath>

#include "scenes/art/ArtCommon.h"
#include "scenes/art/CardArt.h"
#include "scenes/art/Portraits.h"
#include "scenes/art/SuitShapes.h"

namespace spider::art {
namespace {

// Positions are in a 333 by 410 space with y pointing down. Many points on the right are written
// as kW minus the number used on the left, so 62 pairs with kW - 62, which is 271. Change both
// sides together or the figure turns lopsided.
constexpr float kW = kFacePictureWidth, kH = kFacePictureHeight;
constexpr float kX = kW / 2;  // the figure's axis

// PaletteOf fills this by position, so moving or adding a field means changing the eight colours
// in its lists as well. A king's hair has no entry, as King uses one silver for all suits.
struct Palette {
    Color robe, robeLight;
    Color bgTop, bgBottom;
    Color gem;
    Color ink;  // the suit's card colour
    Color queenHair, jackHair;
};

Palette PaletteOf(CardType suit) {
    switch (suit) {
        case CardType::Spades:
            return {Hex(0x243258), Hex(0x3D5391), Hex(0xF1F4FA), Hex(0xD6DEEE),
                    Hex(0x3A78E0), Hex(0x1A1A1F), Hex(0x4A2C1D), Hex(0x3B2518)};
        case CardType::Clubs:
            return {Hex(0x1D3D33), Hex(0x2F6A55), Hex(0xEFF6F1), Hex(0xD2E4D8),
                    Hex(0x2DB478), Hex(0x1A1A1F), Hex(0x8A5A2B), Hex(0x5B3A1E)};
        case CardType::Hearts:
            return {Hex(0xBE1E37), Hex(0xE24A5E), Hex(0xFEF2F1), Hex(0xF6D5D6),
                    Hex(0x2F7FD8), Hex(0xD21F3C), Hex(0xE3A63A), Hex(0xA4532A)};
        // Diamonds leaves the switch for the return below, which also serves a suit value outside
        // the four cases.
        case CardType::Diamonds: break;
    }
    return {Hex(0xD2462E), Hex(0xF0714F), Hex(0xFFF5EA), Hex(0xF8DCC6),
            Hex(0x23A39A), Hex(0xD21F3C), Hex(0xC7782F), Hex(0x7C4424)};
}

const Color kSkin = Hex(0xF6D0AA), kSkinShade = Hex(0xE6B387), kGold = Hex(0xF2C230), kGoldDark = Hex(0xB9831B);
const Color kLine = Hex(0x3A2A22);  // the dark of eyes and brows

// The stops lie at absolute heights, so callers pass the top and bottom of their own shape and a
// small button gets the same full sweep as a tall crown.
Paint GoldPaint(float top, float bottom) {
    return Paint::Linear({0, top}, {0, bottom}, {{0, Hex(0xFFE27A)}, {0.5f, kGold}, {1, kGoldDark}});
}

// Robe shading: darker at the sides, as if lit from the front.
Paint RobePaint(const Palette& p) {
    return Paint::Linear({20, 0}, {kW - 20, 0},
                         {{0, Darken(p.robe, 0.25f)}, {0.5f, p.robeLight}, {1, Darken(p.robe, 0.25f)}});
}

void Background(Painter& c, const Palette& p) {
    c.RoundedRect(4, 4, kW - 8, kH - 8, 26);
    c.Fill(Paint::Linear({0, 0}, {0, kH}, {{0, p.bgTop}, {1, p.bgBottom}}));
    // A soft halo behind the head.
    c.Rectangle(0, 0, kW, kH);
    // The white reaches zero alpha 165 pixels out, just inside the nearest side of the rectangle
    // at 166.5, so the rectangle shows no edge of its own.
    c.Fill(Paint::Radial({kX, 190}, 165, {{0, WithAlpha(Hex(0xFFFFFF), 0.85f)}, {1, WithAlpha(Hex(0xFFFFFF), 0)}}));
    // Faint rays from the halo, the old court-card sunburst.
    c.Save();
    c.Translate(kX, 190);
    // Rotate accumulates, so each pass adds a wedge 15 degrees further round. A wedge is 28 wide
    // at a distance of 260, about 6 degrees, which leaves gaps of about 9. All 24 share one path
    // and one faint fill after Restore.
    for (int i = 0; i < 24; ++i) {
        c.Rotate(2 * kPi / 24);
        c.Polygon({{0, 0}, {-14, -260}, {14, -260}});
    }
    c.Restore();
    c.Fill(WithAlpha(p.robeLight, 0.06f));
}

void Shoulders(Painter& c, const Palette& p) {
    c.MoveTo(14, kH);
    c.LineTo(14, 362);
    c.CurveTo(14, 318, 68, 292, kX, 290);
    c.CurveTo(kW - 68, 292, kW - 14, 318, kW - 14, 362);
    c.LineTo(kW - 14, kH);
    c.ClosePath();
    c.Fill(RobePaint(p));
}

void Neck(Painter& c) {
    // The neck starts at 226, above the chin that Head puts at 256, and ends at 306, below the
    // robe's top at 290. It therefore goes after Shoulders and before Head, with its shaded end
    // under the chin.
    c.RoundedRect(kX - 21, 226, 42, 80, 14);
    c.Fill(Paint::Linear({0, 226}, {0, 300}, {{0, kSkinShade}, {1, kSkin}}));
}

void Head(Painter& c) {
    c.Ellipse(kX - 51, 204, 10, 15);
    c.Ellipse(kX + 51, 204, 10, 15);
    c.Fill(kSkinShade);
    c.Ellipse(kX, 196, 50, 60);
    c.Fill(Paint::Radial({kX - 12, 180}, 8, {kX, 196}, 70, {{0, Lighten(kSkin, 0.25f)}, {1, kSkin}}));
}

void Cheeks(Painter& c) {
    c.Circle(kX - 30, 224, 11);
    c.Circle(kX + 30, 224, 11);
    c.Fill(WithAlpha(Hex(0xF08A8A), 0.35f));
}

void Eyes(Painter& c, float y, bool lashes) {
    for (float dx : {-19.0f, 19.0f}) {
        c.Ellipse(kX + dx, y, 5.5f, 6.5f);
        c.Fill(kLine);
        c.Circle(kX + dx + 1.8f, y - 2.2f, 1.8f);
        c.Fill(Hex(0xFFFFFF));
        if (lashes) {
            // An upper lid line with a small flick at the outer corner.
            c.SetLineCap(LineCap::Round);
            // s turns the lash outward. For the right eye x is 185.5 and the line runs from 179.5
            // to 193.5; for the left eye it runs from 153.5 to 139.5.
            float s = dx < 0 ? -1.0f : 1.0f, x = kX + dx;
            c.MoveTo(x - s * 6, y - 3);
            c.CurveTo(x - s * 3, y - 9, x + s * 4, y - 9, x + s * 8, y - 6);
            c.Stroke(kLine, 2.2f);
        }
    }
}

void Brows(Painter& c, float y, Color color, float width) {
    c.SetLineCap(LineCap::Round);
    for (float s : {-1.0f, 1.0f}) {
        c.MoveTo(kX + s * 9, y + 2);
        c.CurveTo(kX + s * 15, y - 3, kX + s * 24, y - 3, kX + s * 30, y + 1);
        c.Stroke(color, width);
    }
}

void Nose(Painter& c, float y) {
    c.SetLineCap(LineCap::Round);
    c.MoveTo(kX - 2, y - 12);
    c.CurveTo(kX - 6, y - 2, kX - 5, y + 3, kX + 3, y + 2);
    c.Stroke(kSkinShade, 3);
}

// The width is measured from the axis to one corner, so the Jack's 11 gives a mouth 22 pixels
// across. The control points lie 7 below the corners, which makes the curve dip three quarters of
// that, 5.25.
void Smile(Painter& c, float y, Color color, float width) {
    c.SetLineCap(LineCap::Round);
    c.MoveTo(kX - width, y);
    c.CurveTo(kX - width / 2, y + 7, kX + width / 2, y + 7, kX + width, y);
    c.Stroke(color, 3.5f);
}

// A cream medallion on the chest with the suit in its card colour.
void Medallion(Painter& c, const Palette& p, CardType suit, float y) {
    // Radii of 27 and 22 leave a gold ring 5 pixels wide. The figures call this last so that robe
    // and trim stay beneath it.
    c.Circle(kX, y, 27);
    c.Fill(GoldPaint(y - 27, y + 27));
    c.Circle(kX, y, 22);
    c.Fill(Hex(0xFFF8E4));
    FillSuit(c, suit, kX, y, 32, p.ink);
}

void Frame(Painter& c) {
    // The stroke is centred on the same rounded edge that trims the picture, covering 1.5 to 6.5
    // pixels from the border, and so hides the cut. It has to come after the trimming or its outer
    // half would be lost.
    c.RoundedRect(4, 4, kW - 8, kH - 8, 26);
    c.Stroke(Hex(0xC79A3A), 5);
    c.RoundedRect(11, 11, kW - 22, kH - 22, 20);
    c.Stroke(WithAlpha(Hex(0xC79A3A), 0.55f), 1.5f);
}

// Painted back to front: hair, robe, neck, collar, head, beard, face, cap, crown, medallion. Later
// layers hide the plain edges of earlier ones, so moving a step changes what is visible.
void King(Painter& c, const Palette& p, CardType suit) {
    Color silver = Hex(0xE9E5DC), silverShade = Hex(0xC8C1B2);
    c.Ellipse(kX, 206, 64, 70);  // hair behind the head
    c.Fill(silverShade);
    Shoulders(c, p);
    // Gold trim down the front of the robe.
    c.Rectangle(kX - 14, 300, 28, kH);
    c.Fill(GoldPaint(300, kH));
    Neck(c);
    // Ermine collar, white fur with black tails.
    c.MoveTo(62, 304);
    c.CurveTo(96, 286, 128, 280, kX, 282);
    c.CurveTo(kW - 128, 280, kW - 96, 286, kW - 62, 304);
    c.CurveTo(kW - 62, 326, kW - 78, 340, kW - 94, 342);
    c.CurveTo(kW - 122, 326, kW - 144, 320, kX, 320);
    c.CurveTo(144, 320, 122, 326, 94, 342);
    c.CurveTo(78, 340, 62, 326, 62, 304);
    c.ClosePath();
    c.Fill(Paint::Linear({0, 280}, {0, 342}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE6E1D6)}}));
    for (Vec2 t : {Vec2{86, 312}, Vec2{116, 300}, Vec2{kW - 116, 300}, Vec2{kW - 86, 312}, Vec2{104, 328},
                   Vec2{kW - 104, 328}}) {
        c.Polygon({{t.x, t.y - 6}, {t.x + 3.5f, t.y + 5}, {t.x - 3.5f, t.y + 5}});
    }
    c.Fill(Hex(0x24242A));
    Head(c);
    // Beard, full and silver, leaving the cheeks.
    c.MoveTo(112, 196);
    c.CurveTo(112, 276, 138, 324, kX, 330);
    c.CurveTo(kW - 138, 324, kW - 112, 276, kW - 112, 196);
    c.CurveTo(kW - 118, 226, kW - 128, 240, kW - 140, 244);
    c.CurveTo(kW - 150, 250, kX + 8, 252, kX, 252);
    c.CurveTo(kX - 8, 252, 150, 250, 140, 244);
    c.CurveTo(128, 240, 118, 226, 112, 196);
    c.ClosePath();
    c.Fill(Paint::Linear({0, 196}, {0, 330}, {{0, silver}, {1, silverShade}}));
    // Beard strands.
    c.SetLineCap(LineCap::Round);
    for (float dx : {-22.0f, 0.0f, 22.0f}) {
        c.MoveTo(kX + dx, 266);
        c.CurveTo(kX + dx * 1.1f, 290, kX + dx * 0.9f, 304, kX + dx * 0.7f, 316);
        c.Stroke(WithAlpha(silverShade, 0.9f), 2.5f);
    }
    Cheeks(c);
    // Moustache.
    c.MoveTo(kX, 232);
    c.CurveTo(kX - 16, 226, kX - 34, 232, kX - 42, 248);
    c.CurveTo(kX - 28, 244, kX - 14, 244, kX, 240);
    c.CurveTo(kX + 14, 244, kX + 28, 244, kX + 42, 248);
    c.CurveTo(kX + 34, 232, kX + 16, 226, kX, 232);
    c.ClosePath();
    c.Fill(Hex(0xF7F4EE));
    Eyes(c, 198, false);
    Brows(c, 184, silverShade, 6);
    Nose(c, 220);
    // Velvet cap inside the crown.
    c.Ellipse(kX, 124, 56, 34);
    c.Fill(Paint::Linear({0, 90}, {0, 150}, {{0, p.robeLight}, {1, p.robe}}));
    // Crown: five points with pearls, a band with jewels.
    c.Polygon({{104, 146},
               {100, 84},
               {122, 114},
               {135, 74},
               {150, 112},
               {kX, 60},
               {182, 112},
               {kW - 135, 74},
               {kW - 122, 114},
               {kW - 100, 84},
               {kW - 104, 146}});
    // Passing true keeps the path after the fill, so the stroke below can outline the same shape.
    c.Fill(GoldPaint(60, 146), true);
    c.SetLineJoin(LineJoin::Round);
    c.Stroke(kGoldDark, 2.5f);
    // These tips repeat the five upper points of the polygon above, so the two lists have to
    // change together.
    for (Vec2 tip : {Vec2{100, 84}, Vec2{135, 74}, Vec2{kX, 60}, Vec2{kW - 135, 74}, Vec2{kW - 100, 84}}) {
        c.Circle(tip.x, tip.y, 7);
        c.Fill(Hex(0xFFF8EA), true);
        c.Stroke(kGoldDark, 1.5f);
    }
    c.RoundedRect(100, 132, kW - 200, 24, 6);
    c.Fill(GoldPaint(132, 156), true);
    c.Stroke(kGoldDark, 2.5f);
    c.Ellipse(kX, 144, 10, 8);
    c.Fill(p.gem, true);
    c.Stroke(Darken(p.gem, 0.3f), 1.5f);
    for (float dx : {-38.0f, 38.0f}) {
        c.Circle(kX + dx, 144, 5.5f);
        c.Fill(Lighten(p.gem, 0.15f));
    }
    Medallion(c, p, suit, 374);
}

void Queen(Painter& c, const Palette& p, CardType suit) {
    Color hair = p.queenHair, hairShade = Darken(p.queenHair, 0.2f);
    // Long hair falling behind the shoulders.
    c.MoveTo(104, 176);
    c.CurveTo(96, 120, 130, 112, kX, 112);
    c.CurveTo(kW - 130, 112, kW - 96, 120, kW - 104, 176);
    c.CurveTo(kW - 98, 236, kW - 78, 280, kW - 70, 326);
    c.CurveTo(kW - 110, 336, kW - 140, 330, kX, 318);
    c.CurveTo(140, 330, 110, 336, 70, 326);
    c.CurveTo(78, 280, 98, 236, 104, 176);
    c.ClosePath();
    c.Fill(Paint::Linear({0, 112}, {0, 336}, {{0, hair}, {1, hairShade}}));
    Shoulders(c, p);
    Neck(c);
    // Neckline, and a string of pearls with a pendant.
    c.MoveTo(kX - 44, 291);
    c.CurveTo(kX - 30, 312, kX - 14, 326, kX, 332);
    c.CurveTo(kX + 14, 326, kX + 30, 312, kX + 44, 291);
    c.ClosePath();
    c.Fill(kSkin);
    // Nine pearls follow a parabola from 292 at both ends to 314 in the middle; at i = 2, t is
    // 0.25 and y is 308.5. They stand 8.5 apart sideways with a diameter of 8.4, so neighbours
    // just miss overlapping.
    for (int i = 0; i <= 8; ++i) {
        float t = static_cast<float>(i) / 8;
        float x = kX - 34 + 68 * t;
        float y = 292 + 22 * (1 - (2 * t - 1) * (2 * t - 1));
        c.Circle(x, y, 4.2f);
    }
    c.Fill(Hex(0xFFFBF2));
    c.Ellipse(kX, 322, 7, 9);
    c.Fill(p.gem, true);
    c.Stroke(kGold, 2);
    // Gold hem along the neckline.
    c.MoveTo(kX - 50, 290);
    c.CurveTo(kX - 34, 314, kX - 16, 330, kX, 336);
    c.CurveTo(kX + 16, 330, kX + 34, 314, kX + 50, 290);
    c.Stroke(GoldPaint(290, 336), 5);
    Head(c);
    // Fringe swept to one side.
    c.MoveTo(114, 194);
    c.CurveTo(110, 146, 138, 126, kX, 126);
    c.CurveTo(kW - 134, 126, kW - 110, 146, kW - 114, 194);
    c.CurveTo(kW - 124, 172, kW - 140, 160, kX + 14, 156);
    c.CurveTo(kX - 16, 160, 134, 170, 114, 194);
    c.ClosePath();
    c.Fill(Paint::Linear({0, 126}, {0, 194}, {{0, Lighten(hair, 0.12f)}, {1, hair}}));
    Cheeks(c);
    Eyes(c, 200, true);
    Brows(c, 184, hairShade, 3.5f);
    Nose(c, 222);
    // Lips.
    c.MoveTo(kX - 13, 240);
    c.CurveTo(kX - 6, 235, kX - 2, 237, kX, 238);
    c.CurveTo(kX + 2, 237, kX + 6, 235, kX + 13, 240);
    c.CurveTo(kX + 6, 248, kX - 6, 248, kX - 13, 240);
    c.ClosePath();
    c.Fill(Hex(0xD0455A));
    // Tiara: three arched points with pearls and the suit as its jewel.
    c.Polygon({{116, 144}, {124, 104}, {143, 126}, {kX, 84}, {kW - 143, 126}, {kW - 124, 104}, {kW - 116, 144}});
    c.Fill(GoldPaint(84, 144), true);
    c.SetLineJoin(LineJoin::Round);
    c.Stroke(kGoldDark, 2.5f);
    for (Vec2 tip : {Vec2{124, 104}, Vec2{kW - 124, 104}}) {
        c.Circle(tip.x, tip.y, 6);
        c.Fill(Hex(0xFFF8EA), true);
        c.Stroke(kGoldDark, 1.5f);
    }
    c.Circle(kX, 84, 7);
    c.Fill(Hex(0xFFF8EA), true);
    c.Stroke(kGoldDark, 1.5f);
    c.RoundedRect(114, 134, kW - 228, 16, 6);
    c.Fill(GoldPaint(134, 150), true);
    c.Stroke(kGoldDark, 2);
    c.Circle(kX, 120, 15);
    c.Fill(Hex(0xFFF8E4), true);
    c.Stroke(kGoldDark, 2);
    FillSuit(c, suit, kX, 120, 20, p.ink);
    // A rose in her hand.
    float rx = kX + 92, ry = 350;
    c.MoveTo(rx - 4, ry + 10);
    c.CurveTo(rx - 10, ry + 30, rx - 16, ry + 44, rx - 24, ry + 60);
    c.Stroke(Hex(0x3F8A4A), 4);
    c.Ellipse(rx - 14, ry + 30, 10, 5);
    c.Fill(Hex(0x4FA35A));
    // Five petals of radius 9 sit 72 degrees apart on a circle of radius 8, so they overlap into
    // one bloom.
    for (int i = 0; i < 5; ++i) {
        float a = static_cast<float>(i) * 2 * kPi / 5;
        c.Circle(rx + 8 * std::cos(a), ry + 8 * std::sin(a), 9);
    }
    c.Fill(Hex(0xE0384F));
    c.Circle(rx, ry, 6);
    c.Fill(Hex(0xB01E36));
    Medallion(c, p, suit, 378);
}

void Jack(Painter& c, const Palette& p, CardType suit) {
    Color hair = p.jackHair;
    c.Ellipse(kX, 192, 57, 60);
    c.Fill(Darken(hair, 0.1f));
    Shoulders(c, p);
    // A centre band with gold buttons.
    c.Rectangle(kX - 18, 300, 36, kH);
    c.Fill(Darken(p.robe, 0.25f));
    for (float y : {338.0f, 364.0f, 390.0f}) {
        c.Circle(kX, y, 6);
        c.Fill(GoldPaint(y - 6, y + 6));
    }
    Neck(c);
    // Ruffled white collar.
    for (int i = 0; i < 11; ++i) {
        float t = static_cast<float>(i) / 10;
        float a = kPi * (0.05f + 0.9f * t);
        c.Circle(kX - 66 * std::cos(a), 296 + 14 * std::sin(a) - 6, 15);
    }
    c.Fill(Hex(0xFFFFFF), true);
    c.Stroke(Hex(0xD4D0C8), 1.5f);
    Head(c);
    // Short hair with a fringe.
    c.MoveTo(112, 200);
    c.CurveTo(106, 150, 134, 128, kX, 128);
    c.CurveTo(kW - 134, 128, kW - 106, 150, kW - 112, 200);
    c.CurveTo(kW - 118, 180, kW - 126, 168, kW - 136, 162);
    c.CurveTo(kX + 22, 172, kX - 22, 172, 136, 162);
    c.CurveTo(126, 168, 118, 180, 112, 200);
    c.ClosePath();
    c.Fill(Paint::Linear({0, 128}, {0, 200}, {{0, Lighten(hair, 0.15f)}, {1, hair}}));
    Cheeks(c);
    Eyes(c, 202, false);
    Brows(c, 187, Darken(hair, 0.2f), 4);
    Nose(c, 224);
    Smile(c, 240, Hex(0xB5484F), 11);
    // Feathered cap, tilted.
    c.MoveTo(kX + 40, 128);
    c.CurveTo(kX + 70, 92, kX + 100, 66, kX + 124, 46);
    c.CurveTo(kX + 116, 78, kX + 92, 112, kX + 56, 138);
    c.ClosePath();
    c.Fill(Paint::Linear({kX + 40, 138}, {kX + 124, 46}, {{0, Hex(0xFFFFFF)}, {1, Lighten(p.gem, 0.35f)}}), true);
    c.Stroke(WithAlpha(Hex(0x9A9080), 0.6f), 1.5f);
    c.MoveTo(kX + 46, 132);
    c.CurveTo(kX + 74, 104, kX + 98, 78, kX + 122, 50);
    c.Stroke(kGoldDark, 2);
    c.Save();
    // From here the cap is laid out around its own centre and tilted by about 7 degrees. Its fills
    // come before Restore because their gradients use these local coordinates too.
    c.Translate(kX - 4, 141);
    c.Rotate(-0.12f);
    c.Ellipse(0, 0, 74, 30);
    c.Fill(Paint::Linear({0, -30}, {0, 30}, {{0, p.robeLight}, {1, Darken(p.robe, 0.15f)}}));
    c.Ellipse(0, 12, 66, 14);
    c.Fill(Darken(p.robe, 0.3f));
    c.RoundedRect(-62, 4, 124, 14, 7);
    c.Fill(GoldPaint(4, 18));
    c.Restore();
    Medallion(c, p, suit, 366);
}

void Figure(Painter& c, CardType suit, int value) {
    Palette p = PaletteOf(suit);
    Background(c, p);
    // Values of 13 and up give the King and those below 12 the Jack. FacePictureName repeats this
    // choice, so change both together or a sprite gets the wrong name.
    if (value >= 13) King(c, p, suit);
    else if (value == 12) Queen(c, p, suit);
    else Jack(c, p, suit);
}

}  // namespace

void PaintFacePicture(Painter& c, CardType suit, int value) {
    c.Save();
    // Robe and rays reach past the rounded edge, and the clip keeps them off whatever else the
    // caller has drawn. Restore lifts it before Frame, whose stroke extends outside it.
    c.RoundedRect(4, 4, kW - 8, kH - 8, 26);
    c.Clip();
    Figure(c, suit, value);
    c.Restore();
    Frame(c);
}

std::string FacePictureName(CardType suit, int value) {
    static const char* kSuits[] = {"Spades", "Clubs", "Hearts", "Diamonds"};
    static const char* kRanks[] = {"Jack", "Queen", "King"};
    int rank = value >= 13 ? 2 : value == 12 ? 1 : 0;
    // The mask keeps the index within the four names, whose order has to match the enum's numbers.
    // Index 2 with value 12 gives Face_Queen_Hearts.
    return std::string("Face_") + kRanks[rank] + "_" + kSuits[static_cast<int>(suit) & 3];
}

SpriteRef MakeFacePicture(CardType suit, int value) {
    Painter c(kFacePictureWidth, kFacePictureHeight);
    Figure(c, suit, value);
    // This painter holds only the picture, so the outside can be erased rather than clipped. Frame
    // follows because the outer half of its stroke lies in the erased area.
    EraseOutside(c, 4, 4, kW - 8, kH - 8, 26);
    Frame(c);
    return ToSprite(FacePictureName(suit, value), c, kFacePicturePixelsPerUnit);
}

}  // namespace spider::art
