/*
 * Paints the table backgrounds and the light effects and emblem that go with them, and wraps them
 * as named sprites. A table starts as a half-size felt computed pixel by pixel, is stretched to
 * full size, gains planks or stars for two of the styles, and gets its grain last. Shop icons are
 * scaled down from a finished table sprite instead of being painted again. Random details come
 * from fixed seeds, some of them shifted by the style's number, so the code asks for the same
 * sequence on each run.
 */
#include "scenes/art/TableArt.h"

#include <cmath>

#include "scenes/art/ArtCommon.h"
#include "scenes/art/SpiderShape.h"

namespace spider::art {
namespace {

constexpr float kW = kTablePixelWidth, kH = kTablePixelHeight;

struct Felt {
    Color centre, middle, edge;
    float grain;
};

Felt FeltOf(TableStyle style) {
    switch (style) {
        case TableStyle::BlueFelt: return {Hex(0x3A7CC6), Hex(0x21528F), Hex(0x0A2146), 0.022f};
        case TableStyle::BurgundyVelvet: return {Hex(0xA83A4D), Hex(0x731E2F), Hex(0x300912), 0.022f};
        case TableStyle::WarmWood: return {Hex(0xA7693C), Hex(0x7E4A27), Hex(0x3A1F0E), 0.018f};
        case TableStyle::NightSky: return {Hex(0x24407A), Hex(0x132652), Hex(0x050B1D), 0.018f};
        case TableStyle::GreenFelt: break;
    }
    return {Hex(0x3CA362), Hex(0x237C47), Hex(0x0C4427), 0.024f};
}

// Eases 0..1 with zero slope at both ends, so blotches meet across grid cells without visible
// creases; 0.25 becomes about 0.156.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// The felt itself, worked out per pixel: the light of a lamp over the middle of the table,
// large faint blotches so it does not look printed, and the darker rim of a vignette.
// Per pixel is far quicker than layering gradients for a picture this size.
// Drawn at half size: it is all soft gradients, and the grain comes later at full size.
Bitmap FeltBase(const Felt& f, uint32_t seed, float vignette) {
    constexpr int w = kTablePixelWidth / 2, h = kTablePixelHeight / 2;
    // These hide the file's constants of the same name, so the lamp and vignette sizes below are
    // shares of the half-size picture.
    constexpr float kW = w, kH = h;
    constexpr int gx = 10, gy = 6;  // the blotch grid
    Scatter rnd(seed);
    float grid[(gx + 1) * (gy + 1)];
    for (float& g : grid) g = rnd.Range(-1, 1);
    Bitmap bm;
    bm.width = w, bm.height = h;
    bm.rgba.resize(static_cast<size_t>(w) * h * 4);
    const float cx = kW / 2, cy = kH * 0.47f, lampRadius = kW * 0.62f;
    const float v0 = kH * 0.45f, v1 = kW * 0.68f;
    uint8_t* out = bm.rgba.data();
    for (int y = 0; y < h; ++y) {
        float fy = static_cast<float>(y) / h * gy;
        // Capping the cell at gy - 1 keeps row iy + 1 inside the grid, which has gy + 1 rows, even
        // if rounding lifts fy to gy. The columns are capped in the same way.
        int iy = std::min(gy - 1, static_cast<int>(fy));
        float ty = Smooth(fy - iy);
        for (int x = 0; x < w; ++x, out += 4) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
            float t = std::min(1.0f, d / lampRadius);
            // Both ramps give the middle colour at t = 0.55, so there is no seam. At t = 0.775 the
            // second is halfway to the edge colour.
            Color c = t < 0.55f ? Mix(f.centre, f.middle, t / 0.55f) : Mix(f.middle, f.edge, (t - 0.55f) / 0.45f);
            float fx = static_cast<float>(x) / w * gx;
            int ix = std::min(gx - 1, static_cast<int>(fx));
            float tx = Smooth(fx - ix);
            float n0 = Lerp(grid[iy * (gx + 1) + ix], grid[iy * (gx + 1) + ix + 1], tx);
            float n1 = Lerp(grid[(iy + 1) * (gx + 1) + ix], grid[(iy + 1) * (gx + 1) + ix + 1], tx);
            // Grid values lie between -1 and 1, so blotches change the light by at most 4.5%
            // either way.
            float light = 1 + 0.045f * Lerp(n0, n1, ty);
            float dv = std::sqrt((px - kW / 2) * (px - kW / 2) + (py - kH / 2) * (py - kH / 2));
            light *= 1 - vignette * Smooth(std::clamp((dv - v0) / (v1 - v0), 0.0f, 1.0f));
            // Light can exceed 1, so the clamp has to come before the conversion to a byte. Adding
            // 0.5 rounds to the nearest value, and 1.0 becomes 255.5, which is cut to 255.
            out[0] = static_cast<uint8_t>(std::clamp(c.r * light, 0.0f, 1.0f) * 255 + 0.5f);
            out[1] = static_cast<uint8_t>(std::clamp(c.g * light, 0.0f, 1.0f) * 255 + 0.5f);
            out[2] = static_cast<uint8_t>(std::clamp(c.b * light, 0.0f, 1.0f) * 255 + 0.5f);
            out[3] = 255;
        }
    }
    return bm;
}

// Vertical planks with wavy grain, knots and dark seams.
void Wood(Painter& c) {
    Scatter rnd(41);
    const float plank = 120;
    // Starting at -40 leaves 80 pixels of the first plank in view, so the seams do not begin flush
    // with the table's edge.
    for (float x0 = -40; x0 < kW; x0 += plank) {
        float shade = rnd.Range(-0.08f, 0.08f);
        c.Rectangle(x0, 0, plank, kH);
        c.Fill(WithAlpha(shade > 0 ? Hex(0xFFE0B8) : Hex(0x1E0E04), std::fabs(shade) * 1.6f));
        for (int g = 0; g < 14; ++g) {
            float gx = x0 + rnd.Range(6, plank - 6), amp = rnd.Range(2, 7), phase = rnd.Range(0, 6.28f);
            float freq = rnd.Range(0.006f, 0.014f);
            c.MoveTo(gx + amp * std::sin(phase), 0);
            // The same amp, phase and freq hold down the whole line, so it is one smooth wave. A
            // full wave takes roughly 450 to 1050 pixels.
            for (float y = 0; y <= kH; y += 12) c.LineTo(gx + amp * std::sin(phase + y * freq), y);
            c.Stroke(WithAlpha(Hex(0x2A1407), rnd.Range(0.06f, 0.16f)), rnd.Range(0.8f, 2.2f));
        }
        if (rnd.Unit() < 0.6f) {
            // The largest ring is 21 by 39, so margins of 25 and 40 keep a knot inside its plank
            // and on the table.
            float kx = x0 + rnd.Range(25, plank - 25), ky = rnd.Range(40, kH - 40);
            for (int ring = 0; ring < 4; ++ring) {
                c.Ellipse(kx, ky, 6.0f + ring * 5, 12.0f + ring * 9);
                c.Stroke(WithAlpha(Hex(0x2A1407), 0.2f - ring * 0.04f), 1.5f);
            }
            c.Ellipse(kx, ky, 5, 9);
            c.Fill(WithAlpha(Hex(0x2A1407), 0.35f));
        }
        c.Rectangle(x0 + plank - 1.5f, 0, 3, kH);
        c.Fill(WithAlpha(Hex(0x1A0A03), 0.45f));
    }
}

// Faint static stars behind the night table's motes.
void Stars(Painter& c) {
    Scatter rnd(7);
    for (int i = 0; i < 110; ++i) {
        float x = rnd.Range(0, kW), y = rnd.Range(0, kH), r = rnd.Range(0.6f, 1.6f);
        c.Circle(x, y, r);
        c.Fill(WithAlpha(Hex(0xDDE6FF), rnd.Range(0.15f, 0.5f)));
    }
}

Bitmap DrawTable(TableStyle style) {
    Felt f = FeltOf(style);
    Painter c(kTablePixelWidth, kTablePixelHeight);
    c.DrawBitmap(FeltBase(f, 3 + static_cast<uint32_t>(style), style == TableStyle::NightSky ? 0.5f : 0.4f), 0, 0, kW,
                 kH);
    if (style == TableStyle::WarmWood) Wood(c);
    if (style == TableStyle::NightSky) Stars(c);
    Bitmap bm = c.ToBitmap();
    // Grain goes on after planks and stars so that it covers them too, and at full size so that
    // the stretching of the felt does not blur it.
    AddGrain(bm, f.grain, 99 + static_cast<uint32_t>(style));
    return bm;
}

Bitmap DrawMote(int px) {
    Painter c(px, px);
    float r = static_cast<float>(px) / 2;
    c.Circle(r, r, r);
    // Alpha falls to zero exactly at the circle's edge, so a mote has no visible rim.
    c.Fill(Paint::Radial({r, r}, r,
                         {{0, Hex(0xFFF7DD)},
                          {0.18f, WithAlpha(Hex(0xFFF1C8), 0.8f)},
                          {0.45f, WithAlpha(Hex(0xFFE6A8), 0.25f)},
                          {1, WithAlpha(Hex(0xFFE0A0), 0)}}));
    return c.ToBitmap();
}

}  // namespace

std::string TableName(TableStyle style) {
    switch (style) {
        case TableStyle::GreenFelt: return "GreenFelt";
        case TableStyle::BlueFelt: return "BlueFelt";
        case TableStyle::BurgundyVelvet: return "BurgundyVelvet";
        case TableStyle::WarmWood: return "WarmWood";
        case TableStyle::NightSky: return "NightSky";
    }
    // Reached only by a value outside the enum.
    return "Table";
}

SpriteRef MakeTable(TableStyle style) {
    return ToSprite("Table_" + TableName(style), DrawTable(style), kTablePixelsPerUnit);
}

SpriteRef MakeTableShopIcon(TableStyle style, const SpriteRef& table) {
    const float w = kTableShopIconWidth, h = kTableShopIconHeight;
    Painter c(kTableShopIconWidth, kTableShopIconHeight);
    // Without a table sprite or its texture the icon is still made, with an empty background
    // inside its border.
    if (table && table->texture) c.DrawBitmap(*table->texture, 0, 0, w, h);
    if (style == TableStyle::NightSky) {
        // The motes that drift over it in play.
        Scatter rnd(5);
        Bitmap mote = DrawMote(32);
        for (int i = 0; i < 9; ++i) {
            float s = rnd.Range(10, 24);
            // Motes are at most 24 across and start no further than 30 from the right and bottom,
            // so they stay inside the icon.
            c.DrawBitmap(mote, rnd.Range(10, w - 30), rnd.Range(10, h - 30), s, s, rnd.Range(0.5f, 1));
        }
    }
    // Erasing comes before the border, whose 2-pixel stroke is centred on this edge and would lose
    // its outer half.
    EraseOutside(c, 1, 1, w - 2, h - 2, 16);
    c.RoundedRect(1, 1, w - 2, h - 2, 16);
    c.Stroke(WithAlpha(Hex(0xFFFFFF), 0.55f), 2);
    return ToSprite("TableShop_" + TableName(style), c, 100);
}

SpriteRef MakeLightMote() { return ToSprite("LightMote", DrawMote(kLightMotePixels), 100); }

SpriteRef MakeLightRay() {
    const int w = kLightRayWidth, h = kLightRayHeight;
    Painter c(w, h);
    c.Rectangle(0, 0, w, h);
    c.Fill(Paint::Linear(
        {0, 0}, {static_cast<float>(w), 0},
        {{0, WithAlpha(Hex(0xCFE0FF), 0)}, {0.5f, WithAlpha(Hex(0xE4EEFF), 0.55f)}, {1, WithAlpha(Hex(0xCFE0FF), 0)}}));
    // Strongest at the top, gone by the bottom.
    c.SetBlend(Blend::Erase);
    c.Rectangle(0, 0, w, h);
    // In this blend the paint's alpha sets how much is removed, from nothing at the top to
    // everything at the bottom. Halfway down, the centre keeps about half of its 0.55.
    c.Fill(Paint::Linear({0, 0}, {0, static_cast<float>(h)}, {{0, WithAlpha(Hex(0x000000), 0)}, {1, Hex(0x000000)}}));
    return ToSprite("LightRay", c, 100);
}

SpriteRef SpiderEmblem() {
    // The lambda runs on the first call only, and later calls return the same sprite.
    static const SpriteRef emblem = [] {
        const float s = 512, cx = s / 2;
        Painter web(512, 512);
        DrawWeb(web, cx, cx, 250, 16, 9, WithAlpha(Hex(0xF6DC8C), 0.8f), 2.4f);
        // The web fades out towards its rim.
        web.SetBlend(Blend::Erase);
        web.Rectangle(0, 0, s, s);
        web.Fill(Paint::Radial(
            {cx, cx}, 250,
            {{0, WithAlpha(Hex(0x000000), 0.1f)}, {0.6f, WithAlpha(Hex(0x000000), 0.35f)}, {1, Hex(0x000000)}}));
        Painter c(512, 512);
        c.Rectangle(0, 0, s, s);
        c.Fill(Paint::Radial({cx, cx + 20}, 190,
                             {{0, WithAlpha(Hex(0xFFD36B), 0.35f)}, {1, WithAlpha(Hex(0xFFD36B), 0)}}));
        c.DrawCanvas(web, 0, 0);
        // The hanging thread ends at 246, while the spider's head reaches up to about 220, so the
        // spider drawn afterwards covers the loose end.
        c.MoveTo(cx, 0);
        c.LineTo(cx, cx - 10);
        c.Stroke(WithAlpha(Hex(0xF6DC8C), 0.9f), 2.5f);
        DrawGoldSpider(c, cx, cx + 24, 300, {8, 10}, 3.5f, 0.45f);
        return ToSprite("SpiderEmblem", c, 100);
    }();
    return emblem;
}

}  // namespace spider::art
