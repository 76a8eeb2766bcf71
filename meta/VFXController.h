#pragma once
// The scene's celebration effects: confetti for a prize panel, confetti rain for the win
// panel, the spider for a completed set. One per scene: a second one in the same scene removes
// itself, and the next scene's takes over once the last scene is gone.
#include "platform/object.h"

namespace spider {

class UIParticles;

class VFXController : public Component {
public:
    static VFXController* Inst() { return _instance.get(); }

    Ref<UIParticles> _confetti;
    Ref<UIParticles> _confettiRain;
    Ref<GameObject> _spiderComplete;  // hides itself when done

    void PlayConfetti();
    void PlayRain();
    // While the spider is still showing, nothing new happens.
    void PlaySpiderComplete();

protected:
    void Awake() override;

private:
    static inline Ref<VFXController> _instance;
};

// The completed-set spider: drops on its thread from above the screen, dangles, climbs back
// up and hides itself.
class SpiderDrop : public Component {
public:
    float dropDistance = 520;  // canvas units below its resting place above the screen
    float dropSeconds = 0.7f;
    float dangleSeconds = 0.9f;
    float climbSeconds = 0.55f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Drop();
    Vec2 home_{};
    bool homeKnown_ = false;
};

}  // namespace spider
