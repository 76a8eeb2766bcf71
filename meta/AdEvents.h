#pragma once
// A component's place in the ad service's ready and closed events: joined once, left once.
#include <functional>

#include "services/AdController.h"

namespace spider {

class AdEvents {
public:
    // Joins both events and brings the caller up to date at once when `now` is set.
    void Join(std::function<void()> onReady, std::function<void()> onClosed, bool now = false) {
        auto* ads = AdController::Inst();
        if (ads) {
            enableId_ = ads->EnableButtons.AddListener(onReady);
            disableId_ = ads->DisableButtons.AddListener(onClosed);
        }
        if (now) ads && ads->IsRewardedLoaded() ? onReady() : onClosed();
    }
    void Leave() {
        if (auto* ads = AdController::Inst()) {
            ads->EnableButtons.RemoveListener(enableId_);
            ads->DisableButtons.RemoveListener(disableId_);
        }
        enableId_ = disableId_ = 0;
    }

private:
    ListenerId enableId_ = 0, disableId_ = 0;
};

}  // namespace spider
