#pragma once
// Scene helper: puts its object at a point of the main camera's view (0..1 on each axis)
// plus an offset in world units, once the camera has been fitted.
#include "platform/camera.h"

namespace spider {

class ViewportAnchor : public Component {
public:
    Vec2 viewport{0, 0};
    Vec2 offset{0, 0};

protected:
    void Awake() override {
        Camera* cam = Camera::main();
        if (!cam) return;
        Rect view = cam->WorldBounds();
        Vec3 p = transform().position();
        transform().SetPosition({view.x + view.width * viewport.x + offset.x, view.y + view.height * viewport.y + offset.y, p.z});
    }
};

}  // namespace spider
