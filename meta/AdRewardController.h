#pragma once
// The rewarded videos of a scene: each handler asks the ad service for a video whose
// completion grants its reward; the scene's ad buttons follow the ad service's ready and
// closed events.
#include <vector>

#include "meta/AdEvents.h"
#include "platform/ui.h"

namespace spider {

// A rewarded-ad button with the decorations shown while a video is, or is not, ready.
class AdButton : public Component {
public:
    Ref<GameObject> AdsLoadedObjects;
    Ref<GameObject> AdsDisabledObjects;
    Ref<Button> AdsButton;

    void OnButtonInteractableChanged(bool interactable);
};

class AdRewardController : public Component {
public:
    std::vector<Ref<AdButton>> RewardedAdButtons;

    void EnableButtons();
    void DisableButtons();

    void RewardedWatchEarn();
    void RewardedLevelBonus();
    void RewardedDaily();
    void RewardedResetStats();
    // The video side of the two power-up offers: a completed video closes the offer and
    // starts the mode exactly as gold does, for no gold.
    void SwapWatchAd();
    void OpenColumnAd();
    static void RewardedTaskChange();
    static void RewardedAddNewTask();

protected:
    void Start() override;
    void OnDisable() override;

private:
    AdEvents events_;
};

}  // namespace spider
