/*
 * Sets the background's scale once at start, from the screen size at that moment.
 */
#include "meta/BackgroundScaler.h"

#include "platform/device.h"

namespace spider {

float BackgroundScaler::ScaleFor(float width, float height) {
    const float r = width / height;
    // The larger ratio is divided by the smaller, so the factor is at least 1: a 1920 by 1080
    // screen gives 1.778 / 1.067, about 1.67.
    return r < _refRatio ? _refRatio / r : r / _refRatio;
}

void BackgroundScaler::Start() {
    _backgroundRect = gameObject().GetComponent<RectTransform>();
    const float f = ScaleFor(static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight()));
    transform().SetLocalScale({f, f, 1});
}

}  // namespace spider
