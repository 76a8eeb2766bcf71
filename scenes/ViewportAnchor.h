#pragma once
// Scene helper: puts its object at a point of the main camera's view of the safe area (0..1
// on each axis) plus an offset in world units, once the camera has been fitted, and again
// whenever the screen changes.
#include "platform/camera.h"
#include "platform/device.h"

namespace spider {

class ViewportAnchor : public Component {
public:
    Vec2 viewport{0, 0};
    Vec2 offset{0, 0};

protected:
    void Awake() override { Place(); }
    void LateUpdate() override {
        if (Device::ScreenGeneration() != placedGeneration_) Place();
    }

private:
    void Place() {
        Camera* cam = Camera::main();
        if (!cam) return;
        placedGeneration_ = Device::ScreenGeneration();
        const Rect view = cam->WorldBounds();
        const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
        const SafeRect s = Device::GetSafeArea();
        const Rect safe{view.x + view.width * s.x / w, view.y + view.height * s.y / h, view.width * s.width / w,
                        view.height * s.height / h};
        Vec3 p = transform().position();
        transform().SetPosition({safe.x + safe.width * viewport.x + offset.x, safe.y + safe.height * viewport.y + offset.y, p.z});
    }
    uint64_t placedGeneration_ = 0;
};

}  // namespace spider
