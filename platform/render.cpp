#include "platform/render.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace spider {
namespace {
std::atomic<uint64_t> nextImageId{0};

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

struct Bitmap::Deferred {
    std::once_flag once;
    std::function<std::vector<uint8_t>()> draw;
    std::vector<uint8_t> pixels;
    std::atomic<bool> drawn{false};
};

const std::vector<uint8_t>& Bitmap::Pixels() const {
    if (!deferred) return rgba;
    Deferred& d = *deferred;
    std::call_once(d.once, [&] {
        d.pixels = d.draw ? d.draw() : std::vector<uint8_t>{};
        d.draw = nullptr;
        const size_t want = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        if (d.pixels.size() != want) {
            Debug::LogError("A deferred image drew " + std::to_string(d.pixels.size()) + " bytes, not " +
                            std::to_string(want) + "; it shows as transparent");
            d.pixels.assign(want, 0);
        }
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
    uint64_t h = Mix(0, quads_.size()), pictures = 0;
    h = Mix(h, Bits(background.r)), h = Mix(h, Bits(background.g)), h = Mix(h, Bits(background.b));
    for (auto& q : quads_) {
        pictures = Mix(pictures, q.image ? q.image->id : 0);
        h = Mix(h, q.image ? 1 : 0);
        for (auto& c : q.corners) h = Mix(Mix(h, Bits(c.x)), Bits(c.y));
        for (auto& c : q.uv) h = Mix(Mix(h, Bits(c.x)), Bits(c.y));
        h = Mix(Mix(Mix(Mix(h, Bits(q.color.r)), Bits(q.color.g)), Bits(q.color.b)), Bits(q.color.a));
        if (q.clip) h = Mix(Mix(Mix(Mix(h, Bits(q.clip->x)), Bits(q.clip->y)), Bits(q.clip->width)), Bits(q.clip->height));
    }
    places_ = h;
    if (places) *places = h;
    return Mix(h, pictures);
}

std::vector<const Drawable*> CollectDrawables() {
    struct Item {
        const Drawable* d;
        DrawOrder order;
        size_t seq;
    };
    std::vector<Item> items;
    Engine::Get().ForEachActiveObject([&](GameObject& g) {
        for (auto& c : g.components())
            if (auto* d = c->AsDrawable(); d && d->enabled())
                items.push_back({d, d->Order(), items.size()});
    });
    // The sequence number breaks every tie, so a plain sort keeps the made order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order.group != b.order.group) return a.order.group < b.order.group;
        if (a.order.layer != b.order.layer) return a.order.layer < b.order.layer;
        if (a.order.order != b.order.order) return a.order.order < b.order.order;
        if (a.order.subLayer != b.order.subLayer) return a.order.subLayer < b.order.subLayer;
        if (a.order.subOrder != b.order.subOrder) return a.order.subOrder < b.order.subOrder;
        return a.seq < b.seq;
    });
    std::vector<const Drawable*> result;
    result.reserve(items.size());
    for (auto& it : items) result.push_back(it.d);
    return result;
}

void BuildDrawList(DrawList& out) {
    Camera::Fixed camera;
    if (Camera* cam = Camera::main()) out.background = cam->backgroundColor;
    for (const Drawable* d : CollectDrawables()) {
        const size_t first = out.quads().size();
        d->Draw(out);
        if (auto clip = d->ClipRect()) out.ClipFrom(first, *clip);
    }
}

}  // namespace spider
