#pragma once
// The one facade over the ad-mediation SDK, kept for the whole run: starts the SDK once the
// player's privacy decision exists, keeps one request of each format in flight, shows an ad
// on request, runs the caller's callbacks when the SDK reports completion or dismissal, and
// tells rewarded-ad buttons when a video is ready and when one was closed.
//
// Each caller's callback runs at most once for the show it was given with: it is dropped once
// it has run, replaced by the next show of its format, and dropped by Init (each scene start).
// A callback that reaches into a scene should be made with Bound(), so an ad that ends after
// its scene was left does nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/Singletons.h"
#include "platform/ad_sdk.h"
#include "platform/event.h"

namespace spider {

class AdController : public SingletonMono<AdController> {
public:
    AdSdkConfiguration config;
    std::function<void()> RewardedWatched;
    std::function<void()> RewardedClosed;
    std::function<void()> InterWatched;
    // Raised when a rewarded video has become ready (and by Init when one is), and when one
    // has been dismissed.
    Event EnableButtons;
    Event DisableButtons;

    // The first call starts the SDK; each later one refreshes: drops a pending callback,
    // starts a new series of attempts if the SDK never came up, re-requests a missing ad, or
    // raises EnableButtons when a rewarded video is ready.
    void Init();
    // One start attempt; after a failed one the next follows 2 seconds later, six at most.
    void InitializeAds();
    // Shows a ready interstitial when a draw from 0 to 99 falls below the chance in percent
    // (0 never shows, 100 always does); otherwise the callback runs at once.
    void ShowInterstitial(int32_t adShowPossibility, std::function<void()> closedCallback);
    // Shows a rewarded video when one is ready; otherwise nothing happens and neither
    // callback ever runs for this call.
    void ShowRewarded(std::function<void()> completedCallback, std::function<void()> closedCallback);
    bool IsRewardedLoaded() const;

    // `fn`, run only while `target` lives.
    static std::function<void()> Bound(const Object* target, std::function<void()> fn);

    // The SDK's callbacks.
    void OnInterstitialReady(const std::string& networkName, double ecpm);
    void OnInterstitialFail(const std::string& errorMessage);
    void OnInterstitialShow() {}
    void OnInterstitialClick(const std::string&) {}
    void OnInterstitialDismiss();
    void OnInterstitialImpression(const AdRecord& ad);
    void OnVideoReady(const std::string& networkName, double ecpm);
    void OnVideoFail(const std::string& errorMessage);
    void OnVideoShow() {}
    void OnVideoClick(const std::string&) {}
    void OnVideoDismiss();
    void OnVideoComplete();
    void OnVideoImpression(const AdRecord& ad);

    void Describe(Dump& out) const override;

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void CheckInitialize();
    void RegisterCallbacks();
    void RequestInterstitial();
    void RequestRewarded();
    void ReportImpression(const char* format, const AdRecord& ad);

    bool _firstTime = true;
    bool _isInitialized = false;
    bool _requestWaitingInter = false;
    bool _requestWaitingRewarded = false;
    int32_t _initializeCount = 0;
};

}  // namespace spider
