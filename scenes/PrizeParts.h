#pragma once
// Pieces of the prize screens, for the scene builders: the multiplier spinner, the gold
// counter, and the coins that fly to it.
#include <functional>

#include "platform/math.h"
#include "platform/object.h"

namespace spider {

class GoldAnimator;
class GoldPanel;
class MiniGame;

// How far under the spinner's hub the shown multiplier (and the plate behind it) is centred.
inline constexpr float kMultiplierDrop = 84;
// The spinner with its dial, arrow and zone label, its hub at `pos` of `parent`'s centre.
MiniGame* AddSpinner(GameObject* parent, Vec2 pos);
// A gold counter (coin and amount) anchored at `anchor` of `parent`.
GoldPanel* AddGoldCounter(GameObject* parent, Vec2 anchor, Vec2 pos);
// One coin under the given parent.
std::function<GameObject*(Transform&)> CoinTemplate();
// The fly-in from `from` to the counter, with its coins made under `canvas`.
GoldAnimator* AddCoinFlyIn(GameObject* canvas, GameObject* from, GoldPanel* counter);

}  // namespace spider
