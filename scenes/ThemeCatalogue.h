#pragma once
// The game's theme catalogue, built from the generated art on first use.
#include "game/ThemePack.h"

namespace spider {

// Backgrounds (pictures first, the animated one last), card backs and card designs; every
// entry's Id is its position in its list.
const ThemePack& DefaultThemePack();

// Builds a fresh catalogue (what DefaultThemePack keeps), for tests and timing.
ThemePack BuildThemePack();

}  // namespace spider
