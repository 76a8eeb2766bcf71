/*
 * Builds the four suit outlines from curves and circles in a unit box, then places them by moving
 * and scaling the canvas. Outlines are only added to the current path, so a caller can fill or
 * stroke them as it likes, or have them filled here with a shaded colour. Spades and clubs overlap
 * a body with a separate stem, which is why the direction of winding matters.
 */
#include "scenes/art/SuitShapes.h"

#include "scenes/art/ArtCommon.h"

namespace spider::art {
namespace {

// Shapes are drawn in a unit box: x and y in -0.5..0.5, y down.

void Heart(Painter& c, SuitShape s) {
    // The modern heart has fuller lobes and a blunter point.
    float lobe = s == SuitShape::Modern ? 0.49f : 0.46f;
    float tip = s == SuitShape::Modern ? 0.42f : 0.45f;
    c.MoveTo(0, tip);
    c.CurveTo(-0.10f, 0.30f, -lobe, 0.08f, -lobe, -0.15f);
    c.CurveTo(-lobe, -0.33f, -0.34f, -0.43f, -0.22f, -0.43f);
    c.CurveTo(-0.11f, -0.43f, -0.03f, -0.36f, 0, -0.27f);
    c.CurveTo(0.03f, -0.36f, 0.11f, -0.43f, 0.22f, -0.43f);
    c.CurveTo(0.34f, -0.43f, lobe, -0.33f, lobe, -0.15f);
    c.CurveTo(lobe, 0.08f, 0.10f, 0.30f, 0, tip);
    c.ClosePath();
}

void Diamond(Painter& c, SuitShape s) {
    // Slightly concave sides for the classic look, straight and wider for the modern one.
    float w = s == SuitShape::Modern ? 0.40f : 0.36f;
    // With no pull the control points lie on the straight edge, so the curve is a line. With 0.035
    // the first one moves from (0.12, -0.32) to (0.085, -0.285), towards the centre, and the side
    // curves in.
    float pull = s == SuitShape::Modern ? 0.0f : 0.035f;
    float h = 0.48f;
    c.MoveTo(0, -h);
    c.CurveTo(w / 3 - pull, -h * 2 / 3 + pull, w * 2 / 3 - pull, -h / 3 + pull, w, 0);
    c.CurveTo(w * 2 / 3 - pull, h / 3 - pull, w / 3 - pull, h * 2 / 3 - pull, 0, h);
    c.CurveTo(-w / 3 + pull, h * 2 / 3 - pull, -w * 2 / 3 + pull, h / 3 - pull, -w, 0);
    c.CurveTo(-w * 2 / 3 + pull, -h / 3 + pull, -w / 3 + pull, -h * 2 / 3 + pull, 0, -h);
    c.ClosePath();
}

// The flared stem under spades and clubs, wound clockwise like the lobes.
void Stem(Painter& c, float top, SuitShape s) {
    float foot = s == SuitShape::Modern ? 0.17f : 0.15f;
    c.MoveTo(0.035f, top);
    c.CurveTo(0.045f, 0.33f, 0.09f, 0.41f, foot, 0.47f);
    c.LineTo(-foot, 0.47f);
    c.CurveTo(-0.09f, 0.41f, -0.045f, 0.33f, -0.035f, top);
    c.ClosePath();
}

void Spade(Painter& c, SuitShape s) {
    float lobe = s == SuitShape::Modern ? 0.47f : 0.44f;
    c.MoveTo(0, -0.47f);
    c.CurveTo(0.10f, -0.32f, lobe, -0.12f, lobe, 0.09f);
    c.CurveTo(lobe, 0.25f, 0.33f, 0.34f, 0.22f, 0.34f);
    c.CurveTo(0.12f, 0.34f, 0.05f, 0.29f, 0.0f, 0.22f);
    c.CurveTo(-0.05f, 0.29f, -0.12f, 0.34f, -0.22f, 0.34f);
    c.CurveTo(-0.33f, 0.34f, -lobe, 0.25f, -lobe, 0.09f);
    c.CurveTo(-lobe, -0.12f, -0.10f, -0.32f, 0, -0.47f);
    c.ClosePath();
    // The stem starts at 0.15, above the notch at 0.22, so the two parts overlap without a gap.
    Stem(c, 0.15f, s);
}

void Club(Painter& c, SuitShape s) {
    float r = s == SuitShape::Modern ? 0.205f : 0.19f;
    c.Circle(0, -0.255f, r);
    c.Circle(-0.235f, 0.065f, r);
    c.Circle(0.235f, 0.065f, r);
    c.Circle(0, 0.0f, 0.12f);  // fills the gap where the three lobes meet
    Stem(c, 0.05f, s);
}

}  // namespace

void AddSuitPath(Painter& canvas, CardType suit, float cx, float cy, float size, SuitShape shape) {
    canvas.Save();
    canvas.Translate(cx, cy);
    canvas.Scale(size);
    switch (suit) {
        case CardType::Spades: Spade(canvas, shape); break;
        case CardType::Clubs: Club(canvas, shape); break;
        case CardType::Hearts: Heart(canvas, shape); break;
        case CardType::Diamonds: Diamond(canvas, shape); break;
    }
    // The outline keeps its place after Restore, so callers give paints and line widths in their
    // own coordinates rather than in unit-box ones.
    canvas.Restore();
}

void FillSuit(Painter& canvas, CardType suit, float cx, float cy, float size, Color base, SuitShape shape) {
    // Under an even-odd rule the overlaps of lobes and stem would become holes. The rule is set
    // outside AddSuitPath's Save and so still holds at the fill. A path already begun by the
    // caller would be filled along with the suit.
    canvas.SetFillRule(FillRule::Winding);
    AddSuitPath(canvas, suit, cx, cy, size, shape);
    canvas.Fill(Paint::Linear({cx, cy - size / 2}, {cx, cy + size / 2},
                              {{0, Lighten(base, 0.22f)}, {0.55f, base}, {1, Darken(base, 0.12f)}}));
}

}  // namespace spider::art
