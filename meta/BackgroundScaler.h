#pragma once
// Grows a background by as much as the screen's shape departs from 16:15, either way, so an
// unusually wide or tall screen never shows its edge.
#include "platform/ui.h"

namespace spider {

class BackgroundScaler : public Component {
public:
    static constexpr float _refRatio = 1.0666667f;
    RectTransform* _backgroundRect = nullptr;

    static float ScaleFor(float width, float height);

protected:
    void Start() override;
};

}  // namespace spider
