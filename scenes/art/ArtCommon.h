#pragma once
// Helpers shared by the generated art: colour mixing, felt grain, text stamped into a
// canvas, and turning a canvas into a sprite.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/painter.h"
#include "platform/sprite.h"
#include "platform/text_render.h"

namespace spider::art {

constexpr float kPi = 3.14159265358979f;

inline Color Hex(unsigned rgb, float a = 1) { return Color::FromRgb(rgb, a); }
inline Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Color Lighten(Color c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
inline Color Darken(Color c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }
inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Fine luminance noise, the same for the same seed: felt and paper read less flat.
void AddGrain(Bitmap& bitmap, float amount, uint32_t seed);

// One line of text centred at (cx, cy), in the app's font.
void StampText(Painter& canvas, const std::string& text, int pixelSize, FontStyle style, float cx, float cy,
               Color color);

// Clears everything outside the rounded rectangle. Far quicker than drawing under a
// rounded clip, which makes every later fill go through a mask.
void EraseOutside(Painter& painter, float x, float y, float w, float h, float radius);

SpriteRef ToSprite(const std::string& name, Bitmap bitmap, float pixelsPerUnit);
// A sprite of a known size whose pixels `draw` makes the first time something shows it.
SpriteRef Deferred(const std::string& name, int width, int height, float pixelsPerUnit, std::function<SpriteRef()> draw);
inline SpriteRef ToSprite(const std::string& name, const Painter& canvas, float pixelsPerUnit) {
    return ToSprite(name, canvas.ToBitmap(), pixelsPerUnit);
}

// A small deterministic random source for placing pattern details.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    uint32_t Next() {
        state_ ^= state_ << 13, state_ ^= state_ >> 17, state_ ^= state_ << 5;
        return state_;
    }
    float Unit() { return static_cast<float>(Next() & 0xFFFFFF) / static_cast<float>(0x1000000); }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t state_;
};

}  // namespace spider::art
