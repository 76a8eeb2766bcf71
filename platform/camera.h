#pragma once
// The orthographic camera of the world: its transform is the view centre, its size half
// the view height in world units.
#include "platform/object.h"

namespace spider {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;
    float orthographicSize = 5;
    Color backgroundColor = Color::FromRgb(0x0B3D24);

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    // While one lives, main() answers the camera found when it began, without walking
    // every object again: drawing asks once per renderer and moves no camera.
    class Fixed {
    public:
        Fixed();
        ~Fixed();
        Fixed(const Fixed&) = delete;
        Fixed& operator=(const Fixed&) = delete;

    private:
        Camera* previous_;
        bool previousSet_;
    };

    float aspect() const;
    // Screen points are pixels with the origin at the bottom left, as touches report them.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Pixels with the origin at the top left, as the renderer draws.
    Vec2 WorldToPixel(Vec2 world) const;
    // What WorldToPixel maps through, looked up once for many points (a quad's corners).
    struct PixelMapping {
        Vec3 centre;
        float pixelsPerUnit;
        int width, height;
        Vec2 operator()(Vec2 world) const;
    };
    PixelMapping ToPixels() const;
    float PixelsPerUnit() const;
    // Screen pixels per world unit for a camera of that size.
    static float PixelsPerUnitAt(float orthographicSize);
    // The visible world rectangle.
    Rect WorldBounds() const;
    void Describe(Dump& out) const override;

private:
    // The view centre, kept until a transform moves: every renderer asks for it each frame.
    mutable Vec3 centre_{};
    mutable uint64_t centreVersion_ = 0;
};

}  // namespace spider
