#pragma once
// Fits the game scene's cameras to the screen's safe area: fixed visible width, height by its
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
    void Update() override;

private:
    std::vector<Vec3> cameraBases_;  // each camera's place before any fit
    std::vector<Vec3> objectBases_;  // and each placed piece's
    uint64_t fittedGeneration_ = 0;
};

}  // namespace spider
