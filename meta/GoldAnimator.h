#pragma once
// The coin fly-in: coins that fly one after another from a start point to the gold counter,
// each raising the counter by one when it lands.
#include <functional>

#include "platform/object.h"

namespace spider {

class GoldAnimator : public Component {
public:
    // Makes one coin under the given parent.
    std::function<GameObject*(Transform& parent)> _gold;
    Ref<GameObject> _lastGoldPosition;     // where the coins land
    Ref<GameObject> _initialGoldPosition;  // where they appear
    Ref<GameObject> _parentCanvas;

    // Coin i leaves after i x goldDelayTime seconds and lands goldReachTime later; the gold
    // sound plays once, coins or none.
    void GoldMover(int coinCount, float goldReachTime, float goldDelayTime);
};

}  // namespace spider
