#include "platform/render.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/engine_state.h"
#include "platform/log.h"

namespace spider {
namespace {
// Incremented before use, so ids start at 1 and 0 is left to mean no image in the hash. Being
// atomic, it gives distinct ids to images made on different threads.
std::atomic<uint64_t> nextImageId{0};

// Folds a word into a hash: the multiply carries every bit of it upwards and the shift
// brings the high bits down again.
uint64_t Fold(uint64_t h, uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
// `N` bytes of floats, two floats to a word.
template <size_t N>
uint64_t FoldFloats(uint64_t h, const void* floats) {
    static_assert(N % 8 == 0);
    uint64_t words[N / 8];
    std::memcpy(words, floats, N);
    for (uint64_t w : words) h = Fold(h, w);
    return h;
}
}  // namespace

// Held through a shared pointer, so copies of a bitmap share one drawing and one pixel buffer.
struct Bitmap::Deferred {
    std::once_flag once;
    std::function<std::vector<uint8_t>()> draw;
    std::vector<uint8_t> pixels;
    std::atomic<bool> drawn{false};
};

const std::vector<uint8_t>& Bitmap::Pixels() const {
    if (!deferred) return rgba;
    Deferred& d = *deferred;
    // Threads that arrive during the first drawing wait for it. If `draw` throws, the flag stays
    // unset and the next reader tries again. `draw` must not read this same image's pixels, since
    // it would wait on itself.
    std::call_once(d.once, [&] {
        d.pixels = d.draw ? d.draw() : std::vector<uint8_t>{};
        // Frees whatever the function captured, which is not needed again.
        d.draw = nullptr;
        // Four bytes per pixel, so a 2 by 3 image must supply 24. Widening before multiplying
        // keeps large sizes from overflowing int.
        const size_t want = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        if (d.pixels.size() != want) {
            Debug::LogError("A deferred image drew " + std::to_string(d.pixels.size()) + " bytes, not " +
                            std::to_string(want) + "; it shows as transparent");
            d.pixels.assign(want, 0);
        }
        // Set last, so a thread that sees true finds the pixels complete.
        d.drawn = true;
    });
    return d.pixels;
}

bool Bitmap::Drawn() const { return !deferred || deferred->drawn; }

Texture MakeDeferredTexture(int width, int height, std::function<std::vector<uint8_t>()> draw) {
    auto img = std::make_shared<Bitmap>();
    img->width = width;
    img->height = height;
    img->deferred = std::make_shared<Bitmap::Deferred>();
    img->deferred->draw = std::move(draw);
    // The id is given before any pixels exist, so drawing them later does not change a frame's
    // hash.
    img->id = ++nextImageId;
    return img;
}

Texture MakeTexture(int width, int height, std::vector<uint8_t> rgba, bool recurring) {
    auto img = std::make_shared<Bitmap>();
    img->width = width;
    img->height = height;
    img->rgba = std::move(rgba);
    img->recurring = recurring;
    img->id = ++nextImageId;
    return img;
}

void DrawList::AddRect(Rect r, Color c, Texture image) {
    DrawQuad q;
    q.image = std::move(image);
    q.corners = {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x + r.width, r.y + r.height},
                 Vec2{r.x, r.y + r.height}};
    q.color = c;
    quads_.push_back(std::move(q));
    places_.reset();
}

void DrawList::ClipFrom(size_t first, Rect clip) {
    places_.reset();
    for (size_t i = first; i < quads_.size(); ++i) {
        auto& q = quads_[i];
        q.clip = q.clip ? q.clip->Intersection(clip) : clip;
        float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
        for (auto& c : q.corners) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        Rect overlap = q.clip->Intersection({x0, y0, x1 - x0, y1 - y0});
        if (overlap.width <= 0 || overlap.height <= 0) q.color.a = 0;  // wholly masked: nothing to draw
    }
}

uint64_t DrawList::Hash(uint64_t* places) const {
    static_assert(sizeof(DrawQuad::corners) == 32 && sizeof(DrawQuad::uv) == 32 && sizeof(Color) == 16 && sizeof(Rect) == 16);
    uint64_t h = Fold(0, quads_.size()), pictures = 0;
    h = Fold(Fold(Fold(h, Bits(background.r)), Bits(background.g)), Bits(background.b));
    for (auto& q : quads_) {
        pictures = Fold(pictures, q.image ? q.image->id : 0);
        h = Fold(h, q.image ? 1 : 0);
        h = FoldFloats<32>(h, q.corners.data());
        h = FoldFloats<32>(h, q.uv.data());
        h = FoldFloats<16>(h, &q.color);
        if (q.clip) h = FoldFloats<16>(Fold(h, 2), &*q.clip);
    }
    places_ = h;
    if (places) *places = h;
    return Fold(h, pictures);
}

namespace {
struct Ranked {
    const Drawable* d;
    DrawOrder order;
    size_t seq;  // place in hierarchy order: breaks every tie, so a plain sort keeps the made order
};
bool Before(const Ranked& a, const Ranked& b) {
    if (a.order.group != b.order.group) return a.order.group < b.order.group;
    if (a.order.layer != b.order.layer) return a.order.layer < b.order.layer;
    if (a.order.order != b.order.order) return a.order.order < b.order.order;
    if (a.order.subLayer != b.order.subLayer) return a.order.subLayer < b.order.subLayer;
    if (a.order.subOrder != b.order.subOrder) return a.order.subOrder < b.order.subOrder;
    return a.seq < b.seq;
}

// In hierarchy order, skipping inactive objects and everything under them.
void CollectActive(const GameObject& g, std::vector<Ranked>& out) {
    if (!g.activeSelf()) return;
    for (auto& c : g.components())
        if (auto* d = c->AsDrawable(); d && d->enabled()) out.push_back({d, {}, out.size()});
    for (auto& ch : g.children()) CollectActive(*ch, out);
}
}  // namespace

// The drawables of the last frame, in their last drawing order. Which objects are
// active, which components exist and are enabled and how the hierarchy is ordered change far
// less often than frames are drawn, and a still screen keeps its drawing order too.
struct DrawSetMemo {
    std::array<uint64_t, 3> versions{};  // structure, hierarchy, enabled
    std::vector<Ranked> ranked;  // in the last drawing order once sorted
    bool sortedValid = false;  // `sorted` holds `ranked` in its order
    std::vector<const Drawable*> sorted;
};

const std::vector<const Drawable*>& CollectDrawables() {
    auto& state = detail::State();
    if (!state.drawSet) state.drawSet = std::make_shared<DrawSetMemo>();
    DrawSetMemo& memo = *state.drawSet;
    const std::array<uint64_t, 3> versions{state.structureVersion, state.hierarchyVersion, state.enabledVersion};
    if (versions != memo.versions) {
        memo.versions = versions;
        memo.ranked.clear();
        memo.sortedValid = false;
        Engine& engine = Engine::Get();
        if (Scene* scene = engine.ActiveScene())
            for (auto& r : scene->roots()) CollectActive(*r, memo.ranked);
        for (auto& r : engine.KeptScene().roots()) CollectActive(*r, memo.ranked);
    }
    // The same drawables as last frame: their last order stands unless one's place changed.
    bool inOrder = true;
    for (size_t i = 0; i < memo.ranked.size(); ++i) {
        Ranked& p = memo.ranked[i];
        p.order = p.d->Order();
        if (i > 0 && inOrder && !Before(memo.ranked[i - 1], p)) inOrder = false;
    }
    if (inOrder && memo.sortedValid) return memo.sorted;
    if (!inOrder) std::sort(memo.ranked.begin(), memo.ranked.end(), Before);
    memo.sorted.clear();
    for (const Ranked& p : memo.ranked) memo.sorted.push_back(p.d);
    memo.sortedValid = true;
    return memo.sorted;
}

// Appends without clearing, so a caller reusing a list clears it first. With no main camera the
// list keeps the background it had.
void BuildDrawList(DrawList& out) {
    Camera::Fixed camera;
    if (Camera* cam = Camera::main()) out.background = cam->backgroundColor;
    for (const Drawable* d : CollectDrawables()) {
        // Marks where this drawable's quads begin, so its clip leaves those of earlier drawables
        // alone.
        const size_t first = out.quads().size();
        d->Draw(out);
        if (auto clip = d->ClipRect()) out.ClipFrom(first, *clip);
    }
}

}  // namespace spider
