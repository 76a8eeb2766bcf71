#include "platform/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#include <pixman.h>

namespace spider {

namespace {

// Runs at least this long are blended by pixman's vector kernels; shorter ones (a card's rim
// beside the one above it) cost less in the plain loop than the call. Both give the same bytes.
constexpr int kPixmanRun = 32;
constexpr int kPixmanLayers = 4;
// Runs of a soft picture up to this long are blended pixel by pixel, without looking for the
// row's opaque run.
constexpr int kShortRun = 8;

struct PixmanUnref {
    void operator()(pixman_image_t* i) const { pixman_image_unref(i); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanUnref>;
// Pixels as pixman sees them. OVER treats the four channels alike, so the frame's byte order
// (R, G, B, A or B, G, R, A) needs no format of its own.
PixmanImage Wrap(uint8_t* pixels, int w, int h, size_t pitch) {
    return PixmanImage(pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h, reinterpret_cast<uint32_t*>(pixels), static_cast<int>(pitch)));
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// x / 255 rounded, exact for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
bool Same(float a, float b) { return std::fabs(a - b) < 0.01f; }

// Copies n pixels. Most runs a frame copies are a card's sliver beside the one above it, a
// few pixels long: two copies of a fixed size for those, from either end and overlapping in
// the middle (no loop, no call); the C library's copy for long ones.
inline void CopyPixels(uint8_t* d, const uint8_t* s, int n) {
    const size_t bytes = static_cast<size_t>(std::max(n, 0)) * 4;
    auto ends = [&](auto size) {
        std::memcpy(d, s, size);
        std::memcpy(d + bytes - size, s + bytes - size, size);
    };
    if (bytes > 64) std::memcpy(d, s, bytes);
    else if (bytes >= 32) ends(std::integral_constant<size_t, 32>{});
    else if (bytes >= 16) ends(std::integral_constant<size_t, 16>{});
    else if (bytes >= 8) ends(std::integral_constant<size_t, 8>{});
    else if (bytes == 4) std::memcpy(d, s, 4);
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
// The same source blended `layers` times, as a pile of one picture at one place draws it. A
// layer that changes nothing leaves the pixel where every further layer leaves it, so the
// pile stops there: a soft rim reaches its final bytes after a few cards, not fifty.
inline void OverLayers(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a, int layers) {
    if (layers == 1) return Over(d, r, g, b, a);
    for (int i = 0; i < layers; ++i) {
        const uint8_t was[3] = {d[0], d[1], d[2]};
        Over(d, r, g, b, a);
        if (d[0] == was[0] && d[1] == was[1] && d[2] == was[2]) return;
    }
}
inline void OverTinted(uint8_t* d, const uint8_t* s, const Tint& t, uint32_t coverage = 255, int layers = 1) {
    uint32_t a = Div255(s[3] * t.a), r = Div255(s[0] * t.r), g = Div255(s[1] * t.g), b = Div255(s[2] * t.b);
    if (coverage != 255) a = Div255(a * coverage), r = Div255(r * coverage), g = Div255(g * coverage), b = Div255(b * coverage);
    // A tint above the pixel's alpha cannot brighten past opaque white.
    r = std::min(r, a), g = std::min(g, a), b = std::min(b, a);
    if (a) OverLayers(d, r, g, b, a, layers);
}

// Each row of `clip` drawn round the span that opaque pictures drawn later cover.
template <class Draw>
void EachRun(PixelRect clip, const std::pair<int, int>* coveredRows, Draw draw) {
    const int end = clip.x + clip.w;
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        const std::pair<int, int> c = coveredRows ? coveredRows[y - clip.y] : std::pair<int, int>{0, 0};
        if (c.second <= c.first || c.second <= clip.x || c.first >= end) {
            draw(y, clip.x, end);
            continue;
        }
        if (c.first > clip.x) draw(y, clip.x, c.first);
        if (c.second < end) draw(y, c.second, end);
    }
}

}  // namespace

const Rasterizer::FillTable& Rasterizer::FillFor(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t colour[4] = {r, g, b, a};
    if (fill_.made && std::equal(colour, colour + 4, fill_.colour)) return fill_;
    for (size_t c = 0; c < 3; ++c)
        for (uint32_t v = 0; v < 256; ++v) {
            uint8_t px[4] = {0, 0, 0, 255};
            px[c] = static_cast<uint8_t>(v);
            Over(px, r, g, b, a);
            fill_.out[c][v] = px[c];
        }
    std::copy(colour, colour + 4, fill_.colour);
    fill_.made = true;
    return fill_;
}

bool Rasterizer::OpaqueOver(const Placed& p, PixelRect r) {
    if (!p.upright || !p.scale.image || r.empty() || !(Intersect(p.box, r) == r)) return false;
    if (!TintOf(p.quad->color, bgra_).plain()) return false;
    const ImageCache::Scaled* img = ScaledImage(p);
    if (!img) return false;
    if (img->opaque) return true;
    // Row by row: the picture's opaque run must span the rectangle.
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto [from, to] = img->solid[static_cast<size_t>(y - p.top())];
        if (p.left() + from > r.x || p.left() + to < r.x + r.w) return false;
    }
    return true;
}

bool Rasterizer::CoveredTogether(const std::vector<Placed>& items, PixelRect area) {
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

void Rasterizer::Redraw(const std::vector<Placed>& items, PixelRect area, Color background) {
    // Whatever lies under an opaque image that fills the area (the table) is never seen.
    // Most items' boxes do not hold the area: that is tested here, before the call.
    const auto holds = [&](const Placed& p) {
        return p.box.x <= area.x && p.box.y <= area.y && p.box.x + p.box.w >= area.x + area.w &&
               p.box.y + p.box.h >= area.y + area.h;
    };
    size_t first = items.size();
    while (first > 0 && !(holds(items[first - 1]) && OpaqueOver(items[first - 1], area))) --first;
    if (first > 0) {
        --first;
    } else if (!CoveredTogether(items, area)) {
        const Tint bg = TintOf(Color(background.r, background.g, background.b, 1), bgra_);
        const uint8_t px[4] = {static_cast<uint8_t>(bg.r), static_cast<uint8_t>(bg.g), static_cast<uint8_t>(bg.b), 255};
        for (int y = area.y; y < area.y + area.h; ++y) {
            uint8_t* d = Row(y) + static_cast<size_t>(area.x) * 4;
            for (int x = 0; x < area.w; ++x, d += 4) std::memcpy(d, px, 4);
        }
    }
    // Top down: per row of the area, the span opaque pictures above have covered so far; a
    // picture's row draws only what lies outside that span. A stacked pile or a fanned column
    // draws only what shows, and the table only round the cards.
    std::vector<Touching>& touching = touching_;
    touching.clear();
    for (size_t i = first; i < items.size(); ++i) {
        const PixelRect cut = Intersect(items[i].box, area);
        if (cut.empty()) continue;
        touching.push_back({i, cut, 0, nullptr});
    }
    // The same picture at the same place, cut alike by the area (the cards of a pile).
    const auto alike = [&](const Touching& t, const Touching& u) {
        const Placed &a = items[t.index], &b = items[u.index];
        return a.key == b.key && a.scale == b.scale && a.box == b.box && t.cut == u.cut;
    };
    std::vector<Span>& coveredRows = coveredRows_;
    std::vector<Span>& covered = covered_;
    coveredRows.clear();
    covered.assign(static_cast<size_t>(area.h), Span{0, 0});
    for (size_t k = touching.size(); k-- > 0;) {
        Touching& t = touching[k];
        const Placed& p = items[t.index];
        if (p.scale.image) t.img = ScaledImage(p);
        // Under the second card of a pile from its top, each card sees what that one sees:
        // the one above covered what this one would cover, so nothing changes below either.
        if (k + 2 < touching.size() && alike(t, touching[k + 1]) && alike(touching[k + 1], touching[k + 2])) {
            t.img = touching[k + 1].img;
            t.coveredAt = touching[k + 1].coveredAt;
            continue;
        }
        t.coveredAt = coveredRows.size();
        coveredRows.resize(coveredRows.size() + static_cast<size_t>(t.cut.h), Span{0, 0});
        const ImageCache::Scaled* img = p.upright && TintOf(p.quad->color, bgra_).plain() ? t.img : nullptr;
        // Rows walked by pointer, the picture's place read once: the spans written are ints
        // like its place, which the compiler would otherwise read again for every row.
        Span* row = covered.data() + (t.cut.y - area.y);
        Span* seen = coveredRows.data() + t.coveredAt;
        Span* const end = row + t.cut.h;
        if (!img) {
            for (; row < end; ++row, ++seen)
                if (row->second > row->first) *seen = *row;
            continue;
        }
        const Span* solid = img->solid.data() + (t.cut.y - p.top());
        const int left = p.left(), cutFrom = t.cut.x, cutTo = t.cut.x + t.cut.w;
        for (; row < end; ++row, ++seen, ++solid) {
            auto& [a, b] = *row;
            if (b > a) *seen = {a, b};
            const int ra = std::max(left + solid->first, cutFrom), rb = std::min(left + solid->second, cutTo);
            if (rb <= ra) continue;
            if (b <= a) a = ra, b = rb;
            else if (ra <= b && rb >= a) a = std::min(a, ra), b = std::max(b, rb);  // overlapping or touching
            else if (rb - ra > b - a) a = ra, b = rb;
        }
    }
    // Bottom up. Equal pictures at one place that draw the same rows (a pile under its top
    // card) draw as one, layered.
    for (size_t k = 0; k < touching.size();) {
        const Touching& t = touching[k];
        const Span* rowsOf = coveredRows.data() + t.coveredAt;
        size_t n = 1;
        while (k + n < touching.size()) {
            const Touching& u = touching[k + n];
            if (!alike(t, u)) break;
            if (u.coveredAt != t.coveredAt && !std::equal(rowsOf, rowsOf + t.cut.h, coveredRows.data() + u.coveredAt)) break;
            ++n;
        }
        DrawItem(items[t.index], t.img, t.cut, rowsOf, static_cast<int>(n));
        k += n;
    }
}

void Rasterizer::DrawItem(const Placed& p, const ImageCache::Scaled* img, PixelRect clip, const Span* coveredRows, int layers) {
    const DrawQuad& q = *p.quad;
    const Tint tint = TintOf(q.color, bgra_);
    if (!p.upright) {
        for (int i = 0; i < layers; ++i) DrawTurned(p, img, clip, coveredRows);
        return;
    }
    // Each kind of item has a loop of its own, chosen once: a frame draws thousands of runs,
    // most of them a few pixels long, and what a run looks up and tests before its first
    // pixel cost more than the pixels. What the loops read is held in locals, where the bytes
    // they write cannot reach it.
    uint8_t* const target = target_;
    const size_t pitch = pitch_;
    auto row = [target, pitch](int y) { return target + static_cast<size_t>(y) * pitch; };
    // Inlined into the loop over rows: a call for each run, reloading what it captured, cost
    // more than many of the runs themselves.
    auto eachRun = [&](auto draw) { EachRun(clip, coveredRows, draw); };
    if (!img) {
        const uint32_t r = tint.r, g = tint.g, b = tint.b, a = tint.a;
        if (a == 255) {  // an opaque fill: Over would write the tint itself
            const uint8_t px[4] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
            eachRun([&](int y, int x0, int x1) __attribute__((always_inline)) {
                uint8_t* d = row(y) + static_cast<size_t>(x0) * 4;
                for (int x = x0; x < x1; ++x, d += 4) std::memcpy(d, px, 4);
            });
        } else if (layers == 1) {  // a see-through fill (a shade): a look-up a channel
            const FillTable& t = FillFor(r, g, b, a);
            eachRun([&](int y, int x0, int x1) __attribute__((always_inline)) {
                uint8_t* d = row(y) + static_cast<size_t>(x0) * 4;
                for (int x = x0; x < x1; ++x, d += 4) d[0] = t.out[0][d[0]], d[1] = t.out[1][d[1]], d[2] = t.out[2][d[2]];
            });
        } else {
            eachRun([&](int y, int x0, int x1) __attribute__((always_inline)) {
                uint8_t* d = row(y) + static_cast<size_t>(x0) * 4;
                for (int x = x0; x < x1; ++x, d += 4) OverLayers(d, r, g, b, a, layers);
            });
        }
        return;
    }
    const int left = p.left(), top = p.top();
    const uint8_t* const pixels = img->rgba.data();
    const size_t stride = static_cast<size_t>(img->width) * 4;
    // The picture's pixel under frame pixel (x, y).
    auto source = [pixels, stride, left, top](int x, int y) {
        return pixels + static_cast<size_t>(y - top) * stride + static_cast<size_t>(x - left) * 4;
    };
    if (!tint.plain()) {
        eachRun([&](int y, int x0, int x1) __attribute__((always_inline)) {
            uint8_t* d = row(y) + static_cast<size_t>(x0) * 4;
            const uint8_t* s = source(x0, y);
            if (layers == 1)
                for (int x = x0; x < x1; ++x, d += 4, s += 4) OverTinted(d, s, tint);
            else
                for (int x = x0; x < x1; ++x, d += 4, s += 4) OverTinted(d, s, tint, 255, layers);
        });
        return;
    }
    if (img->opaque) {
        eachRun([&](int y, int x0, int x1) __attribute__((always_inline)) {
            CopyPixels(row(y) + static_cast<size_t>(x0) * 4, source(x0, y), x1 - x0);
        });
        return;
    }
    // A soft picture: each pixel blended, an opaque one copied (source over an opaque frame
    // pixel is the source itself), a clear one left. A short run (a card's rim beside the one
    // above it) goes pixel by pixel; a longer one copies the row's opaque run whole and blends
    // what lies either side of it.
    const Span* const solid = img->solid.data();
    // Made at the first long run: the clip's part of the frame, and the picture. (A plain
    // fill measured no faster through pixman, one call a row: it keeps its own loop.)
    PixmanImage frame, picture;
    auto pixmanOver = [&](int x, int y, int n) {
        if (!frame) frame = Wrap(row(clip.y) + static_cast<size_t>(clip.x) * 4, clip.w, clip.h, pitch);
        if (!picture) picture = Wrap(const_cast<uint8_t*>(pixels), img->width, img->height, stride);
        pixman_image_composite32(PIXMAN_OP_OVER, picture.get(), nullptr, frame.get(), x - left, y - top, 0, 0, x - clip.x,
                                 y - clip.y, n, 1);
    };
    auto blend = [&](uint8_t* d, const uint8_t* s, int n) __attribute__((always_inline)) {
        for (int x = 0; x < n; ++x, d += 4, s += 4) {
            const uint32_t a = s[3];
            if (a == 255) std::memcpy(d, s, 4);
            else if (a && layers == 1) Over(d, s[0], s[1], s[2], a);
            else if (a) OverLayers(d, s[0], s[1], s[2], a, layers);
        }
    };
    eachRun([&](int y, int x0, int x1) __attribute__((always_inline)) {
        const int n = x1 - x0;
        uint8_t* d = row(y) + static_cast<size_t>(x0) * 4;
        const uint8_t* s = source(x0, y);
        if (n <= kShortRun) return blend(d, s, n);
        // Blend up to the row's opaque run, copy the run, blend the rest.
        const auto [solidFrom, solidTo] = solid[static_cast<size_t>(y - top)];
        const int from = std::clamp(solidFrom + left - x0, 0, n);
        const int to = std::clamp(solidTo + left - x0, from, n);
        auto side = [&](int a, int b) __attribute__((always_inline)) {
            // A few layers of a long run stay pixman's; a deep pile's soft rim is cheaper
            // pixel by pixel, each pixel stopping once it settles.
            if (b - a >= kPixmanRun && layers <= kPixmanLayers) {
                for (int i = 0; i < layers; ++i) pixmanOver(x0 + a, y, b - a);
                return;
            }
            blend(d + static_cast<size_t>(a) * 4, s + static_cast<size_t>(a) * 4, b - a);
        };
        if (from > 0) side(0, from);
        CopyPixels(d + static_cast<size_t>(from) * 4, s + static_cast<size_t>(from) * 4, to - from);
        if (to < n) side(to, n);
    });
}

void Rasterizer::DrawTurned(const Placed& p, const ImageCache::Scaled* img, PixelRect clip, const Span* coveredRows) {
    // A turned or wedge-shaped quad: each pixel maps back into the image through the
    // corners TL, TR and BL; a turned image gets soft outer edges.
    const DrawQuad& q = *p.quad;
    const Tint tint = TintOf(q.color, bgra_);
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
    // Along a row, a and b below change linearly with x: the run of the row where the quad
    // can show is found first, and only its pixels are looked at (a piece of confetti fills
    // half its box).
    const float ma = wedge ? 0 : 0.5f * len2 / std::fabs(det), mb = wedge ? 0 : 0.5f * len1 / std::fabs(det);
    const float aX = e2.y / det, bX = -e1.y / det;
    const float perDet = 1.0f / det, acrossA = std::fabs(det) / len2, acrossB = std::fabs(det) / len1;
    EachRun(clip, coveredRows, [&](int y, int from, int to) {
        const float py0 = static_cast<float>(y) + 0.5f - o.y, px0 = 0.5f - o.x;
        const float a0 = (px0 * e2.y - py0 * e2.x) / det, b0 = (e1.x * py0 - e1.y * px0) / det;
        double lo = from, hi = to;
        auto within = [&](double f0, double fx, double low, double high) {
            if (std::fabs(fx) < 1e-12) {
                if (f0 < low || f0 > high) hi = lo;
                return;
            }
            const double at1 = (low - f0) / fx, at2 = (high - f0) / fx;
            lo = std::max(lo, std::min(at1, at2)), hi = std::min(hi, std::max(at1, at2));
        };
        within(a0, aX, -ma, 1 + ma);
        within(b0, bX, -mb, 1 + mb);
        if (wedge) within(a0 + b0, aX + bX, -1e30, 1);
        if (hi < lo) return;
        from = std::max(from, static_cast<int>(std::floor(lo)) - 1);
        to = std::min(to, static_cast<int>(std::ceil(hi)) + 2);
        uint8_t* d = Row(y) + static_cast<size_t>(from) * 4;
        // The row's part of a and b below, and multiplications for the divisions by the
        // determinant and the edge lengths: every pixel of every piece of confetti takes them.
        const float py = static_cast<float>(y) + 0.5f - o.y, rowA = py * e2.x, rowB = e1.x * py;
        for (int x = from; x < to; ++x, d += 4) {
            const float px = static_cast<float>(x) + 0.5f - o.x;
            const float a = (px * e2.y - rowA) * perDet, b = (rowB - e1.y * px) * perDet;
            uint32_t coverage = 255;
            if (wedge) {
                if (a < 0 || b < 0 || a + b > 1) continue;
            } else {
                // Distance inside the nearest edge, in pixels, as the edge pixel's coverage.
                const float inside = std::min(std::min(a, 1 - a) * acrossA, std::min(b, 1 - b) * acrossB);
                if (inside <= -0.5f) continue;
                if (inside < 0.5f) coverage = static_cast<uint32_t>((inside + 0.5f) * 255.0f + 0.5f);
            }
            if (!img) {
                const uint32_t k = Div255(tint.a * coverage);
                Over(d, Div255(tint.r * coverage), Div255(tint.g * coverage), Div255(tint.b * coverage), k);
                continue;
            }
            // A turned image's corners are its own: (a, b) is the point in it.
            const float u = wedge ? t0.x + (t1.x - t0.x) * a + (t2.x - t0.x) * b : a;
            const float v = wedge ? t0.y + (t1.y - t0.y) * a + (t2.y - t0.y) * b : b;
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
