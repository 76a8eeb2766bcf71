#pragma once
// The software drawing path, shared by the window and headless runs so a screenshot is
// what a player sees. It draws a draw list into an RGBA frame and, from the second frame
// on, redraws only the rectangles where the list changed. Images are scaled once to their
// size on screen and the scaled copy is kept while it stays on screen.
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/render.h"

namespace spider {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int64_t area() const { return empty() ? 0 : int64_t{w} * h; }
    bool operator==(const PixelRect&) const = default;
};

class SoftwareCanvas {
public:
    // The frame's size in pixels; a new size redraws everything.
    void SetSize(int width, int height);
    // Draws into memory someone else owns (a window's own surface, `pitch` bytes a row,
    // bytes B, G, R, A when `bgra`) instead of a frame of its own; a new target redraws
    // everything. Null goes back to the canvas's own RGBA frame.
    void SetTarget(uint8_t* pixels, int width, int height, int pitch, bool bgra);
    // How the draw list's screen pixels map onto the frame: scaled, then moved.
    void SetView(float scale, float offsetX, float offsetY);
    // Draws what changed since the last call and answers the rectangles redrawn (empty
    // when nothing changed).
    const std::vector<PixelRect>& Draw(const DrawList& list);
    // Scales the list's images to their size on screen now, drawing nothing, so a frame
    // that shows them soon finds them ready.
    void Prepare(const DrawList& list);
    // Frames have stopped coming for now: the spare pixel buffers go, and the scaled images
    // not on screen (unless scaled ahead for a coming screen).
    void Rest();
    // The next Draw redraws the whole frame.
    void Invalidate() { full_ = true; }

    int width() const { return width_; }
    int height() const { return height_; }
    // The canvas's own frame (when it has no outside target): RGBA bytes, rows top first;
    // every pixel opaque.
    const std::vector<uint8_t>& pixels() const { return frame_; }
    // Memory held by scaled images.
    size_t CachedImageBytes() const;
    // Bytes of scaled images kept after they left the screen, in case they come back soon.
    static constexpr size_t kOffScreenBudget = size_t{1} << 19;
    // Bytes of pixel buffers of freed images kept for the next ones while images are being
    // made frame after frame (a card turning over is a new squeezed picture every frame).
    static constexpr size_t kSpareBudget = size_t{1} << 20;

    // A run of a row's pixels, [first, second).
    using Span = std::pair<int, int>;
    // An image scaled to its size on screen, alpha premultiplied.
    struct Scaled {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        bool opaque = false;
        // Per row, the run of fully opaque pixels [first, last): copied, not blended.
        std::vector<Span> solid;
        std::weak_ptr<const Bitmap> source;
        uint64_t lastSeen = 0;
        bool ahead = false;  // scaled for a coming frame: kept off screen until it is drawn
    };

private:
    struct ScaleKey {
        uint64_t image = 0;
        uint32_t region[4] = {0, 0, 0, 0};  // float bits of the source region
        std::array<float, 4> Region() const;
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        PixelRect part;  // the part of the scaled image kept, in its pixels; empty: all of it
        bool operator==(const ScaleKey&) const = default;
    };
    struct ScaleKeyHash {
        size_t operator()(const ScaleKey& k) const;
    };

    // One quad of the list, placed on the frame.
    struct Placed {
        const DrawQuad* quad = nullptr;  // only while its frame is drawn
        uint64_t key = 0;                // equal keys draw equal pixels
        PixelRect box;                   // every pixel it may touch, inside the frame and its clip
        PixelRect clip;                  // its clip rectangle (the frame when none)
        bool upright = false;
        PixelRect dest;                  // upright: the whole destination rectangle
        std::array<Vec2, 4> corners;     // frame pixels
        ScaleKey scale;                  // the scaled image it draws, if any
        // Where the scaled image's first pixel lies on the frame (upright).
        int left() const { return dest.x + scale.part.x; }
        int top() const { return dest.y + scale.part.y; }
    };

    std::vector<Placed> Place(const DrawList& list) const;
    std::vector<PixelRect> Changes(const std::vector<Placed>& now) const;
    void Redraw(const std::vector<Placed>& items, PixelRect area);
    // Draws the item inside `clip`, each row round its span in `coveredRows` (one a row, from
    // clip.y) that opaque pictures drawn later cover.
    void DrawItem(const Placed& p, PixelRect clip, const Span* coveredRows = nullptr);
    // Draws every pixel of `r` (inside its box) opaque.
    bool OpaqueOver(const Placed& p, PixelRect r);
    // Draws every pixel of `area` opaque, so nothing under it shows.
    bool Covers(const Placed& p, PixelRect area);
    // Opaque items that between them draw every pixel of `area`, so its fill never shows.
    bool CoveredTogether(const std::vector<Placed>& items, PixelRect area);
    const Scaled* ScaledImage(const Placed& p);
    const Scaled* ScaledFor(const ScaleKey& key, const Texture& image);
    // For a picture squeezed narrower than its shape (a card turning over), the upright copy
    // it is made from.
    static std::optional<ScaleKey> SqueezedFrom(const ScaleKey& key, const Bitmap& image);
    // The picture scaled into `buffer`; touches nothing of the canvas, so threads can share it.
    Scaled Resampled(const ScaleKey& key, const Texture& image, std::vector<uint8_t> buffer) const;
    // Scales the pictures new to this frame inside `areas`, several at once.
    void ScaleNewPictures(const std::vector<Placed>& items, const std::vector<PixelRect>& areas);
    void Forget();
    void DropSpares();
    // The images these items draw were on screen this frame.
    void MarkShown(const std::vector<Placed>& items);
    // Drops a scaled image, keeping its pixel buffer for the next image when it fits.
    void Drop(Scaled& s);
    // A pixel buffer of at least `bytes`, a spare one when there is one.
    std::vector<uint8_t> Buffer(size_t bytes);

    int width_ = 0, height_ = 0;
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    bool full_ = true;
    Color background_;
    uint8_t* Row(int y) const { return target_ + static_cast<size_t>(y) * pitch_; }

    std::vector<uint8_t> frame_;
    uint8_t* target_ = nullptr;  // the frame drawn into: frame_ or an outside one
    uint8_t* outside_ = nullptr;
    size_t pitch_ = 0;
    bool bgra_ = false;
    std::vector<Placed> shown_;  // what the frame holds now
    std::vector<PixelRect> changed_;
    std::unordered_map<ScaleKey, Scaled, ScaleKeyHash> scaled_;
    uint64_t frameNo_ = 0;
    std::vector<std::vector<uint8_t>> spare_;  // pixel buffers of freed images, for reuse
    size_t spareBytes_ = 0;
    size_t freed_ = 0;  // bytes of scaled images freed since free pages were last handed back
    uint64_t lastReturn_ = 0;
    uint64_t scaledCount_ = 0, scaledAtLastFrame_ = 0;  // images scaled so far, and by the last frame
    bool madeLastFrame_ = false;                          // the last frame scaled a new image
};

}  // namespace spider
