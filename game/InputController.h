#pragma once
// The game scene's touch input and its gate.
#include "platform/object.h"

namespace spider {

class InputController : public Component {
public:
    // Off while dealing, completing a set, auto-completing, swapping and while the in-game
    // menu is open.
    bool canGetInput = false;
};

}  // namespace spider
