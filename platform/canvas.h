#pragma once
// The software drawing path, shared by the window and headless runs so a screenshot is
// what a player sees. It draws a draw list into an RGBA frame and, from the second frame
// on, redraws only the rectangles where the list changed (damage.h). Images are scaled once
// to their size on screen and the scaled copy is kept while it stays on screen
// (image_cache.h); the rasterizer (rasterizer.h) draws the pixels.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/damage.h"
#include "platform/image_cache.h"
#include "platform/rasterizer.h"
#include "platform/render.h"

namespace spider {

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
    // The last frame drew pictures changing size roughly (image_cache.h): the next one, even
    // of the same list, redraws them finely if they hold still.
    bool Settling() const { return !rough_.empty(); }

    int width() const { return width_; }
    int height() const { return height_; }
    // The canvas's own frame (when it has no outside target): RGBA bytes, rows top first;
    // every pixel opaque.
    const std::vector<uint8_t>& pixels() const { return frame_; }
    // Memory held by scaled images.
    size_t CachedImageBytes() const { return cache_.Bytes(); }
    // Bytes of scaled images kept after they left the screen, in case they come back soon.
    static constexpr size_t kOffScreenBudget = ImageCache::kOffScreenBudget;

private:
    std::vector<Placed> Place(const DrawList& list) const;
    // Scales the pictures new to this frame inside `areas`, several at once.
    void ScaleNewPictures(const std::vector<Placed>& items, const std::vector<PixelRect>& areas);
    // The images these items draw were on screen this frame.
    void MarkShown(const std::vector<Placed>& items);
    // When the list is the one shown with only pictures of the same size swapped in place (its
    // places, known from the window's look at it, are those shown), the items from those shown
    // (the swapped ones placed again) and the swapped ones' boxes.
    bool SwappedInPlace(const DrawList& list, std::vector<Placed>& items, std::vector<PixelRect>& boxes);
    // Keeps what SwappedInPlace compares the next list with.
    void Remember(const DrawList& list, const std::vector<Placed>& items);

    int width_ = 0, height_ = 0;
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    bool full_ = true;
    Color background_;

    std::vector<uint8_t> frame_;
    uint8_t* outside_ = nullptr;
    size_t pitch_ = 0;
    bool bgra_ = false;
    std::vector<Placed> shown_;  // what the frame holds now
    std::vector<DamageMark> shownMarks_;
    std::vector<Placed> spareItems_;  // emptied buffers of the frame before, for the next one
    std::vector<DamageMark> spareMarks_;
    // The list shown now: its places, if known, and each quad's picture and its size.
    std::optional<uint64_t> shownPlaces_;
    struct QuadPicture {
        uint64_t id = 0;
        int width = 0, height = 0;
    };
    std::vector<QuadPicture> shownQuads_;
    std::vector<size_t> shownQuadOf_;    // the quad each item of shown_ draws
    std::vector<PixelRect> changed_;
    std::vector<PixelRect> rough_;  // boxes of the pictures the last frame drew rough
    ImageCache cache_;
    Rasterizer rasterizer_{cache_};
    uint64_t frameNo_ = 0;
    uint64_t scaledAtLastFrame_ = 0;  // images scaled by the last frame
    bool madeLastFrame_ = false;      // the last frame scaled a new image
};

}  // namespace spider
