#pragma once
// Small decorations of the menu and game screens: a button shown after a delay, an
// animation played over and over, and lights that turn.
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace spider {

// Shows `_button` two seconds after it first starts (a "no thanks" that must not be hit at once).
class ButtonActivator : public Component {
public:
    float _activationWait = 2;
    Ref<GameObject> _button;

protected:
    void Start() override { StartCoroutine(Activate()); }

private:
    Routine Activate();
};

// Plays `_anima`'s clip each time `_timer` seconds have gone by.
class ABGController : public Component {
public:
    Ref<Animation> _anima;
    float _timer = 0;
    float _counter = 0;

protected:
    void Update() override;
};

// Turns its object about the screen axis at `RotationSpeed` degrees a second.
class RotationEffect : public Component {
public:
    int32_t RotationSpeed = 0;
    bool isClockWise = false;

protected:
    void Update() override;
};

// Turns `_backLight` one degree a frame (sixty a second at the game's frame rate).
class BacklightRotater : public Component {
public:
    Ref<GameObject> _backLight;

protected:
    void Update() override;
};

}  // namespace spider
