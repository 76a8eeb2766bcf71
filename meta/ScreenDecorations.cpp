/*
 * Runs small timed effects. The delay, the replay timer and RotationEffect go by elapsed time,
 * while BacklightRotater turns a fixed step per frame.
 */
#include "meta/ScreenDecorations.h"

#include <cmath>

#include "platform/time.h"

namespace spider {

Routine ButtonActivator::Activate() {
    co_await Wait(_activationWait);
    if (auto* b = _button.get()) b->SetActive(true);
}

void ABGController::Update() {
    _counter += Time::deltaTime();
    if (_counter >= _timer) {
        if (auto* a = _anima.get()) a->Play();
        // Time past the limit is dropped, so a period lasts until the first frame at or after
        // _timer.
        _counter = 0;
    }
}

namespace {
void TurnAboutScreenAxis(Transform& t, float degrees) {
    Vec3 e = t.localEulerAngles();
    e.z += degrees;
    // Kept within a turn, so a long session never loses precision.
    if (e.z >= 360 || e.z <= -360) e.z = std::fmod(e.z, 360.0f);
    t.SetLocalEulerAngles(e);
}
}  // namespace

void RotationEffect::Update() {
    // A negative angle turns clockwise, hence the sign below.
    const float step = static_cast<float>(RotationSpeed) * Time::deltaTime();
    TurnAboutScreenAxis(transform(), isClockWise ? -step : step);
}

void BacklightRotater::Update() {
    if (auto* light = _backLight.get()) TurnAboutScreenAxis(light->transform(), 1);
}

}  // namespace spider
