#pragma once
// The main menu's controller: starts a game of either mode.
#include "platform/object.h"

namespace spider {

class MainMenu : public Component {
public:
    // Spider: the record's mode 0, then the game scene.
    void StartGame();
    // Spiderette: the record's mode 1, then the game scene.
    void StartGameSpiderette();
    void PlayClick();

protected:
    // Prepares the table background for the menu.
    void Start() override;
};

}  // namespace spider
