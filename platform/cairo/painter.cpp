/*
 * Draws 2D vector shapes, gradients and pictures into an in-memory cairo canvas and turns the
 * result into bitmaps, textures or PNG files. Path calls gather points in the canvas's cairo
 * context, and Fill or Stroke then paints that path; transform, clip, blend and line settings stay
 * in force until changed or restored. Bitmaps hold straight-alpha RGBA bytes while cairo holds
 * premultiplied words, so pixels are converted on the way in and divided back on the way out. Code
 * that touches the pixel memory directly flushes the surface first, and marks it dirty after
 * writing, so that cairo's view and the memory agree.
 */
#include "platform/painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/log.h"

namespace spider {
namespace {

cairo_operator_t ToOperator(Blend b) {
    switch (b) {
        case Blend::Add: return CAIRO_OPERATOR_ADD;
        case Blend::Erase: return CAIRO_OPERATOR_DEST_OUT;
        case Blend::Multiply: return CAIRO_OPERATOR_MULTIPLY;
        case Blend::Screen: return CAIRO_OPERATOR_SCREEN;
        // Over leaves the switch and shares the final return, which also serves a value outside
        // the enum.
        case Blend::Over: break;
    }
    return CAIRO_OPERATOR_OVER;
}

// Cairo keeps pixels premultiplied in native-endian 32-bit words (A in the top byte).
uint32_t PackPremultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    if (a == 0) return 0;
    // Adding 127 before dividing rounds to nearest: r = 201 at a = 128 gives 25728 / 255 = 100.89,
    // stored as 101. A full channel of 255 comes out as exactly a, so colour never exceeds alpha.
    return (a << 24) | (((r * a + 127) / 255) << 16) | (((g * a + 127) / 255) << 8) | ((b * a + 127) / 255);
}

// A cairo image surface holding a copy of the bitmap; the caller destroys it.
cairo_surface_t* SurfaceFromBitmap(const Bitmap& bm) {
    // At least one pixel each way, so an empty bitmap still yields a valid surface.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, bm.width), std::max(1, bm.height));
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    const std::vector<uint8_t>& pixels = bm.Pixels();
    // A failed surface has no data, and a pixel buffer shorter than its stated size would be read
    // past its end; in the second case the surface stays transparent, as cairo creates it.
    if (data && pixels.size() >= static_cast<size_t>(bm.width) * static_cast<size_t>(bm.height) * 4) {
        for (int y = 0; y < bm.height; ++y) {
            // Rows are stepped by cairo's own stride, in bytes, rather than by the bitmap's width.
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            const uint8_t* src = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(bm.width) * 4;
            for (int x = 0; x < bm.width; ++x, src += 4) row[x] = PackPremultiplied(src[0], src[1], src[2], src[3]);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// One box blur pass over the four premultiplied channels of `count` pixels spaced `step`
// words apart, through `tmp`. Integer sums with raw pointers: this runs over whole canvases.
void BoxLine(uint32_t* px, int count, int step, int radius, uint32_t* tmp) {
    // The line is copied first because the window still has to subtract original values after
    // their pixels have been overwritten. The caller's tmp must hold at least count words.
    for (int i = 0; i < count; ++i) tmp[i] = px[static_cast<ptrdiff_t>(i) * step];
    // One running sum per channel, started with the window centred on pixel 0, which covers pixels
    // 0 to radius. Sliding the window then costs the same for a large radius as for a small one.
    uint32_t sum[4] = {0, 0, 0, 0};
    // Pixels past the edge count as transparent, so shapes fade out at the border.
    for (int i = 0; i <= radius && i < count; ++i)
        for (int k = 0; k < 4; ++k) sum[k] += (tmp[i] >> (8 * k)) & 0xFF;
    // The divisor stays the full window even where the window hangs over the edge. With radius 1,
    // the channel values 0, 255, 0 become 85, 85, 85.
    const uint32_t window = static_cast<uint32_t>(2 * radius + 1);
    for (int i = 0; i < count; ++i) {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= ((sum[k] + window / 2) / window) << (8 * k);
        px[static_cast<ptrdiff_t>(i) * step] = v;
        // Moving the centre from i to i + 1 drops the leftmost pixel of the window and takes in
        // the one just past its right end; indices outside the line were never summed, so they are
        // skipped.
        int out = i - radius, in = i + radius + 1;
        if (out >= 0)
            for (int k = 0; k < 4; ++k) sum[k] -= (tmp[out] >> (8 * k)) & 0xFF;
        if (in < count)
            for (int k = 0; k < 4; ++k) sum[k] += (tmp[in] >> (8 * k)) & 0xFF;
    }
}

}  // namespace

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.p0_ = from, p.p1_ = to;
    p.stops_ = std::move(stops);
    return p;
}

// The gradient runs from the circle c0, r0 at offset 0 to the circle c1, r1 at offset 1.
Paint Paint::Radial(Vec2 c0, float r0, Vec2 c1, float r1, std::vector<GradientStop> stops) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.p0_ = c0, p.p1_ = c1, p.r0_ = r0, p.r1_ = r1;
    p.stops_ = std::move(stops);
    return p;
}

// Owns the surface and the drawing context on it for the life of the painter. Copying is deleted
// because two owners would release the same cairo handles twice.
struct Painter::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0, height = 0;

    Impl(int w, int h) : width(std::max(1, w)), height(std::max(1, h)) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cr = cairo_create(surface);
        // A failure is logged, not thrown: the context stays in its error state, in which cairo
        // ignores further drawing calls.
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
            Debug::LogError(std::string("Painter cannot make a canvas: ") + cairo_status_to_string(cairo_status(cr)));
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    }
    ~Impl() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Sets the paint as the source; returns the pattern to destroy after use (or none).
    cairo_pattern_t* Use(const Paint& p) {
        if (p.kind() == Paint::Kind::Solid) {
            Color c = p.color();
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            return nullptr;
        }
        // Gradient points are read in the transform in force at this call, so a gradient moves and
        // scales with the shape it fills.
        cairo_pattern_t* pat =
            p.kind() == Paint::Kind::Linear
                ? cairo_pattern_create_linear(p.p0().x, p.p0().y, p.p1().x, p.p1().y)
                : cairo_pattern_create_radial(p.p0().x, p.p0().y, p.r0(), p.p1().x, p.p1().y, p.r1());
        for (const GradientStop& s : p.stops())
            cairo_pattern_add_color_stop_rgba(pat, std::clamp(s.offset, 0.0f, 1.0f), s.color.r, s.color.g, s.color.b,
                                              s.color.a);
        // Beyond the first and last stops the end colours continue, where cairo's default for
        // gradients would do so only by convention of the pattern type.
        cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
        // The context takes its own reference, so the caller may destroy the returned pattern once
        // it has painted.
        cairo_set_source(cr, pat);
        return pat;
    }
};

Painter::Painter(int width, int height) : impl_(std::make_unique<Impl>(width, height)) {}
// Defaulted here, where Impl is a complete type and can be deleted.
Painter::~Painter() = default;
// A moved-from painter has no Impl, so it may only be destroyed or assigned to; the drawing
// methods would dereference null.
Painter::Painter(Painter&&) noexcept = default;
Painter& Painter::operator=(Painter&&) noexcept = default;

int Painter::width() const { return impl_->width; }
int Painter::height() const { return impl_->height; }

void Painter::NewPath() { cairo_new_path(impl_->cr); }
// Points pass through the current transform as they are added; a later transform does not move
// them.
void Painter::MoveTo(float x, float y) { cairo_move_to(impl_->cr, x, y); }
void Painter::LineTo(float x, float y) { cairo_line_to(impl_->cr, x, y); }
void Painter::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    cairo_curve_to(impl_->cr, x1, y1, x2, y2, x3, y3);
}
// Angles are in radians and grow from the x axis towards positive y, which is clockwise on a
// canvas whose y runs down. If a current point exists, cairo joins it to the arc's start with a
// line.
void Painter::Arc(float cx, float cy, float r, float a0, float a1) { cairo_arc(impl_->cr, cx, cy, r, a0, a1); }
void Painter::ArcNegative(float cx, float cy, float r, float a0, float a1) {
    cairo_arc_negative(impl_->cr, cx, cy, r, a0, a1);
}
void Painter::ClosePath() { cairo_close_path(impl_->cr); }
void Painter::Rectangle(float x, float y, float w, float h) { cairo_rectangle(impl_->cr, x, y, w, h); }

void Painter::RoundedRect(float x, float y, float w, float h, float r) {
    // Limits the corner to half the shorter side so that opposite arcs cannot overlap: a 10 by 4
    // box asked for r = 5 gets r = 2.
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    cairo_t* cr = impl_->cr;
    const double pi = 3.14159265358979;
    // Starts a separate outline; without it a line would run from the path's last point to the
    // first corner. The arcs go top right, bottom right, bottom left, top left, and cairo draws
    // the straight sides between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void Painter::Ellipse(float cx, float cy, float rx, float ry) {
    // A zero scale would make the matrix singular and leave the context in a lasting error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979);
    cairo_close_path(cr);
    // Restoring undoes the scale but keeps the path, since cairo's saved state does not include
    // it. A later stroke therefore has an even width instead of one stretched by rx and ry.
    cairo_restore(cr);
}

void Painter::Polygon(const std::vector<Vec2>& points) {
    if (points.empty()) return;
    cairo_new_sub_path(impl_->cr);
    cairo_move_to(impl_->cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(impl_->cr, points[i].x, points[i].y);
    cairo_close_path(impl_->cr);
}

// Painting uses up the path unless keepPath is set, which lets the same outline be filled and then
// stroked.
void Painter::Fill(const Paint& paint, bool keepPath) {
    cairo_pattern_t* pat = impl_->Use(paint);
    keepPath ? cairo_fill_preserve(impl_->cr) : cairo_fill(impl_->cr);
    if (pat) cairo_pattern_destroy(pat);
}

void Painter::Stroke(const Paint& paint, float lineWidth, bool keepPath) {
    cairo_pattern_t* pat = impl_->Use(paint);
    // The width is measured in the transform in force when stroking, so a scaled painter draws
    // thicker or thinner lines.
    cairo_set_line_width(impl_->cr, lineWidth);
    keepPath ? cairo_stroke_preserve(impl_->cr) : cairo_stroke(impl_->cr);
    if (pat) cairo_pattern_destroy(pat);
}

// Covers the whole clip region whatever the current path is; alpha multiplies the paint's own
// alpha.
void Painter::PaintAll(const Paint& paint, float alpha) {
    cairo_pattern_t* pat = impl_->Use(paint);
    cairo_paint_with_alpha(impl_->cr, alpha);
    if (pat) cairo_pattern_destroy(pat);
}

void Painter::Clear(Color c) {
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_reset_clip(cr);
    // The source operator replaces pixels, alpha included, so clearing to a transparent colour
    // really empties the canvas; blended over, it would change nothing. The save and restore
    // around it give the caller back its clip and operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Painter::Save() { cairo_save(impl_->cr); }
// Needs a matching Save: an unmatched restore puts the cairo context into an error state. The path
// is not part of what is saved.
void Painter::Restore() { cairo_restore(impl_->cr); }
// A new transform acts on points before the ones already set: after Translate(10, 0) and then
// Scale(2, 2), x = 3 lands at 16.
void Painter::Translate(float x, float y) { cairo_translate(impl_->cr, x, y); }
void Painter::Rotate(float radians) { cairo_rotate(impl_->cr, radians); }
void Painter::Scale(float sx, float sy) { cairo_scale(impl_->cr, sx, sy); }
void Painter::ResetTransform() { cairo_identity_matrix(impl_->cr); }
// Intersects the present clip with the path and uses the path up. The region can only shrink until
// ResetClip or Restore.
void Painter::Clip() { cairo_clip(impl_->cr); }
void Painter::ResetClip() { cairo_reset_clip(impl_->cr); }
void Painter::SetBlend(Blend blend) { cairo_set_operator(impl_->cr, ToOperator(blend)); }
// The rule decides the inside of self-crossing or nested outlines for Clip as well as for Fill.
void Painter::SetFillRule(FillRule rule) {
    cairo_set_fill_rule(impl_->cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}
void Painter::SetLineCap(LineCap cap) {
    cairo_set_line_cap(impl_->cr, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                                  : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                           : CAIRO_LINE_CAP_BUTT);
}
void Painter::SetLineJoin(LineJoin join) {
    cairo_set_line_join(impl_->cr, join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                   : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                             : CAIRO_LINE_JOIN_MITER);
}
void Painter::SetDash(std::vector<float> dashes, float offset) {
    std::vector<double> d(dashes.begin(), dashes.end());
    // Cairo takes doubles and copies them, so the local vector may go. An empty list turns dashing
    // off.
    cairo_set_dash(impl_->cr, d.data(), static_cast<int>(d.size()), offset);
}

// Lays the other canvas's finished pixels with their top left at x, y under this painter's
// transform, clip and blend; the other's own transform plays no part.
void Painter::DrawCanvas(const Painter& other, float x, float y, float alpha) {
    cairo_surface_flush(other.impl_->surface);
    cairo_set_source_surface(impl_->cr, other.impl_->surface, x, y);
    cairo_paint_with_alpha(impl_->cr, alpha);
}

void Painter::DrawBitmap(const Bitmap& bitmap, float x, float y, float w, float h, float alpha) {
    if (bitmap.width <= 0 || bitmap.height <= 0 || w <= 0 || h <= 0) return;
    cairo_surface_t* s = SurfaceFromBitmap(bitmap);
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // One unit now equals one bitmap pixel, so the rectangle below is given in bitmap pixels. A
    // bitmap 100 wide drawn at w = 50 gets a scale of 0.5.
    cairo_scale(cr, w / static_cast<float>(bitmap.width), h / static_cast<float>(bitmap.height));
    cairo_set_source_surface(cr, s, 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, bitmap.width, bitmap.height);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// Works on the whole canvas in pixels, ignoring clip and transform. For radius 8 the box reach is
// 4, a window of 9 pixels, run three times each way.
void Painter::Blur(float radius) {
    if (radius < 0.5f) return;
    cairo_surface_t* s = impl_->surface;
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    if (!data) return;
    int stride = cairo_image_surface_get_stride(s) / 4;  // in pixels
    int w = impl_->width, h = impl_->height;
    auto* px = reinterpret_cast<uint32_t*>(data);
    // Three box passes of this size approximate a Gaussian of sigma ~ radius / 2. Averaging
    // premultiplied channels keeps colour and alpha consistent.
    int box = std::max(1, static_cast<int>(std::lround(radius / 2.0f)));
    // Sized for the longer side, so one buffer serves rows and columns alike.
    std::vector<uint32_t> tmp(static_cast<size_t>(std::max(w, h)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) BoxLine(px + static_cast<ptrdiff_t>(y) * stride, w, 1, box, tmp.data());
        // A column is the same line blur with a step of one stride instead of one pixel.
        for (int x = 0; x < w; ++x) BoxLine(px + x, h, stride, box, tmp.data());
    }
    cairo_surface_mark_dirty(s);
}

Bitmap Painter::ToBitmap() const {
    cairo_surface_t* s = impl_->surface;
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    Bitmap bm;
    bm.width = impl_->width;
    bm.height = impl_->height;
    bm.rgba.resize(static_cast<size_t>(bm.width) * static_cast<size_t>(bm.height) * 4);
    // Without pixel data the result keeps its size and stays fully transparent, as resize zeroed
    // it.
    if (!data) return bm;
    uint8_t* out = bm.rgba.data();
    for (int y = 0; y < bm.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < bm.width; ++x, out += 4) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // Fully transparent pixels carry no colour to recover, and the division below would be
            // by zero.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            if (a == 255) {
                out[0] = static_cast<uint8_t>(p >> 16), out[1] = static_cast<uint8_t>(p >> 8);
                out[2] = static_cast<uint8_t>(p), out[3] = 255;
                continue;
            }
            // Undoes the premultiplying with rounding, capped at 255. Precision lost on the way in
            // stays lost: 200 at alpha 128 is stored as 100 and comes back as 199, and lower
            // alphas lose more.
            auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
            out[0] = un((p >> 16) & 0xFF);
            out[1] = un((p >> 8) & 0xFF);
            out[2] = un(p & 0xFF);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return bm;
}

Texture Painter::ToTexture() const {
    Bitmap bm = ToBitmap();
    return MakeTexture(bm.width, bm.height, std::move(bm.rgba));
}

// Returns false for an empty bitmap without logging; a failed write is logged with cairo's reason
// and also returns false.
bool SavePng(const Bitmap& bitmap, const std::string& path) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return false;
    cairo_surface_t* s = SurfaceFromBitmap(bitmap);
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) Debug::LogError("Cannot write " + path + ": " + cairo_status_to_string(st));
    return st == CAIRO_STATUS_SUCCESS;
}

}  // namespace spider
