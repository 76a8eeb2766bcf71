/*
 * Paints rounded panels pixel by pixel and hands them out as nine-sliced sprites. RoundedPanel
 * asks RoundedBoxDistance how far each pixel centre lies from the rounded outline, and takes edge
 * smoothing, border and highlight from that one number. The named looks are fixed styles passed
 * through RoundedPanel; each keeps its sprite in a function static, so it is painted on the first
 * call and later calls return the kept reference.
 */
#include "scenes/art/UiArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace spider::art {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Signed distance to a rounded rectangle centred at the origin (negative inside).
float RoundedBoxDistance(float px, float py, float hw, float hh, float r) {
    // With a half size of 64 and radius 32, the edge pixel centre (63.5, 0.5) gives qx = 31.5 and
    // qy = -31.5, so the distance is 31.5 + 0 - 32 = -0.5.
    float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

SpriteRef RoundedPanel(const std::string& name, const PanelStyle& s) {
    std::vector<uint8_t> px(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4);
    float hw = s.width / 2.0f, hh = s.height / 2.0f;
    for (int y = 0; y < s.height; ++y) {
        float t = s.height > 1 ? static_cast<float>(y) / (s.height - 1) : 0;
        Color fill{Lerp(s.top.r, s.bottom.r, t), Lerp(s.top.g, s.bottom.g, t), Lerp(s.top.b, s.bottom.b, t),
                   Lerp(s.top.a, s.bottom.a, t)};
        for (int x = 0; x < s.width; ++x) {
            float d = RoundedBoxDistance(x + 0.5f - hw, y + 0.5f - hh, hw, hh, static_cast<float>(s.radius));
            // Fades over one pixel across the outline: d = -0.5 is fully covered, 0 is half
            // covered, 0.5 is empty.
            float coverage = Clamp01(0.5f - d);
            Color c = fill;
            if (s.borderWidth > 0) {
                float inner = Clamp01(0.5f - (d + s.borderWidth));  // 1 well inside the rim
                c = {Lerp(s.border.r, fill.r, inner), Lerp(s.border.g, fill.g, inner), Lerp(s.border.b, fill.b, inner),
                     Lerp(s.border.a, fill.a, inner)};
            }
            if (s.highlight.a > 0) {
                // Peaks 2 px inside the border and fades out 1.5 px to either side. Stopping at y
                // < radius keeps it within the top slices, so it does not run into the rows that
                // stretch.
                float band = Clamp01(1.0f - std::fabs(d + s.borderWidth + 2.0f) / 1.5f) * (y < s.radius ? 1.0f : 0.0f);
                c = {Lerp(c.r, s.highlight.r, band * s.highlight.a), Lerp(c.g, s.highlight.g, band * s.highlight.a),
                     Lerp(c.b, s.highlight.b, band * s.highlight.a), c.a};
            }
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 4;
            px[i] = Byte(c.r), px[i + 1] = Byte(c.g), px[i + 2] = Byte(c.b), px[i + 3] = Byte(c.a * coverage);
        }
    }
    // The slices must hold the whole corner with its rim. DialogPanel gets 40 + 5 + 2 = 47, which
    // leaves 66 of its 160 px to stretch.
    float b = static_cast<float>(s.radius + s.borderWidth + 2);
    return MakeSlicedSprite(name, MakeTexture(s.width, s.height, std::move(px)), b, b, b, b);
}

SpriteRef DialogPanel() {
    static SpriteRef s = RoundedPanel("DialogPanel", {160, 160, 40, Color::FromRgb(0xFFF9EC), Color::FromRgb(0xF1E4C8),
                                                       Color::FromRgb(0xC99A3B), 5, Color::FromRgb(0xFFFFFF, 0.8f)});
    return s;
}

SpriteRef ToastPanel() {
    static SpriteRef s = RoundedPanel("ToastPanel", {128, 128, 36, Color::FromRgb(0x24312B, 0.94f),
                                                      Color::FromRgb(0x18211D, 0.94f), Color::FromRgb(0xC99A3B, 0.9f), 3});
    return s;
}

SpriteRef PrimaryButton() {
    static SpriteRef s = RoundedPanel("PrimaryButton", {128, 96, 30, Color::FromRgb(0x4FC26B), Color::FromRgb(0x23813F),
                                                         Color::FromRgb(0x15572A), 3, Color::FromRgb(0xFFFFFF, 0.6f)});
    return s;
}

SpriteRef SecondaryButton() {
    static SpriteRef s = RoundedPanel("SecondaryButton", {128, 96, 30, Color::FromRgb(0xD9694F), Color::FromRgb(0xA63A2A),
                                                           Color::FromRgb(0x6E2318), 3, Color::FromRgb(0xFFFFFF, 0.5f)});
    return s;
}

SpriteRef NeutralButton() {
    static SpriteRef s = RoundedPanel("NeutralButton", {128, 96, 30, Color::FromRgb(0xF7F7F2), Color::FromRgb(0xD6D6CC),
                                                         Color::FromRgb(0x8E8E82), 3, Color::FromRgb(0xFFFFFF, 0.8f)});
    return s;
}

}  // namespace spider::art
