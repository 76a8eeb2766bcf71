#pragma once
// A small vector painter for generated art: paths, solid and gradient fills, strokes,
// transforms, clipping, soft blur, and the result as an RGBA8 bitmap.
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace spider {

struct GradientStop {
    float offset = 0;  // 0..1 along the gradient
    Color color;
};

// What a fill or stroke paints with, in the canvas's user space at the time of use.
class Paint {
public:
    enum class Kind { Solid, Linear, Radial };
    Paint(Color c) : color_(c) {}  // NOLINT: a colour is a paint
    static Paint Solid(Color c) { return Paint(c); }
    static Paint Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
    // Between the circle (c0, r0) and the circle (c1, r1).
    static Paint Radial(Vec2 c0, float r0, Vec2 c1, float r1, std::vector<GradientStop> stops);
    static Paint Radial(Vec2 centre, float radius, std::vector<GradientStop> stops) {
        return Radial(centre, 0, centre, radius, std::move(stops));
    }

    Kind kind() const { return kind_; }
    Color color() const { return color_; }
    const std::vector<GradientStop>& stops() const { return stops_; }
    Vec2 p0() const { return p0_; }
    Vec2 p1() const { return p1_; }
    float r0() const { return r0_; }
    float r1() const { return r1_; }

private:
    Paint() = default;
    Kind kind_ = Kind::Solid;
    Color color_;
    std::vector<GradientStop> stops_;
    Vec2 p0_, p1_;
    float r0_ = 0, r1_ = 0;
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
enum class FillRule { Winding, EvenOdd };
// How new paint meets what is there: over it, adding light, or erasing it.
enum class Blend { Over, Add, Erase, Multiply, Screen };

// A painter over a canvas of width × height pixels, transparent when made. Coordinates are pixels with
// the origin at the top left, y down. Angles are in radians.
class Painter {
public:
    Painter(int width, int height);
    ~Painter();
    Painter(Painter&&) noexcept;
    Painter& operator=(Painter&&) noexcept;
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int width() const;
    int height() const;

    // Path building. Shapes start a sub-path of their own.
    void NewPath();
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
    void Arc(float cx, float cy, float radius, float angle0, float angle1);
    void ArcNegative(float cx, float cy, float radius, float angle0, float angle1);
    void ClosePath();
    void Rectangle(float x, float y, float w, float h);
    void RoundedRect(float x, float y, float w, float h, float radius);
    void Ellipse(float cx, float cy, float rx, float ry);
    void Circle(float cx, float cy, float r) { Ellipse(cx, cy, r, r); }
    // A closed polygon through the points.
    void Polygon(const std::vector<Vec2>& points);

    // Painting the current path; the path is cleared unless `keepPath`.
    void Fill(const Paint& paint, bool keepPath = false);
    void Stroke(const Paint& paint, float lineWidth, bool keepPath = false);
    // Paints the whole clip area.
    void PaintAll(const Paint& paint, float alpha = 1);
    // Makes every pixel `c` (ignores the clip and blend).
    void Clear(Color c = Color::clear());

    // State, kept by Save and given back by Restore: transform, clip, blend, line style.
    void Save();
    void Restore();
    void Translate(float x, float y);
    void Rotate(float radians);
    void Scale(float sx, float sy);
    void Scale(float s) { Scale(s, s); }
    void ResetTransform();
    // Narrows the clip to the current path (and clears the path).
    void Clip();
    void ResetClip();
    void SetBlend(Blend blend);
    void SetFillRule(FillRule rule);
    void SetLineCap(LineCap cap);
    void SetLineJoin(LineJoin join);
    void SetDash(std::vector<float> dashes, float offset = 0);

    // Another canvas drawn with its top-left corner at (x, y) in user space.
    void DrawCanvas(const Painter& other, float x, float y, float alpha = 1);
    // A bitmap drawn the same way, e.g. a finished sprite on a contact sheet.
    void DrawBitmap(const Bitmap& bitmap, float x, float y, float w, float h, float alpha = 1);
    // Softens the whole canvas, as for glows and shadows (a few box blurs ~ a Gaussian).
    void Blur(float radius);

    // The pixels as RGBA8, rows top first, not premultiplied.
    Bitmap ToBitmap() const;
    Texture ToTexture() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes a bitmap as a PNG file (for contact sheets and checks); false on failure.
bool SavePng(const Bitmap& bitmap, const std::string& path);

}  // namespace spider
