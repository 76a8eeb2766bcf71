/*
 * Pixel and sprite helpers for the drawing code. AddGrain works on a finished Bitmap, StampText
 * and EraseOutside on a Painter still in use, and ToSprite and Deferred turn the result into a
 * sprite, at once or on first use.
 */
#include "scenes/art/ArtCommon.h"

namespace spider::art {

void AddGrain(Bitmap& bitmap, float amount, uint32_t seed) {
    // Two draws summed: noise that clusters near zero looks like fibre, not static. Integer
    // work on purpose, as this runs over every pixel of a table.
    uint32_t state = seed * 2654435761u + 12345u;
    // The amount in 256ths, undone by the shift below. For 0.008 it is 2, and sums from -255 to
    // 255 become -2 to 1.
    const int scale = static_cast<int>(amount * 255.0f * 256.0f / 255.0f);
    uint8_t* p = bitmap.rgba.data();
    uint8_t* end = p + (bitmap.rgba.size() & ~size_t{3});
    for (; p != end; p += 4) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        int n = (static_cast<int>(state & 0xFF) + static_cast<int>((state >> 8) & 0xFF) - 255) * scale >> 8;
        // Only red, green and blue change; alpha keeps its value.
        for (int k = 0; k < 3; ++k) {
            int v = p[k] + n;
            p[k] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    }
}

void StampText(Painter& canvas, const std::string& text, int pixelSize, FontStyle style, float cx, float cy,
               Color color) {
    Texture t = TextRenderer::RenderLine(text, pixelSize, style);
    if (!t || t->width <= 0) return;
    Bitmap tinted;
    tinted.width = t->width, tinted.height = t->height, tinted.rgba = t->Pixels();
    // The colour is replaced and the rendered alpha kept, as it holds the glyph shapes. The
    // colour's own alpha is applied when drawing.
    for (size_t i = 0; i + 3 < tinted.rgba.size(); i += 4) {
        tinted.rgba[i] = static_cast<uint8_t>(color.r * 255.0f + 0.5f);
        tinted.rgba[i + 1] = static_cast<uint8_t>(color.g * 255.0f + 0.5f);
        tinted.rgba[i + 2] = static_cast<uint8_t>(color.b * 255.0f + 0.5f);
    }
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    canvas.DrawBitmap(tinted, cx - w / 2, cy - h / 2, w, h, color.a);
}

void EraseOutside(Painter& p, float x, float y, float w, float h, float radius) {
    p.Save();
    // The rectangle is given in canvas pixels, whatever transform the caller has set.
    p.ResetTransform();
    // Under the even-odd rule the rounded rectangle, lying inside the big one, counts twice and is
    // left alone.
    p.SetFillRule(FillRule::EvenOdd);
    p.SetBlend(Blend::Erase);
    p.Rectangle(-1, -1, static_cast<float>(p.width()) + 2, static_cast<float>(p.height()) + 2);
    p.RoundedRect(x, y, w, h, radius);
    p.Fill(Color::black());
    p.Restore();
}

SpriteRef Deferred(const std::string& name, int width, int height, float pixelsPerUnit,
                   std::function<SpriteRef()> draw) {
    // Only the pixels are handed over, so `draw` must make exactly width by height. No sprite or
    // texture yields an empty buffer.
    return MakeSprite(name, MakeDeferredTexture(width, height, [draw = std::move(draw)] {
                          SpriteRef made = draw();
                          return made && made->texture ? made->texture->Pixels() : std::vector<uint8_t>{};
                      }),
                      pixelsPerUnit);
}

SpriteRef ToSprite(const std::string& name, Bitmap bitmap, float pixelsPerUnit) {
    return MakeSprite(name, MakeTexture(bitmap.width, bitmap.height, std::move(bitmap.rgba)), pixelsPerUnit);
}

}  // namespace spider::art
