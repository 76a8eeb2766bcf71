#pragma once
// The in-game HUD: the running score and the game clock.
#include "platform/object.h"

namespace spider {

class UIElementController : public Component {
public:
    float GameTime = 0;
    int32_t InGameScore = 0;

    // Adds a signed amount (the score never falls below 0) and copies it into the record.
    void UpdateScore(int32_t updateAmount);
    void SaveTime();
    void SaveScore();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace spider
