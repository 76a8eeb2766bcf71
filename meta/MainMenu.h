#pragma once
// The main menu's controller: prepares the background, shows the suit count on the play
// buttons, starts a game of either mode, runs the rate-us panel and opens the task panel.
#include <array>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/object.h"

namespace spider {

class MainMenu : public Component {
public:
    Ref<GameObject> _rateUsPanel;
    // Entry i stands for suit count i + 1: its icon on each play button.
    std::array<std::vector<Ref<GameObject>>, 4> _playButtonImages;

    void ChangePlayButtonSprite();
    void ChangeSuits(int suit);
    // Spider: the record's mode 0, then the game scene.
    void StartGame();
    // Spiderette: the record's mode 1, then the game scene.
    void StartGameSpiderette();
    void RateUs();
    void RateNowButton();
    void RateLaterButton();
    void PlayClick();
    void OpenTaskPanel();

protected:
    // Prepares the table background for the menu, begins the menu's flow, shows the icons.
    void Start() override;
    // The play buttons follow the settings panel's suit changes while the menu is enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerId suitListener_{};
};

}  // namespace spider
