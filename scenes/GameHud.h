#pragma once
// The game scene's HUD canvas: a slim top bar with score, moves and clock, the feedback
// line over the table buttons, and the score pop-ups; wired into the HUD and game controllers found on
// the scene's registry object.
#include "platform/object.h"

namespace spider {

// Height of the top bar on the 1920x1080 reference canvas; the table hangs below it.
inline constexpr float kGameHudTopBarHeight = 48;
// The row of table buttons along the bottom: its height and its distance from the bottom.
inline constexpr float kButtonRowHeight = 104;
inline constexpr float kButtonRowBottom = 22;
// The feedback line just over that row: its bottom edge and its height.
inline constexpr float kInfoLineBottom = kButtonRowBottom + kButtonRowHeight + 12;
inline constexpr float kInfoLineHeight = 56;

void BuildGameHud(GameObject* refsObj);

}  // namespace spider
