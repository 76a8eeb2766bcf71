#pragma once
// The hint search and display of the game scene.
#include "platform/object.h"

namespace spider {

class Card;

class HintController : public Component {
public:
    void InstantiateGhostCards() {}
    void SearchForHint() {}
    void CloneCardsToGhostCards(Card*, int) {}
    void MoveGhostHintCards() {}
    void StopHintAnimation() {}
};

}  // namespace spider
