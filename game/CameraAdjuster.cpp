#include "game/CameraAdjuster.h"

#include <algorithm>
#include <cmath>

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
    const SafeRect safe = Device::GetSafeArea();
    fittedGeneration_ = Device::ScreenGeneration();
    hasNotch = safe.width != w;
    const bool spiderette = UltimateScript::Inst() && UltimateScript::Inst()->PlayerData().savedGameMode == 1;
    if (spiderette) _cameraSize = Constants::SPIDERETTE_DEFAULT_ORTHO_SIZE;
    // The table is fitted to the safe area, not the whole screen: a notch or a rounded corner
    // never hides a column, the stock or the completed pile. Without insets the two are one.
    const Fit fit = FitFor(_cameraSize, safe.width, safe.height, hasNotch, spiderette);
    CameraSizeAdjusted = fit.cameraSize;
    // The cameras still see the whole screen, and are moved so that the safe area's centre is
    // where the table is laid out around.
    const float screenSize = CameraSizeAdjusted * h / safe.height;
    const float unitsPerPixel = 2 * screenSize / h;
    const Vec2 shift{(safe.x + safe.width / 2 - w / 2) * unitsPerPixel, (safe.y + safe.height / 2 - h / 2) * unitsPerPixel};
    // The background covers the insets too.
    const float cover = std::max({1.0f, (w / 2 + std::abs(shift.x) / unitsPerPixel) / (safe.width / 2),
                                  (h / 2 + std::abs(shift.y) / unitsPerPixel) / (safe.height / 2)});
    if (auto* holder = ThemeHolder::Inst()) holder->SetScale(fit.backgroundScale * cover);
    if (cameraBases_.size() != GameCameras.size()) {
        cameraBases_.clear();
        for (auto& cam : GameCameras) cameraBases_.push_back(cam ? cam->transform().position() : Vec3{});
    }
    for (size_t i = 0; i < GameCameras.size(); ++i) {
        Camera* cam = GameCameras[i].get();
        if (!cam) continue;
        cam->orthographicSize = screenSize;
        const Vec3 base = cameraBases_[i];
        cam->transform().SetPosition({base.x - shift.x, base.y - shift.y, base.z});
    }
    if (GameCameras.empty() || !GameCameras.front()) return;
    // The corners the table's pieces are placed against are the safe area's.
    const Vec3 base = cameraBases_.front();
    _topRightPoint = {base.x + CameraSizeAdjusted * safe.width / safe.height, base.y + CameraSizeAdjusted, 0};
    _bottomRightPoint = {_topRightPoint.x, base.y - CameraSizeAdjusted, 0};
    const float R = _topRightPoint.x, T = _topRightPoint.y, B = _bottomRightPoint.y;
    if (objectBases_.size() != ObjectsToMove.size()) {
        objectBases_.clear();
        for (auto& obj : ObjectsToMove) objectBases_.push_back(obj ? obj->transform().position() : Vec3{});
    }
    auto place = [&](size_t i, std::optional<float> x, float y) {
        if (i >= ObjectsToMove.size() || !ObjectsToMove[i]) return;
        Transform& t = ObjectsToMove[i]->transform();
        // A piece that keeps its x keeps the scene's, also when a later fit moved it.
        t.SetPosition({x.value_or(objectBases_[i].x), y, t.position().z});
    };
    if (hasNotch) {
        place(0, spiderette ? -0.5f * R - 1.2f : -0.75f * R, T);
        place(1, 0.82f * R, B + Constants::DIST_CORNER_Y);
        place(2, 0.8f * R, T);
    } else {
        place(0, spiderette ? std::optional<float>(-0.5f * R - Constants::SPIDERETTE_MULTIPLIER) : std::nullopt, T);
        place(1, R - Constants::DIST_CORNER_X, B + Constants::DIST_CORNER_Y);
        place(2, R - Constants::DIST_CORNER_X, T);
    }
}

void CameraAdjuster::Update() {
    // A phone turned or a window resized: the table is fitted to the new safe area.
    if (Device::ScreenGeneration() != fittedGeneration_) AdjustCameraSize();
}

void CameraAdjuster::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("CameraSizeAdjusted", static_cast<double>(CameraSizeAdjusted));
    out.Set("hasNotch", hasNotch);
}

}  // namespace spider
