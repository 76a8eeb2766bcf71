#pragma once
// Fits the game scene's cameras to the screen: fixed visible width, height by the screen's
// shape, a tenth wider with a notch; scales the background and places three objects at the
// screen's corners.
#include <vector>

#include "platform/camera.h"

namespace spider {

class CameraAdjuster : public Component {
public:
    // What fitting sets for a screen: the cameras' size and the background's scale.
    struct Fit {
        float cameraSize = 0;
        float backgroundScale = 1;
    };
    // `cameraSize` is the size at the screen's designed 16:9 shape.
    static Fit FitFor(float cameraSize, float width, float height, bool notch, bool spiderette);

    std::vector<Ref<Camera>> GameCameras;
    std::vector<Ref<GameObject>> ObjectsToMove;
    float _cameraSize = 5.75f;
    float CameraSizeAdjusted = 0;
    Vec3 _topRightPoint;
    Vec3 _bottomRightPoint;
    bool hasNotch = true;

    void AdjustCameraSize();
    void Describe(Dump& out) const override;

protected:
    void Awake() override { AdjustCameraSize(); }
};

}  // namespace spider
