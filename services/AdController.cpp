/*
 * Starts the mediation SDK and routes its reports to the callers' callbacks and the button events.
 * Init opens a series of start attempts; the one that succeeds requests both formats. A show puts
 * the caller's callbacks in their slots before calling the SDK, and the matching report takes them
 * out again. Each dismissal requests the next ad of its format, while a failed load only clears
 * its waiting flag and so leaves the retry to a later Init.
 */
#include "services/AdController.h"

#include <memory>
#include <utility>

#include "foundation/UltimateScript.h"
#include "platform/dump.h"
#include "platform/random.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

// The app's ids at the mediation service; there are none for iOS.
constexpr const char* kAppIdAndroid = "6b1f3c2e-94d7-4a5b-8e0c-2f7d9a41c3b8";
constexpr const char* kInterstitialIdAndroid = "a3e85d10-7c2b-4f69-b1d4-0e96c5f27a4d";
constexpr const char* kRewardedIdAndroid = "d92c4b7a-13e6-48f0-a5b9-6c0e8f1d2b73";
constexpr const char* kMediationPlatform = "ad_mediation";
constexpr int32_t kMaxAttemptIndex = 5;  // attempts counted 0 to 5: six in a series
constexpr double kRetrySeconds = 2.0;

// Takes the callback out before running it, so it runs once even if it asks for another show.
void RunOnce(std::function<void()>& slot) {
    if (auto fn = std::exchange(slot, nullptr)) fn();
}

}  // namespace

// A null target or an empty function yields an empty callback, which RunOnce skips. The lambda
// holds the target's life token and tests it when called, not when made.
std::function<void()> AdController::Bound(const Object* target, std::function<void()> fn) {
    if (!target || !fn) return nullptr;
    return [life = target->LifeToken(), fn = std::move(fn)] {
        if (!life.expired()) fn();
    };
}

void AdController::Init() {
    // The first call returns before the slots are cleared, so callbacks set earlier stay in place.
    if (_firstTime) {
        InitializeAds();
        _firstTime = false;
        return;
    }
    // A scene has started: whatever waited on an ad of the last scene no longer applies.
    InterWatched = nullptr;
    RewardedWatched = nullptr;
    RewardedClosed = nullptr;
    // Gives the new scene a full series of six attempts, even if the last series was used up.
    _initializeCount = 0;
    if (!_isInitialized) {
        CancelInvoke("CheckInitialize");  // the new series replaces one still running
        InitializeAds();
        return;
    }
    // The flag blocks a second load while one is unanswered, and the readiness test spares an ad
    // already loaded.
    if (!_requestWaitingInter && !AdSdk::IsReady(AdFormat::Interstitial)) RequestInterstitial();
    if (!_requestWaitingRewarded && !AdSdk::IsReady(AdFormat::Rewarded)) {
        RequestRewarded();
        return;
    }
    // The video may have become ready in an earlier scene, before the present listeners were
    // added, so the event is raised again.
    if (AdSdk::IsReady(AdFormat::Rewarded)) EnableButtons.Invoke();
}

void AdController::InitializeAds() {
    // The count is tested before it is raised: attempts run with 0 to 5, the sixth leaves it at 6,
    // and the check scheduled after that one stops here.
    if (_isInitialized || _initializeCount > kMaxAttemptIndex) return;
    ++_initializeCount;
    UltimateScript* root = UltimateScript::Inst();
    // Without a root object the choice counts as not personalised.
    const bool personalised = root && root->PlayerData().ShowPersonalizedAds;
    config = AdSdkConfiguration{kAppIdAndroid, kInterstitialIdAndroid, kRewardedIdAndroid, "", "", "",
                                personalised ? "1" : "0"};
    AdSdk::Start(config);
    // Handlers are set before the requests below, so the reports those requests cause find them.
    RegisterCallbacks();
    if (AdSdk::IsInitialized()) {
        _initializeCount = 0;
        _isInitialized = true;
        RequestInterstitial();
        RequestRewarded();
    } else {
        Invoke("CheckInitialize", kRetrySeconds, [this] { CheckInitialize(); });
    }
}

void AdController::CheckInitialize() {
    if (!_isInitialized) InitializeAds();
}

void AdController::RegisterCallbacks() {
    // Each handler reaches the controller through the Ref, so a report that comes after the
    // controller is gone is ignored. The generic lambda passes on whatever arguments that report
    // carries.
    const Ref<AdController> self(this);
    auto on = [self](auto handler) {
        return [self, handler](auto&&... args) {
            if (AdController* c = self.get()) (c->*handler)(args...);
        };
    };
    AdSdk::SetInterstitialReadyCallback(on(&AdController::OnInterstitialReady));
    AdSdk::SetInterstitialFailCallback(on(&AdController::OnInterstitialFail));
    AdSdk::SetInterstitialShowCallback(on(&AdController::OnInterstitialShow));
    AdSdk::SetInterstitialClickCallback(on(&AdController::OnInterstitialClick));
    AdSdk::SetInterstitialDismissCallback(on(&AdController::OnInterstitialDismiss));
    AdSdk::SetInterstitialImpressionCallback(on(&AdController::OnInterstitialImpression));
    AdSdk::SetRewardedReadyCallback(on(&AdController::OnVideoReady));
    AdSdk::SetRewardedFailCallback(on(&AdController::OnVideoFail));
    AdSdk::SetRewardedShowCallback(on(&AdController::OnVideoShow));
    AdSdk::SetRewardedClickCallback(on(&AdController::OnVideoClick));
    AdSdk::SetRewardedDismissCallback(on(&AdController::OnVideoDismiss));
    AdSdk::SetRewardedCompleteCallback(on(&AdController::OnVideoComplete));
    AdSdk::SetRewardedImpressionCallback(on(&AdController::OnVideoImpression));
}

void AdController::RequestInterstitial() {
    // Set before the load: if the SDK reported back from inside Load, setting it afterwards would
    // undo the handler's reset and block later requests from Init.
    _requestWaitingInter = true;
    AdSdk::Load(AdFormat::Interstitial);
}

void AdController::RequestRewarded() {
    _requestWaitingRewarded = true;
    AdSdk::Load(AdFormat::Rewarded);
}

void AdController::ShowInterstitial(int32_t adShowPossibility, std::function<void()> closedCallback) {
    // Stored first, so a shown ad and a skipped one both finish through RunOnce. With a chance of
    // 30, draws 0 to 29 show the ad and 30 to 99 run the callback at once.
    InterWatched = std::move(closedCallback);
    if (AdSdk::IsReady(AdFormat::Interstitial) && Random::Range(0, 100) < adShowPossibility) {
        AdSdk::Show(AdFormat::Interstitial);
        return;
    }
    RunOnce(InterWatched);
}

void AdController::ShowRewarded(std::function<void()> completedCallback, std::function<void()> closedCallback) {
    // Leaving before the slots are written keeps the callbacks of an earlier show intact.
    if (!AdSdk::IsReady(AdFormat::Rewarded)) return;
    RewardedWatched = std::move(completedCallback);
    RewardedClosed = std::move(closedCallback);
    AdSdk::Show(AdFormat::Rewarded);
}

bool AdController::IsRewardedLoaded() const { return _isInitialized && AdSdk::IsReady(AdFormat::Rewarded); }

void AdController::OnInterstitialReady(const std::string&, double) { _requestWaitingInter = false; }

void AdController::OnInterstitialFail(const std::string&) { _requestWaitingInter = false; }

void AdController::OnInterstitialDismiss() {
    // The replacement is requested before the callback runs, so loading is already under way if
    // the callback does lengthy work.
    RequestInterstitial();
    RunOnce(InterWatched);
}

void AdController::OnInterstitialImpression(const AdRecord& ad) { ReportImpression("Interstitial", ad); }

void AdController::OnVideoReady(const std::string&, double) {
    _requestWaitingRewarded = false;
    EnableButtons.Invoke();
}

void AdController::OnVideoFail(const std::string&) { _requestWaitingRewarded = false; }

void AdController::OnVideoDismiss() {
    // Buttons are disabled before the new request, so a ready report from that request enables
    // them last. RewardedWatched stays in its slot for a completion report that is still to come.
    DisableButtons.Invoke();
    RunOnce(RewardedClosed);
    RequestRewarded();
}

// The reward: only on the SDK's completion report, whether it comes before or after the
// dismissal, and once.
void AdController::OnVideoComplete() { RunOnce(RewardedWatched); }

void AdController::OnVideoImpression(const AdRecord& ad) { ReportImpression("Rewarded", ad); }

void AdController::ReportImpression(const char* format, const AdRecord& ad) {
    if (FirebaseController* f = FirebaseController::Instance())
        f->SendAdImpressionEvent(5, kMediationPlatform, format, ad.networkName, "", ad.currency, ad.revenue);
}

void AdController::OnApplicationPause(bool paused) {
    // Pause changes before the SDK is up are not passed on. Afterwards the calls mirror Android's
    // lifecycle order: pause then stop, start then resume.
    if (!AdSdk::IsInitialized()) return;
    if (paused) {
        AdSdk::OnPause();
        AdSdk::OnStop();
    } else {
        AdSdk::OnStart();
        AdSdk::OnResume();
    }
}

void AdController::OnApplicationQuit() { AdSdk::OnDestroy(); }

void AdController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("initialized", _isInitialized);
    out.Set("initializeCount", _initializeCount);
    out.Set("requestWaitingInter", _requestWaitingInter);
    out.Set("requestWaitingRewarded", _requestWaitingRewarded);
    out.Set("rewardedLoaded", IsRewardedLoaded());
}

}  // namespace spider
