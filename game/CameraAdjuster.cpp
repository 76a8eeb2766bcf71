/*
 * Fits the scene to the shape of the screen. AdjustCameraSize works out a camera size and
 * background scale with FitFor, applies them to the theme holder and the cameras, then moves up to
 * three objects to the edges of the first camera's view. A notch and the saved game mode change
 * both the scale and the positions.
 */
#include "game/CameraAdjuster.h"

#include "foundation/Constants.h"
#include "foundation/UltimateScript.h"
#include "game/ThemeHolder.h"
#include "platform/device.h"
#include "platform/dump.h"

namespace spider {

CameraAdjuster::Fit CameraAdjuster::FitFor(float cameraSize, float width, float height, bool notch, bool spiderette) {
    float g = 1.08f, k = 1.0f;
    if (spiderette) g = 1.0f, k = 0.8695652f;
    Fit fit;
    // 1.7777778 is 16:9, so narrower screens get a larger view: size 5 at 1024 x 768 without a
    // notch gives 5 * 1.7777778 / 1.3333 = 6.67. The background then grows along, to 1.08 * 6.67 /
    // 5 = 1.44. When the size does not grow, a fixed scale is used.
    fit.cameraSize = cameraSize * 1.7777778f * (notch ? Constants::NOTCH_MULTIPLIER : 1.0f) / (width / height);
    fit.backgroundScale = fit.cameraSize > cameraSize
                              ? g * fit.cameraSize / cameraSize
                              : k * (notch ? Constants::NOTCH_BG_SCALE : Constants::DEFAULT_BG_SCALE);
    return fit;
}

void CameraAdjuster::AdjustCameraSize() {
    const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
    // A safe area whose width differs from the screen's counts as a notch.
    hasNotch = Device::GetSafeArea().width != w;
    const bool spiderette = UltimateScript::Inst() && UltimateScript::Inst()->PlayerData().savedGameMode == 1;
    if (spiderette) _cameraSize = Constants::SPIDERETTE_DEFAULT_ORTHO_SIZE;
    const Fit fit = FitFor(_cameraSize, w, h, hasNotch, spiderette);
    CameraSizeAdjusted = fit.cameraSize;
    if (auto* holder = ThemeHolder::Inst()) holder->SetScale(fit.backgroundScale);
    for (auto& cam : GameCameras)
        if (cam) cam->orthographicSize = CameraSizeAdjusted;
    if (GameCameras.empty() || !GameCameras.front()) return;
    Camera& first = *GameCameras.front();
    // Read after the cameras were resized, so the corners belong to the new view.
    Rect view = first.WorldBounds();
    _topRightPoint = {view.x + view.width, view.y + view.height, 0};
    _bottomRightPoint = {view.x + view.width, view.y, 0};
    const float R = _topRightPoint.x, T = _topRightPoint.y, B = _bottomRightPoint.y;
    // An empty x keeps the object's present x, and z is kept too; absent objects are skipped.
    auto place = [&](size_t i, std::optional<float> x, float y) {
        if (i >= ObjectsToMove.size() || !ObjectsToMove[i]) return;
        Transform& t = ObjectsToMove[i]->transform();
        Vec3 p = t.position();
        t.SetPosition({x.value_or(p.x), y, p.z});
    };
    if (hasNotch) {
        // With a notch, x is mostly a fraction of the right edge: for R = 10, object 1 goes to 8.2
        // and object 2 to 8. Without one, both stand a fixed distance from that edge.
        place(0, spiderette ? -0.5f * R - 1.2f : -0.75f * R, T);
        place(1, 0.82f * R, B + Constants::DIST_CORNER_Y);
        place(2, 0.8f * R, T);
    } else {
        place(0, spiderette ? std::optional<float>(-0.5f * R - Constants::SPIDERETTE_MULTIPLIER) : std::nullopt, T);
        place(1, R - Constants::DIST_CORNER_X, B + Constants::DIST_CORNER_Y);
        place(2, R - Constants::DIST_CORNER_X, T);
    }
}

void CameraAdjuster::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("CameraSizeAdjusted", static_cast<double>(CameraSizeAdjusted));
    out.Set("hasNotch", hasNotch);
}

}  // namespace spider
