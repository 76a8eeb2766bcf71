#pragma once
// The ad-mediation SDK: interstitials and rewarded videos.
//
// This build carries a simulated network in place of the vendor library; nothing above this
// header can tell. Its behaviour comes from the "ads" section of services.json (read at each
// call, so the test script's `service ads KEY VALUE` takes effect at the next one):
//   start                 "ok" (default) or "never": whether a start brings the SDK up
//   start_after_attempts  start calls that fail before one succeeds (0)
//   load_seconds          game seconds from a load to its ready or fail callback (0.5)
//   interstitial          "ready" (default), "none" (no fill) or "fail" (the load fails)
//   rewarded              "complete" (watched to the end, default), "skip" (closed early) or
//                         "fail" (the load fails)
//   show_seconds          how long a shown ad covers the screen (2)
// A shown ad covers the whole screen with an overlay that takes every touch and closes itself
// after show_seconds: the show and impression callbacks come first, then, for a rewarded video
// watched to the end, the completion, then exactly one dismissal.
//
// Callbacks reach the game on the main loop, never inside the call that caused them. Every
// call (queries aside) and every callback is one JSON line in logs/ads.jsonl with "time" (game
// seconds), "kind" ("call" or "callback"), "name", and "format" and "consent" where they apply.
// Once called, the SDK shows its state in the scene dump as the kept object "AdSdk".
#include <functional>
#include <string>
#include <string_view>

namespace spider {

enum class AdFormat { Interstitial, Rewarded };
std::string_view AdFormatName(AdFormat format);  // "interstitial", "rewarded"

struct AdSdkConfiguration {
    std::string appIdAndroid;
    std::string interstitialIdAndroid;
    std::string rewardedIdAndroid;
    std::string appIdiOS;
    std::string interstitialIdiOS;
    std::string rewardedIdiOS;
    std::string userConsent;  // "1" personalised ads allowed, "0" not
};

// What the SDK tells of a shown ad.
struct AdRecord {
    std::string networkName;
    double revenue = 0;
    std::string currency;
    std::string zoneId;
    std::string adSpaceId;
};

class AdSdk {
public:
    using ReadyCallback = std::function<void(const std::string& networkName, double ecpm)>;
    using FailCallback = std::function<void(const std::string& errorMessage)>;
    using ClickCallback = std::function<void(const std::string& networkName)>;
    using PlainCallback = std::function<void()>;
    using ImpressionCallback = std::function<void(const AdRecord& ad)>;

    static void Start(const AdSdkConfiguration& configuration);
    static bool IsInitialized();

    // One setter per callback; each replaces the earlier registration.
    static void SetInterstitialReadyCallback(ReadyCallback callback);
    static void SetInterstitialFailCallback(FailCallback callback);
    static void SetInterstitialShowCallback(PlainCallback callback);
    static void SetInterstitialClickCallback(ClickCallback callback);
    static void SetInterstitialDismissCallback(PlainCallback callback);
    static void SetInterstitialImpressionCallback(ImpressionCallback callback);
    static void SetRewardedReadyCallback(ReadyCallback callback);
    static void SetRewardedFailCallback(FailCallback callback);
    static void SetRewardedShowCallback(PlainCallback callback);
    static void SetRewardedClickCallback(ClickCallback callback);
    static void SetRewardedDismissCallback(PlainCallback callback);
    static void SetRewardedCompleteCallback(PlainCallback callback);
    static void SetRewardedImpressionCallback(ImpressionCallback callback);

    // A load while one is under way, or while an ad of the format is ready, is ignored.
    static void Load(AdFormat format);
    // Whether a show would play an ad now.
    static bool IsReady(AdFormat format);
    // Shows the ready ad of the format; without one (or while another ad shows) nothing happens.
    static void Show(AdFormat format);

    // The app's notices.
    static void OnPause();
    static void OnStop();
    static void OnStart();
    static void OnResume();
    static void OnDestroy();

    static std::string LogPath();
};

}  // namespace spider
