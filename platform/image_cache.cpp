#include "platform/image_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/memory.h"

#include <pixman.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace spider {

namespace {

constexpr uint64_t kReturnEveryFrames = 10;   // free pages handed back at most this often
constexpr size_t kReturnAfterFreeing = 4u << 20;  // a screen or a panel's worth, not a turning card's
// A picture changing size is made rough from the copy of the size on screen when it is this
// large (smaller ones cost little to scale properly) and that copy is within this part of
// its size each way (a bilinear step further would blur what it shows).
constexpr int64_t kRoughFromPixels = 16 * 1024;
constexpr float kRoughReach = 0.15f;
constexpr size_t kRoomFrom = 256u << 10;  // bytes of a buffer made with room to grow

uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)); }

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

// The widest opaque run of a row (a card's body between its rounded corners); of runs as
// wide, the first.
std::pair<int, int> SolidRun(const uint8_t* row, int w) {
    const auto opaque = [row](int x) { return row[static_cast<size_t>(x) * 4 + 3] == 255; };
    // Four pixels' alpha at once: a bit each, all four set when the four are opaque. A row
    // is long runs of one or the other, walked four at a time up to the pixel that differs.
#if defined(__SSE2__)
    const __m128i full = _mm_set1_epi8(static_cast<char>(0xff));
    const auto four = [row, full](int x) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + static_cast<size_t>(x) * 4));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(px, full)) & 0x8888;
    };
#else
    const auto four = [&opaque](int x) {
        return (opaque(x) ? 0x8 : 0) | (opaque(x + 1) ? 0x80 : 0) | (opaque(x + 2) ? 0x800 : 0) | (opaque(x + 3) ? 0x8000 : 0);
    };
#endif
    int best = 0, bestAt = 0;
    for (int x = 0; x < w;) {
        while (x + 4 <= w && four(x) == 0) x += 4;
        while (x < w && !opaque(x)) ++x;
        if (x >= w) break;
        const int start = x;
        while (x + 4 <= w && four(x) == 0x8888) x += 4;
        while (x < w && opaque(x)) ++x;
        if (x - start > best) best = x - start, bestAt = start;
    }
    return {bestAt, bestAt + best};
}

// Rescales an image already scaled (premultiplied) to w x h: a card turning over is the same
// picture squeezed a little more each frame, and a panel popping in the same picture a little
// larger, cheaper made from the copy at hand than from the full-size source.
// `out.rgba` comes sized; every byte of it is written.
void Rescale(const ImageCache::Scaled& base, int w, int h, ImageCache::Scaled& out) {
    const int W = base.width, H = base.height;
    out.width = w, out.height = h;
    // Two neighbours per pixel each way (pixman's bilinear filter, its vector kernels): each
    // such size shows for a single frame, too briefly for the finer filter the still pictures
    // get to be worth its cost. The edges repeat the outer pixels, as a clamp would.
    auto* from = pixman_image_create_bits(PIXMAN_a8b8g8r8, W, H, reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(base.rgba.data())), W * 4);
    auto* to = pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h, reinterpret_cast<uint32_t*>(out.rgba.data()), w * 4);
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(W) / w),
                                h == H ? pixman_fixed_1 : pixman_double_to_fixed(static_cast<double>(H) / h));
    pixman_image_set_transform(from, &scale);
    pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, w, h);
    pixman_image_unref(to);
    pixman_image_unref(from);
    out.solid.assign(static_cast<size_t>(h), {0, 0});
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        out.solid[static_cast<size_t>(y)] = SolidRun(row, w);
        opaque = opaque && out.solid[static_cast<size_t>(y)] == std::pair<int, int>{0, w};
    }
    out.opaque = opaque;
}

// A picture at its own size (text, rendered at the size it shows): each pixel only
// premultiplied, the same bytes the filter below gives with its single tap of weight one.
void Premultiplied(const Bitmap& src, bool flipX, bool flipY, bool bgra, PixelRect part, ImageCache::Scaled& out) {
    const int w = part.w, h = part.h;
    const uint8_t* pixels = src.Pixels().data();
    out.solid.assign(static_cast<size_t>(h), {0, 0});
    bool opaque = true;
    for (int oy = 0; oy < h; ++oy) {
        const int sy = flipY ? src.height - 1 - (part.y + oy) : part.y + oy;
        const uint8_t* from = pixels + static_cast<size_t>(sy) * static_cast<size_t>(src.width) * 4;
        uint8_t* row = out.rgba.data() + static_cast<size_t>(oy) * static_cast<size_t>(w) * 4;
        for (int ox = 0; ox < w; ++ox) {
            const int sx = flipX ? src.width - 1 - (part.x + ox) : part.x + ox;
            const uint8_t* p = from + static_cast<size_t>(sx) * 4;
            uint8_t* q = row + static_cast<size_t>(ox) * 4;
            const float a = static_cast<float>(p[3]);
            auto colour = [&](uint8_t c) {
                return std::min(p[3], static_cast<uint8_t>(std::clamp(static_cast<float>(c) * a / 255.0f + 0.5f, 0.0f, 255.0f)));
            };
            const uint8_t r = colour(p[0]), g = colour(p[1]), b = colour(p[2]);
            q[bgra ? 2 : 0] = r, q[1] = g, q[bgra ? 0 : 2] = b, q[3] = p[3];
        }
        out.solid[static_cast<size_t>(oy)] = SolidRun(row, w);
        opaque = opaque && out.solid[static_cast<size_t>(oy)] == std::pair<int, int>{0, w};
    }
    out.opaque = opaque;
}

// Scales a region of a straight-alpha image to fullW x fullH, premultiplying alpha, and keeps
// the window `part` of the result (the part on screen); each kept pixel is the same as in the
// whole scaled image. `out.rgba` comes sized to the part; every byte of it is written.
void Resample(const Bitmap& src, const float region[4], int fullW, int fullH, bool flipX, bool flipY, bool bgra,
              PixelRect part, ImageCache::Scaled& out) {
    const int w = part.w, h = part.h;
    out.width = w, out.height = h;
    if (region[0] == 0 && region[1] == 0 && region[2] == static_cast<float>(src.width) &&
        region[3] == static_cast<float>(src.height) && fullW == src.width && fullH == src.height) {
        Premultiplied(src, flipX, flipY, bgra, part, out);
        return;
    }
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
        // The colour sums are scaled by alpha (0..255) and divided back; alpha by one. A
        // pixel's four lanes at once: each lane adds its taps in the same order, so the sums
        // are the ones four separate sums give.
        for (int x = sx0; x < sx0 + w; ++x) {
            const float* wt = tx.weights.data() + tx.offsets[static_cast<size_t>(x)];
            const uint8_t* p = row + static_cast<size_t>(tx.first[static_cast<size_t>(x)]) * 4;
            const int taps = tx.count[static_cast<size_t>(x)];
#if defined(__SSE2__)
            const __m128i zero = _mm_setzero_si128();
            const __m128 colour = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)), one = _mm_setr_ps(0, 0, 0, 1.0f);
            __m128 sum = _mm_setzero_ps();
            for (int k = 0; k < taps; ++k, p += 4) {
                int32_t word;
                std::memcpy(&word, p, sizeof word);
                const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
                const __m128 lane = _mm_or_ps(_mm_and_ps(_mm_cvtepi32_ps(wide), colour), one);  // r, g, b, 1
                sum = _mm_add_ps(sum, _mm_mul_ps(lane, _mm_set1_ps(p[3] * wt[k])));
            }
            _mm_storeu_ps(dst, _mm_div_ps(sum, _mm_setr_ps(255.0f, 255.0f, 255.0f, 1.0f)));
#else
            constexpr float kDivide[4] = {255.0f, 255.0f, 255.0f, 1.0f};
            float sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < taps; ++k, p += 4) {
                const float pa = p[3] * wt[k];
                const float lane[4] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), 1.0f};
                for (size_t c = 0; c < 4; ++c) sum[c] += lane[c] * pa;
            }
            for (size_t c = 0; c < 4; ++c) dst[c] = sum[c] / kDivide[c];
#endif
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
                const int ox = flipX ? w - 1 - x : x;  // x counts from the window's first sample
                uint8_t* q = row + static_cast<size_t>(ox) * 4;
                // Each lane rounded and clamped to a byte, the four at once where the processor can.
#if defined(__SSE2__)
                const __m128 v = _mm_min_ps(_mm_max_ps(_mm_add_ps(_mm_loadu_ps(px), _mm_set1_ps(0.5f)), _mm_setzero_ps()),
                                            _mm_set1_ps(255.0f));
                const __m128i n = _mm_cvttps_epi32(v), packed = _mm_packus_epi16(_mm_packs_epi32(n, n), n);
                const auto word = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
                const uint8_t r = static_cast<uint8_t>(word), g = static_cast<uint8_t>(word >> 8),
                              b = static_cast<uint8_t>(word >> 16), a = static_cast<uint8_t>(word >> 24);
#else
                auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(f + 0.5f, 0.0f, 255.0f)); };
                const uint8_t r = byte(px[0]), g = byte(px[1]), b = byte(px[2]), a = byte(px[3]);
#endif
                q[3] = a;
                // Premultiplied colour never exceeds its alpha.
                q[bgra ? 2 : 0] = std::min(a, r);
                q[1] = std::min(a, g);
                q[bgra ? 0 : 2] = std::min(a, b);
                opaque = opaque && a == 255;
            }
            rowOpaque[static_cast<size_t>(oy)] = opaque;
            out.solid[static_cast<size_t>(oy)] = SolidRun(row, w);
        }
    });
    out.opaque = std::all_of(rowOpaque.begin(), rowOpaque.end(), [](char o) { return o != 0; });
}

}  // namespace

size_t ImageCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = Mix(k.image, static_cast<uint64_t>(k.width) << 32 | static_cast<uint32_t>(k.height));
    for (uint32_t r : k.region) h = Mix(h, r);
    h = Mix(Mix(h, static_cast<uint64_t>(k.part.x) << 32 | static_cast<uint32_t>(k.part.y)),
            static_cast<uint64_t>(k.part.w) << 32 | static_cast<uint32_t>(k.part.h));
    return static_cast<size_t>(Mix(h, (k.flipX ? 1u : 0u) | (k.flipY ? 2u : 0u)));
}

std::array<float, 4> ImageCache::Key::Region() const {
    std::array<float, 4> r;
    std::memcpy(r.data(), region, sizeof region);
    return r;
}

void ImageCache::SetByteOrder(bool bgra) {
    if (bgra == bgra_) return;
    scaled_.clear();
    bgra_ = bgra;
}

std::optional<ImageCache::Key> ImageCache::SqueezedFrom(const Key& key, const Bitmap& image) {
    const std::array<float, 4> region = key.Region();
    // A whole picture narrower than its own shape at this height (a card turning over):
    // squeezed from the upright copy.
    const bool whole = region[0] == 0 && region[1] == 0 && region[2] == static_cast<float>(image.width) &&
                       region[3] == static_cast<float>(image.height);
    const float upright = static_cast<float>(key.height) * region[2] / std::max(region[3], 1e-3f);
    const int baseWidth = std::max(1, static_cast<int>(std::lround(upright)));
    // The upright copy must not count as squeezed itself: rounded down a few pixels wide, it
    // would ask for itself again without end. A picture a pixel narrower than it is a card at
    // rest whose edges rounded that way, and gets the finer filter; two pixels narrower, it is
    // turning (the first frames of a turn each show a width of their own).
    const auto squeezed = [&](int width) {
        return static_cast<float>(width) < upright * 0.98f || width + 2 <= std::max(1, static_cast<int>(std::lround(upright)));
    };
    if (!whole || !key.part.empty() || !squeezed(key.width) || squeezed(baseWidth) || upright >= 8192.0f) return std::nullopt;
    Key baseKey = key;
    baseKey.width = baseWidth;
    return baseKey;
}

ImageCache::Scaled ImageCache::Resampled(const Key& key, const Texture& image, std::vector<uint8_t> buffer) const {
    Scaled s;
    const std::array<float, 4> region = key.Region();
    const PixelRect part = key.part.empty() ? PixelRect{0, 0, key.width, key.height} : key.part;
    s.rgba = std::move(buffer);
    s.rgba.resize(static_cast<size_t>(part.w) * static_cast<size_t>(part.h) * 4);
    Resample(*image, region.data(), key.width, key.height, key.flipX, key.flipY, bgra_, part, s);
    s.source = image;
    s.lastSeen = frameNo_;
    s.recurring = image->recurring;
    return s;
}

const ImageCache::Scaled* ImageCache::Get(const Key& key, const Texture& image) { return Make(key, image, true); }

bool ImageCache::IsRough(const Key& key) const {
    auto it = scaled_.find(key);
    return it != scaled_.end() && it->second.rough;
}

const std::pair<const ImageCache::Key, ImageCache::Scaled>* ImageCache::RoughBase(const Key& key) const {
    if (!key.part.empty() || int64_t{key.width} * key.height < kRoughFromPixels) return nullptr;
    const std::pair<const Key, Scaled>* best = nullptr;
    float bestReach = kRoughReach;
    for (const auto& entry : scaled_) {
        const Key& k = entry.first;
        const Scaled& s = entry.second;
        if (k.image != key.image || s.rough || !k.part.empty() || k.flipX != key.flipX ||
            k.flipY != key.flipY || !std::equal(std::begin(k.region), std::end(k.region), key.region) || s.source.expired())
            continue;
        // A pixel more or less (a card flying, its edges rounding either way) is scaled
        // properly and kept beside it, as any picture on screen is.
        if (std::abs(key.width - k.width) <= 1 && std::abs(key.height - k.height) <= 1) return nullptr;
        const float reach = std::max(std::fabs(static_cast<float>(key.width - k.width)) / static_cast<float>(k.width),
                                     std::fabs(static_cast<float>(key.height - k.height)) / static_cast<float>(k.height));
        if (reach <= bestReach) best = &entry, bestReach = reach;
    }
    return best;
}

const ImageCache::Scaled* ImageCache::Make(const Key& key, const Texture& image, bool mayBeRough) {
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        Scaled& s = it->second;
        s.ahead = false;  // drawn now: a picture like any other
        if (!s.rough) return &s;
        if (mayBeRough && s.lastSeen + 1 != frameNo_) {
            s.lastSeen = frameNo_;
            roughShown_ = true;
            return &s;
        }
        // Shown on the last frame at this size too: the size holds still, and the picture
        // is made afresh with the finer filter.
        Drop(s);
        scaled_.erase(it);
        mayBeRough = false;
    }
    Scaled s;
    if (const auto baseKey = SqueezedFrom(key, *image)) {
        // While the picture also changes height (a ribbon unrolling), the upright copy may
        // itself be rough, and so is what is squeezed from it.
        const Scaled& base = *Make(*baseKey, image, mayBeRough);
        s.rgba = Buffer(static_cast<size_t>(key.width) * static_cast<size_t>(base.height) * 4);
        Rescale(base, key.width, base.height, s);
        s.rough = base.rough;
        s.squeezed = true;
        // The upright copy counts as shown while the card turns, or the budget for pictures
        // off screen would drop it and every frame of the turn would scale it again.
        scaled_.find(*baseKey)->second.lastSeen = frameNo_;
        s.source = image;
        s.lastSeen = frameNo_;
    } else if (const auto* base = mayBeRough ? RoughBase(key) : nullptr) {
        s.rgba = Buffer(static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * 4);
        Rescale(base->second, key.width, key.height, s);
        // The copy made from counts as shown while the picture changes size, or it would be
        // dropped off screen and the next size scaled from the source again.
        scaled_.find(base->first)->second.lastSeen = frameNo_;
        s.source = image;
        s.lastSeen = frameNo_;
        s.recurring = image->recurring;
        s.rough = true;
    } else {
        const PixelRect part = key.part.empty() ? PixelRect{0, 0, key.width, key.height} : key.part;
        s = Resampled(key, image, Buffer(static_cast<size_t>(part.w) * static_cast<size_t>(part.h) * 4));
    }
    ++scaledCount_;
    roughShown_ = roughShown_ || s.rough;
    return &scaled_.emplace(key, std::move(s)).first->second;
}

void ImageCache::Ahead(const Key& key, const Texture& image) {
    Make(key, image, false);
    scaled_.find(key)->second.ahead = true;
}

void ImageCache::ScaleTogether(const std::vector<std::pair<Key, Texture>>& jobs, size_t threads) {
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

void ImageCache::MarkShown(const Key& key) {
    if (auto it = scaled_.find(key); it != scaled_.end()) it->second.lastSeen = frameNo_;
}

size_t ImageCache::Bytes() const {
    size_t n = 0;
    for (auto& [k, s] : scaled_) n += s.rgba.size();
    return n;
}

bool ImageCache::SiblingShown(const Key& key, const std::unordered_multimap<uint64_t, const Key*>& shown) {
    const auto [from, to] = shown.equal_range(key.image);
    return std::any_of(from, to, [&](const auto& s) {
        const Key& k = *s.second;
        return std::abs(k.width - key.width) <= 1 && std::abs(k.height - key.height) <= 1 && k.flipX == key.flipX &&
               k.flipY == key.flipY && k.part.empty() && key.part.empty() && std::equal(std::begin(k.region), std::end(k.region), key.region);
    });
}

void ImageCache::Forget() {
    // A picture moving across the screen rounds to a pixel more or less from frame to frame
    // (a flying card is 236 rows tall on one frame, 237 on the next): the other size of a
    // picture on screen now stays while it shows, or each frame would scale it afresh.
    std::unordered_multimap<uint64_t, const Key*> shown;
    for (const auto& [k, s] : scaled_)
        if (s.lastSeen == frameNo_) shown.emplace(k.image, &k);
    std::vector<decltype(scaled_)::iterator> offScreen;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        const bool onScreen = it->second.lastSeen == frameNo_;
        if (!onScreen && !it->second.source.expired() && SiblingShown(it->first, shown)) {
            ++it;
            continue;
        }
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
    // Whole pictures first: a card's face, gone while the deal flies its backs, comes back when
    // the last row turns, and is dearer to make again than the squeezed widths of a turn.
    std::sort(offScreen.begin(), offScreen.end(), [](auto a, auto b) {
        const bool passingA = a->second.squeezed || a->second.rough, passingB = b->second.squeezed || b->second.rough;
        if (passingA != passingB) return passingB;
        return a->second.lastSeen > b->second.lastSeen;
    });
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

void ImageCache::Rest() {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastSeen == frameNo_ || it->second.ahead || it->second.recurring) {
            ++it;
            continue;
        }
        freed_ += it->second.rgba.capacity();
        it = scaled_.erase(it);
    }
    DropSpares();
}

void ImageCache::DropSpares() {
    for (auto& b : spare_) freed_ += b.capacity();
    spare_.clear();
    spareBytes_ = 0;
}

void ImageCache::Drop(Scaled& s) {
    const size_t bytes = s.rgba.capacity();
    if (spareBytes_ + bytes <= kSpareBudget) {
        spareBytes_ += bytes;
        spare_.push_back(std::move(s.rgba));
        return;
    }
    freed_ += bytes;
}

std::vector<uint8_t> ImageCache::Buffer(size_t bytes) {
    // The smallest spare that holds it, and not much more: its unused pages would stay with
    // the new picture. A spare is never grown (that would copy it into new pages).
    auto best = spare_.end();
    for (auto it = spare_.begin(); it != spare_.end(); ++it)
        if (it->capacity() >= bytes && it->capacity() <= bytes + bytes / 4 &&
            (best == spare_.end() || it->capacity() < best->capacity()))
            best = it;
    if (best == spare_.end()) {
        // A panel growing in asks for a slightly larger buffer each frame: room for a few
        // sizes more lets the next one take this one over (pages never touched cost nothing).
        std::vector<uint8_t> b;
        b.reserve(bytes >= kRoomFrom ? bytes + bytes / 8 : bytes);
        b.resize(bytes);
        return b;
    }
    std::vector<uint8_t> b = std::move(*best);
    spareBytes_ -= b.capacity();
    spare_.erase(best);
    b.resize(bytes);  // within its capacity: no new pages
    return b;
}


}  // namespace spider
