#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <unordered_set>

namespace spider {

namespace {

constexpr uint64_t kForgetCheckEvery = 8;    // frames between looks at what is off screen
// A frame that shows new pictures (a scene's first, a panel opening) scales them on a few
// threads at once when there are enough of them to pay for the threads.
constexpr size_t kScalingThreads = 4;
constexpr size_t kWorthScalingTogether = 64 * 1024;  // pixels

uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)); }
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
PixelRect Bounds(float minX, float minY, float maxX, float maxY) {
    int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    int x1 = static_cast<int>(std::ceil(maxX)), y1 = static_cast<int>(std::ceil(maxY));
    return {x0, y0, x1 - x0, y1 - y0};
}
bool Same(float a, float b) { return std::fabs(a - b) < 0.01f; }
// std::lround for the frame's coordinates, without the call into the maths library: four
// times per quad per frame. Halves round away from zero; x minus its whole part is exact.
int Round(float x) {
    x = std::clamp(x, -1e9f, 1e9f);  // far off screen, and inside an int
    const float whole = static_cast<float>(static_cast<int>(x));
    if (std::fabs(x - whole) >= 0.5f) return static_cast<int>(whole) + (x < 0 ? -1 : 1);
    return static_cast<int>(whole);
}

}  // namespace

void SoftwareCanvas::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = std::max(0, width), height_ = std::max(0, height);
    frame_.clear();  // made at the first frame drawn: a headless run that never draws holds none
    frame_.shrink_to_fit();
    full_ = true;
}

void SoftwareCanvas::SetTarget(uint8_t* pixels, int width, int height, int pitch, bool bgra) {
    if (pixels == outside_ && width == width_ && height == height_ && bgra == bgra_ &&
        (!pixels || static_cast<size_t>(pitch) == pitch_))
        return;
    cache_.SetByteOrder(bgra);  // scaled images are kept in the frame's byte order
    outside_ = pixels, bgra_ = bgra;
    if (pixels) pitch_ = static_cast<size_t>(pitch);
    width_ = -1;  // forces SetSize to start afresh
    SetSize(width, height);
}

void SoftwareCanvas::SetView(float scale, float offsetX, float offsetY) {
    if (scale == scale_ && offsetX == offsetX_ && offsetY == offsetY_) return;
    scale_ = scale, offsetX_ = offsetX, offsetY_ = offsetY;
    full_ = true;
}

std::vector<Placed> SoftwareCanvas::Place(const DrawList& list) const {
    std::vector<Placed> items;
    items.reserve(list.quads().size());
    const PixelRect frame{0, 0, width_, height_};
    for (const DrawQuad& q : list.quads()) {
        if (q.color.a <= 0.0f) continue;
        Placed p;
        p.quad = &q;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (size_t i = 0; i < 4; ++i) {
            p.corners[i] = {q.corners[i].x * scale_ + offsetX_, q.corners[i].y * scale_ + offsetY_};
            minX = std::min(minX, p.corners[i].x), maxX = std::max(maxX, p.corners[i].x);
            minY = std::min(minY, p.corners[i].y), maxY = std::max(maxY, p.corners[i].y);
        }
        p.clip = frame;
        if (q.clip)
            p.clip = Intersect(frame, Bounds(q.clip->x * scale_ + offsetX_, q.clip->y * scale_ + offsetY_,
                                             (q.clip->x + q.clip->width) * scale_ + offsetX_,
                                             (q.clip->y + q.clip->height) * scale_ + offsetY_));
        const auto& c = p.corners;
        const auto& u = q.uv;
        p.upright = Same(c[0].y, c[1].y) && Same(c[1].x, c[2].x) && Same(c[2].y, c[3].y) && Same(c[3].x, c[0].x) &&
                    Same(u[0].y, u[1].y) && Same(u[1].x, u[2].x) && Same(u[2].y, u[3].y) && Same(u[3].x, u[0].x);
        const bool textured = q.image && q.image->width > 0 && q.image->height > 0;
        if (q.image && !textured) continue;  // an empty image draws nothing
        if (p.upright) {
            // Each edge rounded on its own, so pieces that share an edge (the slices of a framed
            // panel) meet without a gap or an overlap at any scale.
            const int x0 = Round(minX), y0 = Round(minY);
            const int w = Round(maxX) - x0, h = Round(maxY) - y0;
            if (w <= 0 || h <= 0) continue;
            p.dest = {x0, y0, w, h};
            p.box = Intersect(p.dest, p.clip);
        } else {
            p.box = Intersect(Bounds(minX - 1, minY - 1, maxX + 1, maxY + 1), p.clip);
        }
        if (p.box.empty()) continue;
        if (textured) {
            const float iw = static_cast<float>(q.image->width), ih = static_cast<float>(q.image->height);
            const float u0 = std::min(u[0].x, u[1].x), u1 = std::max(u[0].x, u[1].x);
            const float v0 = std::min(u[0].y, u[3].y), v1 = std::max(u[0].y, u[3].y);
            const bool wedge = Same(c[2].x, c[3].x) && Same(c[2].y, c[3].y);
            ImageCache::Key& k = p.scale;
            k.image = q.image->id;
            if (p.upright) {
                k.width = p.dest.w, k.height = p.dest.h;
                k.flipX = (c[1].x < c[0].x) != (u[1].x < u[0].x);
                k.flipY = (c[3].y < c[0].y) != (u[3].y < u[0].y);
                // A picture reaching past every edge of the frame (the table, drawn a little
                // larger than the screen) keeps only the part on screen.
                if (p.box == frame && p.dest != frame)
                    k.part = {frame.x - p.dest.x, frame.y - p.dest.y, frame.w, frame.h};
            } else if (!wedge) {
                // A turned image: scaled to its edge lengths, then sampled turned.
                k.width = std::max(1, static_cast<int>(std::lround(std::hypot(c[1].x - c[0].x, c[1].y - c[0].y))));
                k.height = std::max(1, static_cast<int>(std::lround(std::hypot(c[3].x - c[0].x, c[3].y - c[0].y))));
                k.flipX = u[1].x < u[0].x, k.flipY = u[3].y < u[0].y;
            } else {
                // A wedge with its own texture coordinates samples the whole image as it is.
                k.width = q.image->width, k.height = q.image->height;
            }
            const float region[4] = {p.upright || !wedge ? u0 * iw : 0.0f, p.upright || !wedge ? v0 * ih : 0.0f,
                                     p.upright || !wedge ? (u1 - u0) * iw : iw, p.upright || !wedge ? (v1 - v0) * ih : ih};
            for (int i = 0; i < 4; ++i) k.region[i] = Bits(region[i]);
            if (region[2] < 0.5f || region[3] < 0.5f) continue;
        }
        // Two 32-bit values to a step: the chain of steps is what a quad's key costs.
        const auto pair = [](uint32_t a, uint32_t b) { return static_cast<uint64_t>(a) << 32 | b; };
        uint64_t h = Mix(0, textured ? q.image->id : 0);
        for (auto& v : p.corners) h = Mix(h, pair(Bits(v.x), Bits(v.y)));
        for (auto& v : u) h = Mix(h, pair(Bits(v.x), Bits(v.y)));
        h = Mix(Mix(h, pair(Bits(q.color.r), Bits(q.color.g))), pair(Bits(q.color.b), Bits(q.color.a)));
        h = Mix(Mix(h, pair(static_cast<uint32_t>(p.clip.x), static_cast<uint32_t>(p.clip.y))),
                pair(static_cast<uint32_t>(p.clip.w), static_cast<uint32_t>(p.clip.h)));
        p.key = h;
        items.push_back(p);
    }
    return items;
}

const std::vector<PixelRect>& SoftwareCanvas::Draw(const DrawList& list) {
    ++frameNo_;
    changed_.clear();
    if (width_ <= 0 || height_ <= 0) return changed_;
    cache_.NextFrame();
    if (outside_) {
        rasterizer_.SetTarget(outside_, pitch_, bgra_);
    } else {
        if (frame_.empty()) frame_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
        pitch_ = static_cast<size_t>(width_) * 4;
        rasterizer_.SetTarget(frame_.data(), pitch_, bgra_);
    }
    if (!(list.background == background_)) full_ = true;
    background_ = list.background;
    // Drawn into the buffers the frame before last held: a still screen's second allocates
    // nothing for them (a buffer of ~30 KB, new each frame, had the heap tidy up every time).
    std::vector<Placed> items = std::move(spareItems_);
    std::vector<PixelRect> swapped;
    const bool onlySwapped = !full_ && SwappedInPlace(list, items, swapped);
    if (!onlySwapped) items = Place(list);
    std::vector<DamageMark> marks = std::move(spareMarks_);
    marks.reserve(items.size());
    for (const Placed& p : items) marks.push_back({p.key, p.box});
    if (full_) changed_ = {PixelRect{0, 0, width_, height_}};
    else if (onlySwapped) changed_ = swapped.empty() ? swapped : Coalesce(swapped, {0, 0, width_, height_});
    else changed_ = ChangedAreas(shownMarks_, marks, {0, 0, width_, height_});
    if (!rough_.empty() && !full_) {
        rough_.insert(rough_.end(), changed_.begin(), changed_.end());
        changed_ = Coalesce(rough_, {0, 0, width_, height_});
    }
    rough_.clear();
    full_ = false;
    Remember(list, items);
    ScaleNewPictures(items, changed_);
    for (const PixelRect& r : changed_) rasterizer_.Redraw(items, r, background_);
    if (cache_.TakeRoughShown())
        for (const Placed& p : items)
            if (p.scale.image && cache_.IsRough(p.scale)) rough_.push_back(p.box);
    // Images still on screen stay scaled; the rest go after a while. Looked at now and then,
    // not every frame: a frame of a drag would spend more on this than on its pixels. But
    // while new images are being scaled and on the frame after (a panel growing in, then
    // gone), at once: a window may draw its next frames only seconds later.
    const bool made = cache_.scaledCount() != scaledAtLastFrame_;
    if (frameNo_ % kForgetCheckEvery == 0 || made || madeLastFrame_) {
        MarkShown(items);
        cache_.Forget();
    }
    if (!made) cache_.DropSpares();  // nothing new is being made: the spares are done with
    madeLastFrame_ = made, scaledAtLastFrame_ = cache_.scaledCount();
    for (Placed& p : items) p.quad = nullptr;
    spareItems_ = std::move(shown_);
    spareItems_.clear();
    shown_ = std::move(items);
    spareMarks_ = std::move(shownMarks_);
    spareMarks_.clear();
    shownMarks_ = std::move(marks);
    return changed_;
}

void SoftwareCanvas::Prepare(const DrawList& list) {
    for (const Placed& p : Place(list))
        if (p.scale.image) cache_.Ahead(p.scale, p.quad->image);
}

void SoftwareCanvas::MarkShown(const std::vector<Placed>& items) {
    for (const Placed& p : items)
        if (p.scale.image) cache_.MarkShown(p.scale);
}

void SoftwareCanvas::Rest() {
    // What left the screen is kept for frames that come soon; none are coming. What shows
    // stays, and what was scaled ahead for a coming screen.
    MarkShown(shown_);
    cache_.Rest();
}

void SoftwareCanvas::ScaleNewPictures(const std::vector<Placed>& items, const std::vector<PixelRect>& areas) {
    std::vector<std::pair<ImageCache::Key, Texture>> jobs;
    std::unordered_set<ImageCache::Key, ImageCache::KeyHash> queued;
    size_t pixels = 0;
    for (const Placed& p : items) {
        if (!p.scale.image) continue;
        if (std::none_of(areas.begin(), areas.end(), [&](const PixelRect& r) { return !Intersect(r, p.box).empty(); }))
            continue;
        if (cache_.Has(p.scale) || queued.count(p.scale)) continue;
        if (ImageCache::SqueezedFrom(p.scale, *p.quad->image)) continue;  // made from its upright copy, when drawn
        if (cache_.WouldBeRough(p.scale)) continue;                        // made from the copy on screen, when drawn
        queued.insert(p.scale);
        jobs.emplace_back(p.scale, p.quad->image);
        pixels += static_cast<size_t>(p.scale.width) * static_cast<size_t>(p.scale.height);
    }
    if (jobs.size() < 2 || pixels < kWorthScalingTogether) return;  // drawn one by one as they come
    // Asked only now: the C library reads the count of processors from a file each time.
    const size_t threads = std::min<size_t>({kScalingThreads, jobs.size(), std::max(1u, std::thread::hardware_concurrency())});
    if (threads < 2) return;
    cache_.ScaleTogether(jobs, threads);
}

void SoftwareCanvas::Remember(const DrawList& list, const std::vector<Placed>& items) {
    shownPlaces_ = list.KnownPlaces();
    shownQuads_.resize(list.quads().size());
    for (size_t i = 0; i < list.quads().size(); ++i)
        if (const Texture& t = list.quads()[i].image) shownQuads_[i] = {t->id, t->width, t->height};
        else shownQuads_[i] = {};
    shownQuadOf_.resize(items.size());
    for (size_t k = 0; k < items.size(); ++k) shownQuadOf_[k] = static_cast<size_t>(items[k].quad - list.quads().data());
}

bool SoftwareCanvas::SwappedInPlace(const DrawList& list, std::vector<Placed>& items, std::vector<PixelRect>& boxes) {
    // The same quads where they were, only some showing another picture of the same size (a
    // clock's digits turning over): the frame's other pictures keep their places on the
    // frame, and only the swapped ones are placed again and drawn.
    const auto& quads = list.quads();
    const std::optional<uint64_t> places = list.KnownPlaces();
    if (!places || places != shownPlaces_ || quads.size() != shownQuads_.size() || shown_.size() != shownQuadOf_.size())
        return false;
    std::vector<size_t> swappedQuads;
    for (size_t i = 0; i < quads.size(); ++i) {
        const Texture& t = quads[i].image;
        if (!t || t->id == shownQuads_[i].id) continue;
        if (t->width != shownQuads_[i].width || t->height != shownQuads_[i].height) return false;
        swappedQuads.push_back(i);
    }
    DrawList again;
    for (size_t i : swappedQuads) again.Add(quads[i]);
    items = shown_;
    for (size_t k = 0; k < items.size(); ++k) items[k].quad = &quads[shownQuadOf_[k]];
    if (swappedQuads.empty()) return true;
    const std::vector<Placed> placed = Place(again);
    for (const Placed& p : placed) {
        const size_t quad = swappedQuads[static_cast<size_t>(p.quad - again.quads().data())];
        const auto at = std::find(shownQuadOf_.begin(), shownQuadOf_.end(), quad);
        if (at == shownQuadOf_.end()) return false;  // placed now, not before: not the same frame
        Placed& item = items[static_cast<size_t>(at - shownQuadOf_.begin())];
        item = p;
        item.quad = &quads[quad];
        boxes.push_back(item.box);
    }
    // A swapped quad placed before but not now (its picture draws nothing) leaves its box.
    if (placed.size() != static_cast<size_t>(std::count_if(swappedQuads.begin(), swappedQuads.end(), [&](size_t q) {
            return std::find(shownQuadOf_.begin(), shownQuadOf_.end(), q) != shownQuadOf_.end();
        })))
        return false;
    return true;
}

}  // namespace spider
