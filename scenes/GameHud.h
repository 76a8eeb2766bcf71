#pragma once
// The game scene's HUD canvas: a slim top bar with score, moves and clock, the feedback
// line under it, and the score pop-ups; wired into the HUD and game controllers found on
// the scene's registry object.
#include "platform/object.h"

namespace spider {

// Height of the top bar on the 1920x1080 reference canvas; the table hangs below it.
inline constexpr float kGameHudTopBarHeight = 48;

void BuildGameHud(GameObject* refsObj);

}  // namespace spider
