#pragma once
// The game scene's screen layer: the table buttons along the bottom, the in-game menu and
// its new-game confirmation, the continue panel, the win panel's buttons, the plain
// settings and theme panels, the two power-up offers, and the table's dark layers; wired
// into the controllers found on the scene's registry object.
#include "platform/object.h"

namespace spider {

void BuildGameScreen(GameObject* refsObj);

}  // namespace spider
