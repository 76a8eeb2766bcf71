#pragma once
// Art of the celebration effects: the spider that drops in when a set is completed.
#include "platform/sprite.h"

namespace spider::art {

// A gold spider with a soft shadow, 256 px square; drawn once on first use.
SpriteRef SpiderDropSprite();

}  // namespace spider::art
