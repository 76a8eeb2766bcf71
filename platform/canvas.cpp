#include "platform/canvas.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/memory.h"

namespace spider {

namespace {

constexpr uint64_t kForgetAfterFrames = 30;  // a scaled image off screen this long is freed
constexpr uint64_t kForgetCheckEvery = 8;    // frames between looks at what is off screen
constexpr size_t kMaxChangedRects = 24;      // more than this: one rectangle round them all
constexpr uint64_t kReturnEveryFrames = 10;   // free pages handed back at most this often
constexpr size_t kReturnAfterFreeing = 4u << 20;  // a screen or a panel's worth, not a turning card's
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
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// x / 255 rounded, exact for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

PixelRect Intersect(PixelRect a, PixelRect b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
PixelRect Union(PixelRect a, PixelRect b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
PixelRect Bounds(float minX, float minY, float maxX, float maxY) {
    int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    int x1 = static_cast<int>(std::ceil(maxX)), y1 = static_cast<int>(std::ceil(maxY));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Same(float a, float b) { return std::fabs(a - b) < 0.01f; }

// Output sample i of n over the source span [start, start + length) as weights on source
// pixels: a tent as wide as the step, so shrinking averages and growing interpolates.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;  // count[i] weights per sample, from offsets[i]
    std::vector<int> offsets;
};
Taps MakeTaps(float start, float length, int n, int limit) {
    Taps t;
    t.first.resize(static_cast<size_t>(n));
    t.count.resize(static_cast<size_t>(n));
    t.offsets.resize(static_cast<size_t>(n));
    const float step = length / static_cast<float>(n);
    const float radius = std::max(1.0f, step);
    const int lo = std::clamp(static_cast<int>(std::floor(start)), 0, limit - 1);
    const int hi = std::clamp(static_cast<int>(std::ceil(start + length)) - 1, lo, limit - 1);
    for (int i = 0; i < n; ++i) {
        const float centre = start + (static_cast<float>(i) + 0.5f) * step;
        int a = std::max(lo, static_cast<int>(std::floor(centre - radius - 0.5f)));
        int b = std::min(hi, static_cast<int>(std::ceil(centre + radius - 0.5f)));
        // The tent's ends can fall on pixels it gives no weight: leave them out.
        auto weight = [&](int at) { return 1.0f - std::fabs(static_cast<float>(at) + 0.5f - centre) / radius; };
        while (a < b && weight(a) <= 0) ++a;
        while (b > a && weight(b) <= 0) --b;
        const size_t at = t.weights.size();
        float sum = 0;
        for (int s = a; s <= b; ++s) {
            const float w = std::max(0.0f, weight(s));
            t.weights.push_back(w);
            sum += w;
        }
        if (sum <= 0) {  // a span narrower than a pixel: take the nearest one
            t.weights.resize(at);
            a = b = std::clamp(static_cast<int>(centre), lo, hi);
            t.weights.push_back(1.0f);
            sum = 1;
        }
        for (size_t k = at; k < t.weights.size(); ++k) t.weights[k] /= sum;
        t.first[static_cast<size_t>(i)] = a;
        t.count[static_cast<size_t>(i)] = static_cast<int>(t.weights.size() - at);
        t.offsets[static_cast<size_t>(i)] = static_cast<int>(at);
    }
    return t;
}

// Runs body(from, to) over [0, n) in a few bands at once when the work is large (a table
// picture scaled to a full screen), else in one go. Each row's result is the same either way.
template <class Body>
void InBands(int n, size_t work, Body body) {
    constexpr size_t kWorthSplitting = 1u << 20;  // about a million float sums
    const int bands = work < kWorthSplitting ? 1 : static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    if (bands <= 1 || n < bands) {
        body(0, n);
        return;
    }
    std::vector<std::thread> helpers;
    for (int b = 1; b < bands; ++b) helpers.emplace_back(body, n * b / bands, n * (b + 1) / bands);
    body(0, n / bands);
    for (std::thread& t : helpers) t.join();
}

// The widest opaque run of a row (a card's body between its rounded corners).
std::pair<int, int> SolidRun(const uint8_t* row, int w) {
    int best = 0, bestAt = 0;
    for (int x = 0; x < w;) {
        if (row[static_cast<size_t>(x) * 4 + 3] != 255) {
            ++x;
            continue;
        }
        int start = x;
        while (x < w && row[static_cast<size_t>(x) * 4 + 3] == 255) ++x;
        if (x - start > best) best = x - start, bestAt = start;
    }
    return {bestAt, bestAt + best};
}

// Narrows an image already scaled (premultiplied) to w columns: a card turning over is
// the same picture squeezed a little more each frame, cheaper made from its upright copy
// than from the full-size source.
// `out.rgba` comes sized; every byte of it is written.
void Squeeze(const SoftwareCanvas::Scaled& base, int w, SoftwareCanvas::Scaled& out) {
    const int h = base.height, W = base.width;
    out.width = w, out.height = h;
    out.solid.assign(static_cast<size_t>(h), {0, 0});
    // Two neighbours per pixel: each squeezed width shows for a single frame of the turn,
    // too briefly for the finer filter the still pictures get to be worth its cost.
    std::vector<int> left(static_cast<size_t>(w));
    std::vector<uint32_t> weight(static_cast<size_t>(w));  // of the right neighbour, 0..256
    const float step = static_cast<float>(W) / static_cast<float>(w);
    for (int x = 0; x < w; ++x) {
        const float c = std::clamp((static_cast<float>(x) + 0.5f) * step - 0.5f, 0.0f, static_cast<float>(W - 1));
        left[static_cast<size_t>(x)] = static_cast<int>(c);
        weight[static_cast<size_t>(x)] = static_cast<uint32_t>((c - std::floor(c)) * 256.0f + 0.5f);
    }
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = base.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(W) * 4;
        uint8_t* row = out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            const int l = left[static_cast<size_t>(x)], r = std::min(l + 1, W - 1);
            const uint32_t b = weight[static_cast<size_t>(x)], a = 256 - b;
            const uint8_t* pl = src + static_cast<size_t>(l) * 4;
            const uint8_t* pr = src + static_cast<size_t>(r) * 4;
            uint8_t* q = row + static_cast<size_t>(x) * 4;
            // Premultiplied in, premultiplied out: a mix never puts colour above its alpha.
            for (size_t ch = 0; ch < 4; ++ch) q[ch] = static_cast<uint8_t>((pl[ch] * a + pr[ch] * b + 128) >> 8);
            opaque = opaque && q[3] == 255;
        }
        out.solid[static_cast<size_t>(y)] = SolidRun(row, w);
    }
    out.opaque = opaque;
}

// Scales a region of a straight-alpha image to fullW x fullH, premultiplying alpha, and keeps
// the window `part` of the result (the part on screen); each kept pixel is the same as in the
// whole scaled image. `out.rgba` comes sized to the part; every byte of it is written.
void Resample(const Bitmap& src, const float region[4], int fullW, int fullH, bool flipX, bool flipY, bool bgra,
              PixelRect part, SoftwareCanvas::Scaled& out) {
    const int w = part.w, h = part.h;
    out.width = w, out.height = h;
    const Taps tx = MakeTaps(region[0], region[2], fullW, src.width);
    const Taps ty = MakeTaps(region[1], region[3], fullH, src.height);
    // The samples the window needs, in the unflipped image.
    const int sx0 = flipX ? fullW - part.x - w : part.x, sy0 = flipY ? fullH - part.y - h : part.y;
    const uint8_t* pixels = src.Pixels().data();
    const size_t rowFloats = static_cast<size_t>(w) * 4;
    // Rows are scaled across first (premultiplied, as floats), then down. A source row scaled
    // across lives in a ring as deep as the most taps an output row takes: output rows take
    // consecutive source rows, further down for each next row, so a band scales each source
    // row once and never holds more than a few (a whole image of them would be megabytes).
    const int depth = *std::max_element(ty.count.begin(), ty.count.end());
    auto scaleAcross = [&](int y, float* dst) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(src.width) * 4;
        // The colour sums are scaled by alpha (0..255) and divided back; alpha by one. Written
        // as four lanes alike, so the compiler can do a pixel's four in one.
        constexpr float kDivide[4] = {255.0f, 255.0f, 255.0f, 1.0f};
        for (int x = sx0; x < sx0 + w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            const float* wt = tx.weights.data() + tx.offsets[static_cast<size_t>(x)];
            const uint8_t* p = row + static_cast<size_t>(tx.first[static_cast<size_t>(x)]) * 4;
            for (int k = 0; k < tx.count[static_cast<size_t>(x)]; ++k, p += 4) {
                const float pa = p[3] * wt[k];
                const float lane[4] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), 1.0f};
                for (size_t c = 0; c < 4; ++c) sum[c] += lane[c] * pa;
            }
            for (size_t c = 0; c < 4; ++c) dst[c] = sum[c] / kDivide[c];
            dst += 4;
        }
    };
    out.solid.assign(static_cast<size_t>(h), {0, 0});
    std::vector<char> rowOpaque(static_cast<size_t>(h), 1);
    InBands(h, static_cast<size_t>(h) * rowFloats * static_cast<size_t>(depth), [&](int from, int to) {
        std::vector<float> ring(static_cast<size_t>(depth) * rowFloats);
        std::vector<int> ringRow(static_cast<size_t>(depth), -1);  // the source row each slot holds
        auto across = [&](int y) -> const float* {
            const size_t slot = static_cast<size_t>(y % depth);
            float* line = ring.data() + slot * rowFloats;
            if (ringRow[slot] != y) scaleAcross(y, line), ringRow[slot] = y;
            return line;
        };
        // Down: whole source rows weighted into one row of sums, a loop the compiler
        // vectorizes (each sum still adds its taps in the same order).
        std::vector<float> sums(rowFloats);
        for (int y = sy0 + from; y < sy0 + to; ++y) {
            const int oy = flipY ? h - 1 - (y - sy0) : y - sy0;
            uint8_t* row = out.rgba.data() + static_cast<size_t>(oy) * rowFloats;
            const float* wt = ty.weights.data() + ty.offsets[static_cast<size_t>(y)];
            std::fill(sums.begin(), sums.end(), 0.0f);
            for (int k = 0; k < ty.count[static_cast<size_t>(y)]; ++k) {
                const float* line = across(ty.first[static_cast<size_t>(y)] + k);
                const float weight = wt[k];
                float* sum = sums.data();
                for (size_t i = 0; i < rowFloats; ++i) sum[i] += line[i] * weight;
            }
            bool opaque = true;
            for (int x = 0; x < w; ++x) {
                const float* px = sums.data() + static_cast<size_t>(x) * 4;
                const float r = px[0], g = px[1], b = px[2], a = px[3];
                const int ox = flipX ? w - 1 - x : x;  // x counts from the window's first sample
                uint8_t* q = row + static_cast<size_t>(ox) * 4;
                q[3] = static_cast<uint8_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
                // Premultiplied colour never exceeds its alpha.
                q[bgra ? 2 : 0] = std::min(q[3], static_cast<uint8_t>(std::clamp(r + 0.5f, 0.0f, 255.0f)));
                q[1] = std::min(q[3], static_cast<uint8_t>(std::clamp(g + 0.5f, 0.0f, 255.0f)));
                q[bgra ? 0 : 2] = std::min(q[3], static_cast<uint8_t>(std::clamp(b + 0.5f, 0.0f, 255.0f)));
                opaque = opaque && q[3] == 255;
            }
            rowOpaque[static_cast<size_t>(oy)] = opaque;
            out.solid[static_cast<size_t>(oy)] = SolidRun(row, w);
        }
    });
    out.opaque = std::all_of(rowOpaque.begin(), rowOpaque.end(), [](char o) { return o != 0; });
}

// Copies n pixels. Most runs a frame copies are a card's sliver beside the one above it, a
// few pixels long: a plain loop for those, the C library's copy for long ones.
inline void CopyPixels(uint8_t* d, const uint8_t* s, int n) {
    if (n > 16) {
        std::memcpy(d, s, static_cast<size_t>(n) * 4);
        return;
    }
    for (int i = 0; i < n; ++i, d += 4, s += 4) std::memcpy(d, s, 4);
}

// One premultiplied colour multiplier in 0..255 per channel.
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};
Tint TintOf(Color c, bool bgra) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    if (bgra) std::swap(c.r, c.b);
    return {ToByte(c.r * a), ToByte(c.g * a), ToByte(c.b * a), ToByte(a)};
}

// Source over destination, premultiplied source, opaque destination.
inline void Over(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t k = 255 - a;
    d[0] = static_cast<uint8_t>(r + Div255(d[0] * k));
    d[1] = static_cast<uint8_t>(g + Div255(d[1] * k));
    d[2] = static_cast<uint8_t>(b + Div255(d[2] * k));
}
inline void OverTinted(uint8_t* d, const uint8_t* s, const Tint& t, uint32_t coverage = 255) {
    uint32_t a = Div255(s[3] * t.a), r = Div255(s[0] * t.r), g = Div255(s[1] * t.g), b = Div255(s[2] * t.b);
    if (coverage != 255) a = Div255(a * coverage), r = Div255(r * coverage), g = Div255(g * coverage), b = Div255(b * coverage);
    // A tint above the pixel's alpha cannot brighten past opaque white.
    r = std::min(r, a), g = std::min(g, a), b = std::min(b, a);
    if (a) Over(d, r, g, b, a);
}

}  // namespace

size_t SoftwareCanvas::ScaleKeyHash::operator()(const ScaleKey& k) const {
    uint64_t h = Mix(k.image, static_cast<uint64_t>(k.width) << 32 | static_cast<uint32_t>(k.height));
    for (uint32_t r : k.region) h = Mix(h, r);
    h = Mix(Mix(h, static_cast<uint64_t>(k.part.x) << 32 | static_cast<uint32_t>(k.part.y)),
            static_cast<uint64_t>(k.part.w) << 32 | static_cast<uint32_t>(k.part.h));
    return static_cast<size_t>(Mix(h, (k.flipX ? 1u : 0u) | (k.flipY ? 2u : 0u)));
}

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
    if (bgra != bgra_) scaled_.clear();  // scaled images are kept in the frame's byte order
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

size_t SoftwareCanvas::CachedImageBytes() const {
    size_t n = 0;
    for (auto& [k, s] : scaled_) n += s.rgba.size();
    return n;
}

std::vector<SoftwareCanvas::Placed> SoftwareCanvas::Place(const DrawList& list) const {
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
            const int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
            const int w = static_cast<int>(std::lround(maxX)) - x0, h = static_cast<int>(std::lround(maxY)) - y0;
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
            ScaleKey& k = p.scale;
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
        uint64_t h = Mix(0, textured ? q.image->id : 0);
        for (auto& v : p.corners) h = Mix(Mix(h, Bits(v.x)), Bits(v.y));
        for (auto& v : u) h = Mix(Mix(h, Bits(v.x)), Bits(v.y));
        h = Mix(Mix(Mix(Mix(h, Bits(q.color.r)), Bits(q.color.g)), Bits(q.color.b)), Bits(q.color.a));
        h = Mix(Mix(Mix(Mix(h, static_cast<uint64_t>(p.clip.x)), static_cast<uint64_t>(p.clip.y)),
                    static_cast<uint64_t>(p.clip.w)), static_cast<uint64_t>(p.clip.h));
        p.key = h;
        items.push_back(p);
    }
    return items;
}

// Where this frame differs from the one shown: what appeared, what went, and what kept its
// place on screen but moved in front of or behind others.
std::vector<PixelRect> SoftwareCanvas::Changes(const std::vector<Placed>& now) const {
    // The shown items sorted by key; items with equal keys pair up in their order.
    std::vector<std::pair<uint64_t, int>> before;
    before.reserve(shown_.size());
    for (int i = 0; i < static_cast<int>(shown_.size()); ++i) before.emplace_back(shown_[static_cast<size_t>(i)].key, i);
    std::sort(before.begin(), before.end());
    std::vector<size_t> next(before.size());  // at a run's first entry: its next unpaired entry
    for (size_t i = 0; i < before.size(); ++i) next[i] = i;
    std::vector<char> kept(shown_.size(), 0);
    std::vector<PixelRect> boxes;
    std::vector<std::pair<int, int>> matched;  // (old index, new index) in new order
    matched.reserve(now.size());
    for (int i = 0; i < static_cast<int>(now.size()); ++i) {
        const uint64_t key = now[static_cast<size_t>(i)].key;
        auto run = std::lower_bound(before.begin(), before.end(), std::pair<uint64_t, int>{key, INT_MIN});
        const size_t first = static_cast<size_t>(run - before.begin());
        const size_t at = first < before.size() ? next[first] : before.size();
        if (at >= before.size() || before[at].first != key) {
            boxes.push_back(now[static_cast<size_t>(i)].box);
            continue;
        }
        next[first] = at + 1;
        int j = before[at].second;
        kept[static_cast<size_t>(j)] = 1;
        matched.emplace_back(j, i);
    }
    for (size_t j = 0; j < shown_.size(); ++j)
        if (!kept[j]) boxes.push_back(shown_[j].box);
    // Items whose old order is the longest increasing run kept their stacking; the rest moved.
    std::vector<int> tails, tailAt, prev(matched.size(), -1);
    for (int m = 0; m < static_cast<int>(matched.size()); ++m) {
        int v = matched[static_cast<size_t>(m)].first;
        auto pos = std::lower_bound(tails.begin(), tails.end(), v) - tails.begin();
        if (pos > 0) prev[static_cast<size_t>(m)] = tailAt[static_cast<size_t>(pos - 1)];
        if (pos == static_cast<long>(tails.size())) tails.push_back(v), tailAt.push_back(m);
        else tails[static_cast<size_t>(pos)] = v, tailAt[static_cast<size_t>(pos)] = m;
    }
    std::vector<char> inOrder(matched.size(), 0);
    for (int m = tailAt.empty() ? -1 : tailAt.back(); m >= 0; m = prev[static_cast<size_t>(m)]) inOrder[static_cast<size_t>(m)] = 1;
    for (size_t m = 0; m < matched.size(); ++m)
        if (!inOrder[m]) boxes.push_back(now[static_cast<size_t>(matched[m].second)].box);

    // Join boxes that overlap or nearly touch, so overlapping work is done once.
    std::vector<PixelRect> merged;
    const PixelRect frame{0, 0, width_, height_};
    for (PixelRect b : boxes) {
        b = Intersect(frame, b);
        if (b.empty()) continue;
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t i = 0; i < merged.size(); ++i) {
                PixelRect u = Union(merged[i], b);
                if (u.area() <= merged[i].area() + b.area() + 32 * 32) {
                    b = u;
                    merged.erase(merged.begin() + static_cast<long>(i));
                    grew = true;
                    break;
                }
            }
        }
        merged.push_back(b);
    }
    if (merged.size() > kMaxChangedRects) {
        PixelRect all = merged.front();
        for (auto& r : merged) all = Union(all, r);
        merged = {all};
    }
    return merged;
}

const std::vector<PixelRect>& SoftwareCanvas::Draw(const DrawList& list) {
    ++frameNo_;
    changed_.clear();
    if (width_ <= 0 || height_ <= 0) return changed_;
    if (outside_) {
        target_ = outside_;
    } else {
        if (frame_.empty()) frame_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
        target_ = frame_.data();
        pitch_ = static_cast<size_t>(width_) * 4;
    }
    std::vector<Placed> items = Place(list);
    if (!(list.background == background_)) full_ = true;
    background_ = list.background;
    if (full_) changed_ = {PixelRect{0, 0, width_, height_}};
    else changed_ = Changes(items);
    full_ = false;
    ScaleNewPictures(items, changed_);
    for (const PixelRect& r : changed_) Redraw(items, r);
    // Images still on screen stay scaled; the rest go after a while. Looked at now and then,
    // not every frame: a frame of a drag would spend more on this than on its pixels. But
    // while new images are being scaled and on the frame after (a panel growing in, then
    // gone), at once: a window may draw its next frames only seconds later.
    const bool made = scaledCount_ != scaledAtLastFrame_;
    if (frameNo_ % kForgetCheckEvery == 0 || made || madeLastFrame_) {
        MarkShown(items);
        Forget();
    }
    if (!made) DropSpares();  // nothing new is being made: the spares are done with
    madeLastFrame_ = made, scaledAtLastFrame_ = scaledCount_;
    for (Placed& p : items) p.quad = nullptr;
    shown_ = std::move(items);
    return changed_;
}

void SoftwareCanvas::Prepare(const DrawList& list) {
    for (const Placed& p : Place(list))
        if (p.scale.image) {
            ScaledImage(p);
            scaled_.find(p.scale)->second.ahead = true;
        }
}

void SoftwareCanvas::Forget() {
    std::vector<decltype(scaled_)::iterator> offScreen;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.source.expired() || frameNo_ - it->second.lastSeen > kForgetAfterFrames) {
            Drop(it->second);
            it = scaled_.erase(it);
            continue;
        }
        if (it->second.lastSeen != frameNo_ && !it->second.ahead) offScreen.push_back(it);
        ++it;
    }
    // A window draws only when something changes, so frames can be far apart: what left the
    // screen (a closed panel, each size of a panel growing in) is kept only up to a budget,
    // the most recently shown first.
    std::sort(offScreen.begin(), offScreen.end(), [](auto a, auto b) { return a->second.lastSeen > b->second.lastSeen; });
    size_t kept = 0;
    for (auto it : offScreen) {
        kept += it->second.rgba.size();
        if (kept > kOffScreenBudget) {
            Drop(it->second);
            scaled_.erase(it);
        }
    }
    // Pictures leaving in bulk mean a scene or panel went, leaving its garbage in the heap
    // with them; hand the free pages back, at most every few frames while a panel animates.
    if (freed_ >= kReturnAfterFreeing && frameNo_ - lastReturn_ >= kReturnEveryFrames) {
        memory::ReturnFreePages();
        freed_ = 0, lastReturn_ = frameNo_;
    }
}

void SoftwareCanvas::MarkShown(const std::vector<Placed>& items) {
    for (const Placed& p : items)
        if (p.scale.image)
            if (auto it = scaled_.find(p.scale); it != scaled_.end()) it->second.lastSeen = frameNo_;
}

void SoftwareCanvas::Rest() {
    // What left the screen is kept for frames that come soon; none are coming. What shows
    // stays, and what was scaled ahead for a coming screen.
    if (!spare_.empty() || scaled_.size() > shown_.size()) {
        MarkShown(shown_);
        for (auto it = scaled_.begin(); it != scaled_.end();) {
            if (it->second.lastSeen == frameNo_ || it->second.ahead) {
                ++it;
                continue;
            }
            freed_ += it->second.rgba.capacity();
            it = scaled_.erase(it);
        }
    }
    DropSpares();
}

void SoftwareCanvas::DropSpares() {
    for (auto& b : spare_) freed_ += b.capacity();
    spare_.clear();
    spareBytes_ = 0;
}

void SoftwareCanvas::Drop(Scaled& s) {
    const size_t bytes = s.rgba.capacity();
    if (bytes <= kSpareBudget / 4 && spareBytes_ + bytes <= kSpareBudget) {
        spareBytes_ += bytes;
        spare_.push_back(std::move(s.rgba));
        return;
    }
    freed_ += bytes;
}

std::vector<uint8_t> SoftwareCanvas::Buffer(size_t bytes) {
    // The smallest spare that holds it, and not much more: its unused pages would stay with
    // the new picture. A spare is never grown (that would copy it into new pages).
    auto best = spare_.end();
    for (auto it = spare_.begin(); it != spare_.end(); ++it)
        if (it->capacity() >= bytes && it->capacity() <= bytes + bytes / 4 &&
            (best == spare_.end() || it->capacity() < best->capacity()))
            best = it;
    if (best == spare_.end()) return std::vector<uint8_t>(bytes);
    std::vector<uint8_t> b = std::move(*best);
    spareBytes_ -= b.capacity();
    spare_.erase(best);
    b.resize(bytes);  // within its capacity: no new pages
    return b;
}

bool SoftwareCanvas::OpaqueOver(const Placed& p, PixelRect r) {
    if (!p.upright || !p.scale.image || r.empty() || !(Intersect(p.box, r) == r)) return false;
    if (!TintOf(p.quad->color, bgra_).plain()) return false;
    const Scaled* img = ScaledImage(p);
    if (!img) return false;
    if (img->opaque) return true;
    // Row by row: the picture's opaque run must span the rectangle.
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto [from, to] = img->solid[static_cast<size_t>(y - p.top())];
        if (p.left() + from > r.x || p.left() + to < r.x + r.w) return false;
    }
    return true;
}

bool SoftwareCanvas::Covers(const Placed& p, PixelRect area) { return OpaqueOver(p, area); }

bool SoftwareCanvas::CoveredTogether(const std::vector<Placed>& items, PixelRect area) {
    // What is left of the area once each opaque item's box is taken out of it.
    std::vector<PixelRect> left{area}, next;
    for (const Placed& p : items) {
        const PixelRect part = Intersect(p.box, area);
        if (part.empty() || !OpaqueOver(p, part)) continue;
        next.clear();
        for (const PixelRect& r : left) {
            const PixelRect cut = Intersect(r, p.box);
            if (cut.empty()) {
                next.push_back(r);
                continue;
            }
            // Up to four pieces round the cut: above, below, left, right.
            if (cut.y > r.y) next.push_back({r.x, r.y, r.w, cut.y - r.y});
            if (cut.y + cut.h < r.y + r.h) next.push_back({r.x, cut.y + cut.h, r.w, r.y + r.h - cut.y - cut.h});
            if (cut.x > r.x) next.push_back({r.x, cut.y, cut.x - r.x, cut.h});
            if (cut.x + cut.w < r.x + r.w) next.push_back({cut.x + cut.w, cut.y, r.x + r.w - cut.x - cut.w, cut.h});
        }
        left.swap(next);
        if (left.empty()) return true;
        if (left.size() > 64) return false;  // too ragged to be worth it
    }
    return false;
}

void SoftwareCanvas::Redraw(const std::vector<Placed>& items, PixelRect area) {
    // Whatever lies under an opaque image that fills the area (the table) is never seen.
    size_t first = items.size();
    while (first > 0 && !Covers(items[first - 1], area)) --first;
    if (first > 0) {
        --first;
    } else if (!CoveredTogether(items, area)) {
        const Tint bg = TintOf(Color(background_.r, background_.g, background_.b, 1), bgra_);
        const uint8_t px[4] = {static_cast<uint8_t>(bg.r), static_cast<uint8_t>(bg.g), static_cast<uint8_t>(bg.b), 255};
        for (int y = area.y; y < area.y + area.h; ++y) {
            uint8_t* d = Row(y) + static_cast<size_t>(area.x) * 4;
            for (int x = 0; x < area.w; ++x, d += 4) std::memcpy(d, px, 4);
        }
    }
    // Top down: per row of the area, the span opaque pictures above have covered so far; a
    // picture's row draws only what lies outside that span. A stacked pile or a fanned column
    // draws only what shows, and the table only round the cards.
    struct Touching {
        size_t index;
        PixelRect cut;
        size_t coveredAt;  // its rows' covered spans, from cut.y
    };
    std::vector<Touching> touching;
    size_t rows = 0;
    for (size_t i = first; i < items.size(); ++i) {
        const PixelRect cut = Intersect(items[i].box, area);
        if (cut.empty()) continue;
        touching.push_back({i, cut, rows});
        rows += static_cast<size_t>(cut.h);
    }
    std::vector<Span> coveredRows(rows);
    std::vector<Span> covered(static_cast<size_t>(area.h));
    for (size_t k = touching.size(); k-- > 0;) {
        const Touching& t = touching[k];
        const Placed& p = items[t.index];
        const Scaled* img = p.upright && p.scale.image && TintOf(p.quad->color, bgra_).plain() ? ScaledImage(p) : nullptr;
        for (int y = t.cut.y; y < t.cut.y + t.cut.h; ++y) {
            auto& [a, b] = covered[static_cast<size_t>(y - area.y)];
            if (b > a) coveredRows[t.coveredAt + static_cast<size_t>(y - t.cut.y)] = {a, b};
            if (!img) continue;
            const auto [from, to] = img->solid[static_cast<size_t>(y - p.top())];
            const int ra = std::max(p.left() + from, t.cut.x), rb = std::min(p.left() + to, t.cut.x + t.cut.w);
            if (rb <= ra) continue;
            if (b <= a) a = ra, b = rb;
            else if (ra <= b && rb >= a) a = std::min(a, ra), b = std::max(b, rb);  // overlapping or touching
            else if (rb - ra > b - a) a = ra, b = rb;
        }
    }
    for (const Touching& t : touching) DrawItem(items[t.index], t.cut, coveredRows.data() + t.coveredAt);
}

const SoftwareCanvas::Scaled* SoftwareCanvas::ScaledImage(const Placed& p) { return ScaledFor(p.scale, p.quad->image); }

std::array<float, 4> SoftwareCanvas::ScaleKey::Region() const {
    std::array<float, 4> r;
    std::memcpy(r.data(), region, sizeof region);
    return r;
}

std::optional<SoftwareCanvas::ScaleKey> SoftwareCanvas::SqueezedFrom(const ScaleKey& key, const Bitmap& image) {
    const std::array<float, 4> region = key.Region();
    // A whole picture narrower than its own shape at this height (a card turning over):
    // squeezed from the upright copy.
    const bool whole = region[0] == 0 && region[1] == 0 && region[2] == static_cast<float>(image.width) &&
                       region[3] == static_cast<float>(image.height);
    const float upright = static_cast<float>(key.height) * region[2] / std::max(region[3], 1e-3f);
    const int baseWidth = std::max(1, static_cast<int>(std::lround(upright)));
    // The upright copy must not count as squeezed itself: rounded down a few pixels wide, it
    // would ask for itself again without end.
    const auto squeezed = [&](int width) { return static_cast<float>(width) < upright * 0.98f; };
    if (!whole || !key.part.empty() || !squeezed(key.width) || squeezed(baseWidth) || upright >= 8192.0f) return std::nullopt;
    ScaleKey baseKey = key;
    baseKey.width = baseWidth;
    return baseKey;
}

SoftwareCanvas::Scaled SoftwareCanvas::Resampled(const ScaleKey& key, const Texture& image, std::vector<uint8_t> buffer) const {
    Scaled s;
    const std::array<float, 4> region = key.Region();
    const PixelRect part = key.part.empty() ? PixelRect{0, 0, key.width, key.height} : key.part;
    s.rgba = std::move(buffer);
    s.rgba.resize(static_cast<size_t>(part.w) * static_cast<size_t>(part.h) * 4);
    Resample(*image, region.data(), key.width, key.height, key.flipX, key.flipY, bgra_, part, s);
    s.source = image;
    s.lastSeen = frameNo_;
    return s;
}

const SoftwareCanvas::Scaled* SoftwareCanvas::ScaledFor(const ScaleKey& key, const Texture& image) {
    auto it = scaled_.find(key);
    if (it != scaled_.end()) {
        it->second.ahead = false;  // drawn now: an image like any other
        return &it->second;
    }
    Scaled s;
    if (const auto baseKey = SqueezedFrom(key, *image)) {
        const Scaled& base = *ScaledFor(*baseKey, image);
        s.rgba = Buffer(static_cast<size_t>(key.width) * static_cast<size_t>(base.height) * 4);
        Squeeze(base, key.width, s);
        // The upright copy counts as shown while the card turns, or the budget for pictures
        // off screen would drop it and every frame of the turn would scale it again.
        scaled_.find(*baseKey)->second.lastSeen = frameNo_;
        s.source = image;
        s.lastSeen = frameNo_;
    } else {
        const PixelRect part = key.part.empty() ? PixelRect{0, 0, key.width, key.height} : key.part;
        s = Resampled(key, image, Buffer(static_cast<size_t>(part.w) * static_cast<size_t>(part.h) * 4));
    }
    ++scaledCount_;
    return &scaled_.emplace(key, std::move(s)).first->second;
}

void SoftwareCanvas::ScaleNewPictures(const std::vector<Placed>& items, const std::vector<PixelRect>& areas) {
    std::vector<std::pair<ScaleKey, Texture>> jobs;
    std::unordered_set<ScaleKey, ScaleKeyHash> queued;
    size_t pixels = 0;
    for (const Placed& p : items) {
        if (!p.scale.image) continue;
        if (std::none_of(areas.begin(), areas.end(), [&](const PixelRect& r) { return !Intersect(r, p.box).empty(); }))
            continue;
        if (scaled_.count(p.scale) || queued.count(p.scale)) continue;
        if (SqueezedFrom(p.scale, *p.quad->image)) continue;  // made from its upright copy, when drawn
        queued.insert(p.scale);
        jobs.emplace_back(p.scale, p.quad->image);
        pixels += static_cast<size_t>(p.scale.width) * static_cast<size_t>(p.scale.height);
    }
    if (jobs.size() < 2 || pixels < kWorthScalingTogether) return;  // drawn one by one as they come
    // Asked only now: the C library reads the count of processors from a file each time.
    const size_t threads = std::min<size_t>({kScalingThreads, jobs.size(), std::max(1u, std::thread::hardware_concurrency())});
    if (threads < 2) return;
    std::vector<Scaled> made(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) made[i] = Resampled(jobs[i].first, jobs[i].second, {});
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    for (size_t i = 0; i < jobs.size(); ++i) scaled_.emplace(jobs[i].first, std::move(made[i]));
    scaledCount_ += jobs.size();
}

void SoftwareCanvas::DrawItem(const Placed& p, PixelRect clip, const Span* coveredRows) {
    const DrawQuad& q = *p.quad;
    const Tint tint = TintOf(q.color, bgra_);
    const Scaled* img = p.scale.image ? ScaledImage(p) : nullptr;
    // Each row is drawn round the span that opaque pictures drawn later cover.
    auto eachRun = [&](auto draw) {
        const int end = clip.x + clip.w;
        for (int y = clip.y; y < clip.y + clip.h; ++y) {
            const Span c = coveredRows ? coveredRows[y - clip.y] : Span{0, 0};
            if (c.second <= c.first || c.second <= clip.x || c.first >= end) {
                draw(y, clip.x, end);
                continue;
            }
            if (c.first > clip.x) draw(y, clip.x, c.first);
            if (c.second < end) draw(y, c.second, end);
        }
    };
    if (p.upright) {
        const int left = p.left(), top = p.top();
        eachRun([&](int y, int x0, int x1) {
            const int n = x1 - x0;
            uint8_t* d = Row(y) + static_cast<size_t>(x0) * 4;
            if (!img && tint.a == 255) {  // an opaque fill: Over would write the tint itself
                const uint8_t px[4] = {static_cast<uint8_t>(tint.r), static_cast<uint8_t>(tint.g), static_cast<uint8_t>(tint.b), 255};
                for (int x = 0; x < n; ++x, d += 4) std::memcpy(d, px, 4);
                return;
            }
            if (!img) {
                for (int x = 0; x < n; ++x, d += 4) Over(d, tint.r, tint.g, tint.b, tint.a);
                return;
            }
            const uint8_t* s = img->rgba.data() + (static_cast<size_t>(y - top) * static_cast<size_t>(img->width) +
                                                   static_cast<size_t>(x0 - left)) * 4;
            if (tint.plain() && img->opaque) {
                CopyPixels(d, s, n);
            } else if (tint.plain()) {
                // Blend up to the row's opaque run, copy the run, blend the rest.
                const auto [solidFrom, solidTo] = img->solid[static_cast<size_t>(y - top)];
                const int from = std::clamp(solidFrom + left - x0, 0, n);
                const int to = std::clamp(solidTo + left - x0, from, n);
                auto blend = [&](int a, int b) {
                    for (int x = a; x < b; ++x) {
                        const uint8_t* px = s + static_cast<size_t>(x) * 4;
                        if (px[3]) Over(d + static_cast<size_t>(x) * 4, px[0], px[1], px[2], px[3]);
                    }
                };
                blend(0, from);
                CopyPixels(d + static_cast<size_t>(from) * 4, s + static_cast<size_t>(from) * 4, to - from);
                blend(to, n);
            } else {
                for (int x = 0; x < n; ++x, d += 4, s += 4) OverTinted(d, s, tint);
            }
        });
        return;
    }
    // A turned or wedge-shaped quad: each pixel maps back into the image through the
    // corners TL, TR and BL; a turned image gets soft outer edges.
    const auto& c = p.corners;
    const bool wedge = Same(c[2].x, c[3].x) && Same(c[2].y, c[3].y);
    const Vec2 o = c[0];
    Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    Vec2 t0{0, 0}, t1{1, 0}, t2{0, 1};  // image coordinates (0..1) at c0, c1, c3
    if (wedge) {
        // Three corners: c0, c1, c2 with their own texture coordinates.
        e2 = c[2] - c[0];
        t0 = q.uv[0], t1 = q.uv[1], t2 = q.uv[2];
    }
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-4f) return;
    const float len1 = std::hypot(e1.x, e1.y), len2 = std::hypot(e2.x, e2.y);
    const float iw = img ? static_cast<float>(img->width) : 1.0f, ih = img ? static_cast<float>(img->height) : 1.0f;
    eachRun([&](int y, int from, int to) {
        uint8_t* d = Row(y) + static_cast<size_t>(from) * 4;
        for (int x = from; x < to; ++x, d += 4) {
            const float px = static_cast<float>(x) + 0.5f - o.x, py = static_cast<float>(y) + 0.5f - o.y;
            const float a = (px * e2.y - py * e2.x) / det, b = (e1.x * py - e1.y * px) / det;
            uint32_t coverage = 255;
            if (wedge) {
                if (a < 0 || b < 0 || a + b > 1) continue;
            } else {
                // Distance inside the nearest edge, in pixels, as the edge pixel's coverage.
                const float inside =
                    std::min(std::min(a, 1 - a) / len2, std::min(b, 1 - b) / len1) * std::fabs(det);
                if (inside <= -0.5f) continue;
                if (inside < 0.5f) coverage = static_cast<uint32_t>((inside + 0.5f) * 255.0f + 0.5f);
            }
            if (!img) {
                const uint32_t k = Div255(tint.a * coverage);
                Over(d, Div255(tint.r * coverage), Div255(tint.g * coverage), Div255(tint.b * coverage), k);
                continue;
            }
            const float u = t0.x + (t1.x - t0.x) * a + (t2.x - t0.x) * b;
            const float v = t0.y + (t1.y - t0.y) * a + (t2.y - t0.y) * b;
            // Bilinear, clamped to the image.
            const float fx = std::clamp(u * iw - 0.5f, 0.0f, iw - 1), fy = std::clamp(v * ih - 0.5f, 0.0f, ih - 1);
            const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
            const int x1 = std::min(x0 + 1, img->width - 1), y1 = std::min(y0 + 1, img->height - 1);
            const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
            const uint8_t* r0 = img->rgba.data() + static_cast<size_t>(y0) * static_cast<size_t>(img->width) * 4;
            const uint8_t* r1 = img->rgba.data() + static_cast<size_t>(y1) * static_cast<size_t>(img->width) * 4;
            uint8_t s[4];
            for (size_t ch = 0; ch < 4; ++ch) {
                const float top = r0[static_cast<size_t>(x0) * 4 + ch] * (1 - ax) + r0[static_cast<size_t>(x1) * 4 + ch] * ax;
                const float bot = r1[static_cast<size_t>(x0) * 4 + ch] * (1 - ax) + r1[static_cast<size_t>(x1) * 4 + ch] * ax;
                s[ch] = static_cast<uint8_t>(top * (1 - ay) + bot * ay + 0.5f);
            }
            OverTinted(d, s, tint, coverage);
        }
    });
}

}  // namespace spider
