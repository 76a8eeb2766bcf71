#pragma once
// The one facade over the ad-mediation SDK, kept for the whole run. Until the SDK is wired
// in it behaves as an ad service that never started: no ad is ever ready, so an
// interstitial request runs its close callback at once and a rewarded video is not shown.
#include <cstdint>
#include <functional>

#include "foundation/Singletons.h"
#include "platform/event.h"

namespace spider {

class AdController : public SingletonMono<AdController> {
public:
    // Raised when a rewarded video has become ready, and when one has been dismissed.
    Event EnableButtons;
    Event DisableButtons;

    void Init() {}
    // Shows an interstitial with the given chance in percent; with none shown the callback
    // runs at once.
    void ShowInterstitial(int32_t adShowPossibility, std::function<void()> closedCallback);
    // Shows a rewarded video when one is ready; otherwise nothing happens.
    void ShowRewarded(std::function<void()> completedCallback, std::function<void()> closedCallback);
    bool IsRewardedLoaded() const { return false; }
};

}  // namespace spider
