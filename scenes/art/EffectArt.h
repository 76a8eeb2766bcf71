#pragma once
// Art of the celebration effects and the prize pieces: the spider that drops in when a set is
// completed, the multiplier spinner's dial and arrow, and the gold coin.
#include "platform/sprite.h"

namespace spider::art {

// A gold spider with a soft shadow, 256 px square; drawn once on first use.
SpriteRef SpiderDropSprite();

// The spinner's dial: a half disc, 600 x 330 px, its hub at (300, 300) from the top left, with
// the zones x2 | x3 | x5 | x3 | x2 as seen from the hub (x5 within 15 degrees of straight up,
// x3 the next 30 each side).
SpriteRef SpinnerDial();
constexpr float kDialHubX = 300, kDialHubY = 300, kDialRadius = 280;
// The arrow, pointing up, 48 x 250 px; it turns about (24, 226) from the top left.
SpriteRef SpinnerArrow();
// A gold coin, 96 px across.
SpriteRef GoldCoin();

}  // namespace spider::art
