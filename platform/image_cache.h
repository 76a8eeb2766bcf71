#pragma once
// The software drawing path's cache of pictures scaled to their size on screen: each is
// scaled once, kept while it shows and for a short while after, and its pixel buffer reused
// for the next pictures while new ones are being made frame after frame.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/damage.h"
#include "platform/render.h"

namespace spider {

class ImageCache {
public:
    // A run of a row's pixels, [first, second).
    using Span = std::pair<int, int>;
    // A picture scaled to its size on screen, alpha premultiplied.
    struct Scaled {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        bool opaque = false;
        // Per row, the run of fully opaque pixels [first, last): copied, not blended.
        std::vector<Span> solid;
        std::weak_ptr<const Bitmap> source;
        uint64_t lastSeen = 0;
        bool ahead = false;  // scaled for a coming frame: kept off screen until it is drawn
        bool recurring = false;  // of a picture that keeps coming back: kept through a rest
        // Made from a kept copy of another size while the picture changes size frame after
        // frame (a panel popping in): scaled afresh from its source once its size holds still.
        bool rough = false;
        // Squeezed from its upright copy for one frame of a turn: off screen, it gives way to
        // whole pictures.
        bool squeezed = false;
    };
    // Which picture, which part of it and at what size.
    struct Key {
        uint64_t image = 0;
        uint32_t region[4] = {0, 0, 0, 0};  // float bits of the source region
        std::array<float, 4> Region() const;
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        PixelRect part;  // the part of the scaled picture kept, in its pixels; empty: all of it
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    // Bytes of scaled pictures kept after they left the screen, in case they come back soon.
    static constexpr size_t kOffScreenBudget = size_t{1} << 19;
    // Frames a picture off screen is kept for, within that budget: long enough for a card's
    // face to outlast a deal of backs (a second and a half) and show again without being
    // scaled again.
    static constexpr uint64_t kForgetAfterFrames = 120;
    // Bytes of pixel buffers of freed pictures kept for the next ones while pictures are made
    // frame after frame (a card turning over is a new squeezed picture every frame, a panel
    // popping in a new size of it): dropped as soon as a frame makes none. (A budget that held
    // a whole panel's buffers left half a megabyte more resident after a panel had come and
    // gone.)
    static constexpr size_t kSpareBudget = size_t{1} << 20;

    // Pictures are kept in the frame's byte order (B, G, R, A when `bgra`); a new order
    // drops them all.
    void SetByteOrder(bool bgra);
    bool bgra() const { return bgra_; }
    // A new frame begins: pictures used from now on count as shown in it.
    void NextFrame() { ++frameNo_; }

    // The picture for `key`, scaled now when it is not kept. A new size of a large picture
    // kept at a size near it (a panel popping in, a little larger each frame) is made from
    // that copy (rough); a rough copy asked for again on the next frame, its size holding
    // still, is scaled afresh from its source.
    const Scaled* Get(const Key& key, const Texture& image);
    // A rough copy was handed out since the last call (the frame drew a picture in motion).
    bool TakeRoughShown() { return std::exchange(roughShown_, false); }
    bool IsRough(const Key& key) const;
    // A new size of `key` would be made rough from a copy on screen.
    bool WouldBeRough(const Key& key) const { return RoughBase(key) != nullptr; }
    bool Has(const Key& key) const { return scaled_.count(key) != 0; }
    // Scaled for a coming screen: kept until drawn, even off screen.
    void Ahead(const Key& key, const Texture& image);
    // Scales these pictures on up to a few threads at once (a scene's first frame).
    void ScaleTogether(const std::vector<std::pair<Key, Texture>>& jobs, size_t threads);
    // For a picture squeezed narrower than its shape (a card turning over), the upright copy
    // it is made from.
    static std::optional<Key> SqueezedFrom(const Key& key, const Bitmap& image);

    // The picture was on screen this frame.
    void MarkShown(const Key& key);
    // Drops pictures off screen too long or beyond the off-screen budget; another size (a
    // pixel more or less) of a picture on screen stays.
    void Forget();
    // Frames stop coming for now: only the pictures shown this frame, those scaled ahead and
    // those that keep coming back (a clock's digits) stay, and the spare buffers go.
    void Rest();
    void DropSpares();
    // Pictures scaled so far (only ever grows).
    uint64_t scaledCount() const { return scaledCount_; }
    size_t Bytes() const;
    size_t size() const { return scaled_.size(); }

private:
    // A finely scaled copy of the same picture at a size near `key`'s, to make `key`'s size
    // from while the picture grows or shrinks.
    const std::pair<const Key, Scaled>* RoughBase(const Key& key) const;
    const Scaled* Make(const Key& key, const Texture& image, bool mayBeRough);
    // The picture scaled into `buffer`; touches nothing of the cache, so threads can share it.
    Scaled Resampled(const Key& key, const Texture& image, std::vector<uint8_t> buffer) const;
    // Another size of `key`'s picture, a pixel more or less each way, is among `shown`.
    static bool SiblingShown(const Key& key, const std::unordered_multimap<uint64_t, const Key*>& shown);
    // Drops a scaled picture, keeping its pixel buffer for the next one when it fits.
    void Drop(Scaled& s);
    // A pixel buffer of at least `bytes`, a spare one when there is one.
    std::vector<uint8_t> Buffer(size_t bytes);

    bool bgra_ = false;
    std::unordered_map<Key, Scaled, KeyHash> scaled_;
    uint64_t frameNo_ = 0;
    std::vector<std::vector<uint8_t>> spare_;  // pixel buffers of freed pictures, for reuse
    size_t spareBytes_ = 0;
    size_t freed_ = 0;  // bytes of scaled pictures freed since free pages were last handed back
    uint64_t lastReturn_ = 0;
    uint64_t scaledCount_ = 0;
    bool roughShown_ = false;
};

}  // namespace spider
