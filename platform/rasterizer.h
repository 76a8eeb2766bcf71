#pragma once
// The software drawing path's rasterizer: draws a rectangle of the frame from the pictures
// placed on it, bottom first, writing each pixel about once (what opaque pictures above
// cover is not drawn under them).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/damage.h"
#include "platform/image_cache.h"
#include "platform/render.h"

namespace spider {

// One quad of a draw list, placed on the frame.
struct Placed {
    const DrawQuad* quad = nullptr;  // only while its frame is drawn
    uint64_t key = 0;                // equal keys draw equal pixels
    PixelRect box;                   // every pixel it may touch, inside the frame and its clip
    PixelRect clip;                  // its clip rectangle (the frame when none)
    bool upright = false;
    PixelRect dest;                  // upright: the whole destination rectangle
    std::array<Vec2, 4> corners;     // frame pixels
    ImageCache::Key scale;           // the scaled picture it draws, if any
    // Where the scaled picture's first pixel lies on the frame (upright).
    int left() const { return dest.x + scale.part.x; }
    int top() const { return dest.y + scale.part.y; }
};

class Rasterizer {
public:
    explicit Rasterizer(ImageCache& cache) : cache_(cache) {}
    // The frame drawn into: `pitch` bytes a row, bytes B, G, R, A when `bgra`, else R, G, B, A.
    void SetTarget(uint8_t* pixels, size_t pitch, bool bgra) { target_ = pixels, pitch_ = pitch, bgra_ = bgra; }
    // Draws every pixel of `area` from `items` (in drawing order) over `background`.
    void Redraw(const std::vector<Placed>& items, PixelRect area, Color background);

private:
    using Span = ImageCache::Span;
    // Draws the item inside `clip`, each row round its span in `coveredRows` (one a row, from
    // clip.y) that opaque pictures drawn later cover; `layers` times over, as that many equal
    // items at the same place would.
    // `img` is its scaled picture (null for a plain fill).
    void DrawItem(const Placed& p, const ImageCache::Scaled* img, PixelRect clip, const Span* coveredRows, int layers);
    void DrawTurned(const Placed& p, const ImageCache::Scaled* img, PixelRect clip, const Span* coveredRows);
    // Draws every pixel of `r` (inside its box) opaque.
    bool OpaqueOver(const Placed& p, PixelRect r);
    // Opaque items that between them draw every pixel of `area`, so its fill never shows.
    bool CoveredTogether(const std::vector<Placed>& items, PixelRect area);
    const ImageCache::Scaled* ScaledImage(const Placed& p) { return cache_.Get(p.scale, p.quad->image); }
    uint8_t* Row(int y) const { return target_ + static_cast<size_t>(y) * pitch_; }

    // A see-through fill's colour over each byte the frame can hold, per channel: Over's bytes
    // by look-up (a shade under the confetti is redrawn wherever a piece moves). The last
    // fill's table is kept.
    struct FillTable {
        uint32_t colour[4] = {0, 0, 0, 0};  // premultiplied R, G, B (in the frame's order), A
        bool made = false;
        uint8_t out[3][256];
    };
    const FillTable& FillFor(uint32_t r, uint32_t g, uint32_t b, uint32_t a);

    ImageCache& cache_;
    FillTable fill_;
    uint8_t* target_ = nullptr;
    size_t pitch_ = 0;
    bool bgra_ = false;
    // Kept between calls, so a frame of many small areas does not allocate for each.
    struct Touching {
        size_t index;
        PixelRect cut;
        size_t coveredAt;  // its rows' covered spans, from cut.y
        const ImageCache::Scaled* img;  // looked up once for the area
    };
    std::vector<Touching> touching_;
    std::vector<Span> coveredRows_, covered_;
};

}  // namespace spider
