#pragma once
// Damage tracking for the software drawing path: where one frame's pictures differ from the
// last one's, as a few rectangles to redraw and present.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace spider {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int64_t area() const { return empty() ? 0 : int64_t{w} * h; }
    bool operator==(const PixelRect&) const = default;
};
// Inline: the rasterizer cuts every picture's box by every redrawn area, a million times a
// deal, and the call cost more than the sum.
inline PixelRect Intersect(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
inline PixelRect Union(PixelRect a, PixelRect b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// One picture of a frame, in drawing order: equal keys draw equal pixels, inside its box.
struct DamageMark {
    uint64_t key = 0;
    PixelRect box;
};

// Where `now` differs from `before`: what appeared, what went, and what kept its place on
// screen but moved in front of or behind others; coalesced inside `frame`.
std::vector<PixelRect> ChangedAreas(const std::vector<DamageMark>& before, const std::vector<DamageMark>& now,
                                    PixelRect frame);

// The boxes clipped to `frame` and joined where they overlap or nearly touch, so no pixel is
// redrawn twice. Many scattered boxes (confetti) are gathered on a grid of small cells
// instead of into one rectangle round them all: the screen between them stays untouched.
std::vector<PixelRect> Coalesce(const std::vector<PixelRect>& boxes, PixelRect frame);

// Side of the grid's cells, in pixels.
constexpr int kDamageCell = 16;

}  // namespace spider
