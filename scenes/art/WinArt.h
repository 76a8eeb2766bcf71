#pragma once
// Art of the win panel: the ribbon across its top.
#include "platform/sprite.h"

namespace spider::art {

// A red satin ribbon with folded tails and a gold rim, 900 x 180 px; drawn once on first use.
SpriteRef WinRibbon();

}  // namespace spider::art
