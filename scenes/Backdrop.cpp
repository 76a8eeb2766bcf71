/*
 * Paints a felt-green background over the whole screen, with an optional title and subtitle on
 * top. The screen size is read again on each draw, so the bands and the text keep fitting when it
 * changes. The order of the calls matters: bands first, then the title's dark shadow, then the
 * title itself.
 */
#include "scenes/Backdrop.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/dump.h"
#include "platform/text_render.h"

namespace spider {
namespace {
void DrawCentered(DrawList& out, const std::string& text, int px, FontStyle style, float cx, float cy, Color c) {
    Texture t = TextRenderer::RenderLine(text, px, style);
    if (!t || t->width == 0) return;
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    out.AddRect({cx - w / 2, cy - h / 2, w, h}, c, t);
}
}  // namespace

void Backdrop::Draw(DrawList& out) const {
    float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
    out.background = Color::FromRgb(0x0B3D24);
    // A soft vertical gradient in bands: lighter felt in the middle of the table.
    const int bands = 24;
    for (int i = 0; i < bands; ++i) {
        float t = static_cast<float>(i) / (bands - 1);
        // The glow peaks 45% of the way down: it is 0.28 in the top band, close to 1 near t = 0.45
        // and 0.12 in the bottom band.
        float glow = 1.0f - std::abs(t - 0.45f) * 1.6f;
        glow = std::clamp(glow, 0.0f, 1.0f);
        Color c = Color::FromRgb(0x0E5A34);
        c = {c.r + 0.05f * glow, c.g + 0.12f * glow, c.b + 0.06f * glow, 1};
        // One extra pixel of height makes neighbouring bands overlap, so fractional band heights
        // leave no seams.
        out.AddRect({0, h * i / bands, w, h / bands + 1}, c);
    }
    // A height of 1080 gives a title of 129 and a subtitle of 43.
    int titlePx = std::max(24, static_cast<int>(h * 0.12f));
    if (!title.empty()) {
        DrawCentered(out, title, titlePx, FontStyle::Bold, w / 2 + 3, h * 0.42f + 4, Color{0, 0, 0, 0.35f});
        DrawCentered(out, title, titlePx, FontStyle::Bold, w / 2, h * 0.42f, Color::FromRgb(0xF4E7C5));
    }
    if (!subtitle.empty())
        DrawCentered(out, subtitle, std::max(14, titlePx / 3), FontStyle::Regular, w / 2, h * 0.42f + titlePx,
                     Color::FromRgb(0xCFE3D4));
}

std::optional<Rect> Backdrop::ScreenRect() const {
    return Rect{0, 0, static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
}

void Backdrop::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("title", title);
    out.Set("subtitle", subtitle);
}

}  // namespace spider
