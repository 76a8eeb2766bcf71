#pragma once
// The start-up scene's switch: one second after start, into the game when one is in
// progress, else to the main menu.
#include "platform/object.h"

namespace spider {

class SplashScreen : public Component {
public:
    void LoadGameScene();

protected:
    void Start() override;
};

}  // namespace spider
