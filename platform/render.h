#pragma once
// What gets drawn: images (RGBA pixels we make ourselves), a list of textured quads in
// screen pixels, and the drawable components that fill it each frame.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace spider {

// An RGBA8 bitmap (bytes R, G, B, A per pixel, rows top first). Immutable once shared.
// A deferred bitmap knows its size at once and draws its pixels the first time they are
// read, so art nobody shows costs nothing.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // the pixels of a bitmap made whole; empty when deferred
    uint64_t id = 0;            // unique per image, so the renderer can cache it
    // Shown again and again at one size (a number's glyphs): the renderer keeps its scaled
    // copy while the screen rests, though it is off screen.
    bool recurring = false;

    // The pixels, drawn now if deferred and not yet drawn. Safe from any thread.
    const std::vector<uint8_t>& Pixels() const;
    // Whether the pixels exist (made whole, or deferred and drawn).
    bool Drawn() const;

    struct Deferred;
    std::shared_ptr<Deferred> deferred;
};
using Texture = std::shared_ptr<const Bitmap>;
Texture MakeTexture(int width, int height, std::vector<uint8_t> rgba, bool recurring = false);
// A bitmap of the given size whose pixels `draw` makes on first use; a result of another
// size is logged and replaced by a transparent image of the promised size.
Texture MakeDeferredTexture(int width, int height, std::function<std::vector<uint8_t>()> draw);

struct DrawQuad {
    Texture image;                    // none: a solid colour
    std::array<Vec2, 4> corners;      // screen pixels, top-left origin: TL, TR, BR, BL
    std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    Color color;
    std::optional<Rect> clip;         // screen pixels
};

class DrawList {
public:
    void Add(DrawQuad q) {
        quads_.push_back(std::move(q));
        places_.reset();
    }
    void AddRect(Rect r, Color c, Texture image = nullptr);
    void Clear() {
        quads_.clear();
        places_.reset();
    }
    // Clips the quads from index `first` on to `clip` (screen pixels), within any clip they have.
    void ClipFrom(size_t first, Rect clip);
    const std::vector<DrawQuad>& quads() const { return quads_; }
    Color background = Color::black();
    // Equal lists draw equal frames: lets an idle window skip drawing. `places`, when asked,
    // gets the same without the pictures: equal for lists that only swapped pictures in place
    // (a clock's digits).
    uint64_t Hash(uint64_t* places = nullptr) const;
    // The places of the last Hash, while no quad changed since.
    std::optional<uint64_t> KnownPlaces() const { return places_; }

private:
    std::vector<DrawQuad> quads_;
    mutable std::optional<uint64_t> places_;
};

// Drawing order: by group (backgrounds -2000, the world camera 0, screen canvases 1000 and
// up), then sorting layer, then order in layer; renderers inside a sorting group take the
// group's layer and order and are then ordered among themselves; last, hierarchy order.
struct DrawOrder {
    int group = 0;
    int layer = 0;
    int order = 0;
    int subLayer = 0;
    int subOrder = 0;
};

class Drawable : public Component {
public:
    virtual DrawOrder Order() const { return {}; }
    virtual void Draw(DrawList& out) const = 0;
    // Screen pixels (top-left origin) outside which nothing of this drawable shows.
    virtual std::optional<Rect> ClipRect() const { return std::nullopt; }
    const Drawable* AsDrawable() const final { return this; }
};

// Every active, enabled drawable of the live scenes, in drawing order. Valid until the next
// call; drawing must not change which objects are active or what they hold.
const std::vector<const Drawable*>& CollectDrawables();
// Fill `out` from them.
void BuildDrawList(DrawList& out);

}  // namespace spider
