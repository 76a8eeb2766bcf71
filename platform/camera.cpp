/*
 * Picks the main camera and converts between world units and pixels. Cameras enlist in the engine
 * state while they live, so the usual lookup scans that list and walks the objects only when
 * several qualify. A Fixed guard stores one answer there, which main() then returns without
 * looking. The point conversions share one scale and put the view centre in the middle of the
 * screen.
 */
#include "platform/camera.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/dump.h"
#include "platform/engine_state.h"

namespace spider {

namespace {
detail::FixedMainCamera& FixedState() { return detail::State().fixedMainCamera; }
Camera* FindMain();
Camera* FindMainByWalk();
}  // namespace

// Saves the outer guard's answer before overwriting it, so nested guards must end in reverse
// order. Finding no camera is held as an answer too.
Camera::Fixed::Fixed() : previous_(FixedState().camera), previousSet_(FixedState().set) {
    Camera* found = FindMain();
    FixedState() = {true, found};
}

Camera::Fixed::~Fixed() { FixedState() = {previousSet_, previous_}; }

Camera::Camera() { detail::State().cameras.push_back(this); }

Camera::~Camera() {
    auto& cameras = detail::State().cameras;
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() { return FixedState().set ? FixedState().camera : FindMain(); }

namespace {
// The walk below in the order objects are drawn, answered from the few cameras alive
// unless more than one could be the answer.
Camera* FindMain() {
    const GameObject* only = nullptr;
    int candidates = 0;
    const Engine& engine = Engine::Get();
    for (Camera* c : detail::State().cameras) {
        const Scene* s = c->gameObject().scene();
        bool live = s && (s == engine.ActiveScene() || s == &engine.KeptScene());
        if (live && c->gameObject().activeInHierarchy()) {
            only = &c->gameObject();
            // Disabled cameras count as well: at worst they cause a walk, which checks enabled
            // itself.
            ++candidates;
        }
    }
    if (candidates > 1) return FindMainByWalk();
    Camera* c = only ? only->GetComponent<Camera>() : nullptr;
    return c && c->enabled() ? c : nullptr;
}

Camera* FindMainByWalk() {
    Camera *tagged = nullptr, *any = nullptr;
    Engine::Get().ForEachObject([&](GameObject& g, int) {
        if (tagged || !g.activeInHierarchy()) return;
        if (auto* c = g.GetComponent<Camera>(); c && c->enabled()) {
            // A tagged camera wins even when an untagged one came first, so the search goes on
            // until one is found.
            if (g.CompareTag("MainCamera")) tagged = c;
            if (!any) any = c;
        }
    });
    return tagged ? tagged : any;
}
}  // namespace

float Camera::aspect() const {
    return static_cast<float>(Device::ScreenWidth()) / static_cast<float>(std::max(1, Device::ScreenHeight()));
}

float Camera::PixelsPerUnit() const { return PixelsPerUnitAt(orthographicSize); }

// On a screen 1080 high, size 5 gives 1080 / 10 = 108 pixels per unit. The lower limit keeps a
// zero size from dividing by zero.
float Camera::PixelsPerUnitAt(float size) { return static_cast<float>(Device::ScreenHeight()) / (2.0f * std::max(1e-4f, size)); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {(world.x - c.x) * ppu + Device::ScreenWidth() / 2.0f, (world.y - c.y) * ppu + Device::ScreenHeight() / 2.0f,
            world.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {(screen.x - Device::ScreenWidth() / 2.0f) / ppu + c.x, (screen.y - Device::ScreenHeight() / 2.0f) / ppu + c.y,
            screen.z + c.z};
}

Vec2 Camera::WorldToPixel(Vec2 world) const { return ToPixels()(world); }

Camera::PixelMapping Camera::ToPixels() const {
    if (const uint64_t version = Transform::WorldVersion(); version != centreVersion_) {
        centre_ = transform().position();
        centreVersion_ = version;
    }
    // Only the centre is cached; the scale and screen size are read anew, so a zoom or resize
    // shows at once.
    return {centre_, PixelsPerUnit(), Device::ScreenWidth(), Device::ScreenHeight()};
}

// The same steps as WorldToScreenPoint, then flipped to count from the top.
Vec2 Camera::PixelMapping::operator()(Vec2 world) const {
    const float x = (world.x - centre.x) * pixelsPerUnit + width / 2.0f;
    const float y = (world.y - centre.y) * pixelsPerUnit + height / 2.0f;
    // At 1920 by 1080, size 5 and centre (0, 0), world (1, 2) gives x 1068 and y 756 from the
    // bottom, so 324 from the top.
    return {x, height - y};
}

Rect Camera::WorldBounds() const {
    Vec3 c = transform().position();
    float h = orthographicSize, w = h * aspect();
    // Starts at the smallest x and y: size 5 at aspect 1.5 spans 15 by 10 units.
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

void Camera::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("orthographicSize", static_cast<double>(orthographicSize));
}

}  // namespace spider
