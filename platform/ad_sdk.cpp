/*
 * Simulates an ad SDK with test ads, steered by the "ads" section of the service settings and
 * recorded in the service log. Each format has its own phase, going from idle through loading and
 * ready to showing, and back to idle when the ad closes or a load fails. Start must succeed before
 * a load can fill, and Show needs a ready ad. Results come back through registered callbacks,
 * raised from timers on a later frame and not inside the call that caused them. The state shared
 * by all of this lives in the engine state, reached through S().
 */
#include "platform/ad_sdk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/dump.h"
#include "platform/input.h"
#include "platform/engine_state.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/service_log.h"
#include "platform/service_settings.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace spider {
namespace {

constexpr std::string_view kSection = "ads";
constexpr double kDefaultLoadSeconds = 0.5;
constexpr double kDefaultShowSeconds = 2;
constexpr int kOverlaySortingOrder = 30000;  // above every canvas of the game
constexpr const char* kNetwork = "Test network";
constexpr double kEcpm = 12.5;
// One impression's share of the eCPM, which is a rate per thousand: 12.5 / 1000 = 0.0125.
constexpr double kRevenue = 0.0125;

using Phase = detail::AdSdkState::Phase;

std::string_view PhaseName(Phase p) {
    switch (p) {
        case Phase::Idle: return "idle";
        case Phase::Loading: return "loading";
        case Phase::Ready: return "ready";
        case Phase::Showing: return "showing";
    }
    return "idle";
}

using FormatState = detail::AdSdkState::Format;
using SdkState = detail::AdSdkState;

SdkState& S() { return detail::State().ads; }

// The enum value is the array index, so the order of AdFormat must match the array: Describe below
// reads interstitial at 0 and rewarded at 1.
FormatState& Of(AdFormat f) { return S().formats[static_cast<size_t>(f)]; }

// ---- settings ----

ServiceSection Settings() { return ServiceSettings::Section(kSection); }

// Zero is accepted and means the next possible frame. A negative or non-finite number is reported
// and replaced: load_seconds of -1 gives 0.5.
double Seconds(const ServiceSection& s, std::string_view key, double fallback) {
    const double v = s.Number(key, fallback);
    if (std::isfinite(v) && v >= 0) return v;
    Debug::LogWarning(std::string(ServiceSettings::kFileName) + ": \"ads." + std::string(key) +
                      "\" must be zero or more seconds; using the default");
    return fallback;
}

// ---- the log ----

void Write(std::string_view kind, std::string_view name, std::optional<AdFormat> format,
           nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
    // The JSON type keeps insertion order, so the format comes first in a log entry, followed by
    // the extras in the order given.
    nlohmann::ordered_json arguments = nlohmann::ordered_json::object();
    if (format) arguments["format"] = AdFormatName(*format);
    for (auto& [k, v] : extra.items()) arguments[k] = v;
    ServiceLog::Write(kSection, kind, name, arguments);
}

void Call(std::string_view name, std::optional<AdFormat> format = std::nullopt,
          nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
    Write("call", name, format, std::move(extra));
}

// ---- what shows on screen ----

RectTransform* Box(GameObject* g, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = g->AddComponent<RectTransform>();
    // Anchor and pivot share one point, so pos is the distance from that point of the parent to
    // the same point of the box. Anchor {0, 1} with pos {40, -40} puts the box's top left corner
    // 40 units in from the left and 40 down from the top.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

Text* Label(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, std::string text, float fontSize,
            Color color, bool bold) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    Box(g, {0.5f, 0.5f}, pos, size);
    auto* t = g->AddComponent<Text>();
    t->text = std::move(text);
    t->style.fontSize = fontSize;
    t->style.bold = bold;
    t->style.wrap = false;
    t->color = color;
    // Text does not catch touches, so a tap on it reaches the backdrop and counts as a tap on the
    // ad.
    t->raycastTarget = false;
    return t;
}

Image* Panel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    Box(g, anchor, pos, size);
    auto* img = g->AddComponent<Image>();
    img->color = color;
    img->raycastTarget = false;
    return img;
}

// The full-screen ad: takes every touch (a tap is the viewer clicking the ad), counts down
// and fills its bar until the SDK closes it.
class AdOverlay : public Component, public IPointerClickHandler {
public:
    AdFormat format = AdFormat::Interstitial;
    // Game time at opening, in seconds; together with the duration it gives the time left, so no
    // counter has to be updated per frame.
    double opened = 0;
    double seconds = 0;
    Ref<Text> countdown;
    Ref<Image> bar;

    void OnPointerClick(const PointerEventData&) override;
    void Describe(Dump& out) const override {
        Component::Describe(out);
        out.Set("format", std::string(AdFormatName(format)));
        out.Set("secondsLeft", Left());
    }

protected:
    // The ad takes the keys as it takes the touches.
    void OnEnable() override { Input::BlockKeys(true); }
    // Must pair with OnEnable, or the game's keys would stay blocked after the ad. Deactivating
    // the overlay in CloseOverlay is enough to trigger it.
    void OnDisable() override { Input::BlockKeys(false); }
    void Update() override {
        const double left = Left();
        // Rounds up, so 1.2 seconds left reads 2 and 0 appears only at the end. The tiny
        // subtraction keeps a rounding error just above 2 from reading 3.
        if (countdown) countdown->text = "Closes in " + std::to_string(static_cast<int>(std::ceil(left - 1e-6)));
        // The bar shows the share already elapsed: 0.5 of 2 seconds left fills it to 0.75. A zero
        // duration counts as full, which avoids dividing by zero.
        if (bar) bar->fillAmount = seconds > 0 ? static_cast<float>(1 - left / seconds) : 1.0f;
    }

private:
    // Held at zero, since a frame may still be drawn after the end time. Opened at 10 for 2
    // seconds, it gives 0.5 at 11.5 and 0 from 12 on.
    double Left() const { return std::max(0.0, opened + seconds - Time::timeAsDouble()); }
};

// The kept object that carries the SDK's timers and shows its state in the dump.
class AdSdkView : public Component {
public:
    void Describe(Dump& out) const override {
        Component::Describe(out);
        const SdkState& s = S();
        out.Set("initialized", s.initialized);
        out.Set("startCalls", s.startCalls);
        // The configuration has no meaning until Start has stored one, hence the check.
        out.Set("consent", s.configured ? s.config.userConsent : std::string());
        out.Set("interstitial", std::string(PhaseName(s.formats[0].phase)));
        out.Set("rewarded", std::string(PhaseName(s.formats[1].phase)));
    }
};

// Owner of the SDK's timers and parent of the overlay, so both depend on this object staying
// alive.
Component& View() { return ServiceLog::KeptObject<AdSdkView>(S().view, "AdSdk"); }

// Runs `fn` on the main loop after `delay` seconds of game time (a later frame for 0).
void Later(double delay, std::function<void()> fn) { View().Invoke("ads", delay, std::move(fn)); }

// Builds the ad from back to front, since later siblings draw over earlier ones: backdrop, card,
// labels, then the bar on its track. It only shows the ad; Show sets the timer that closes it.
void OpenOverlay(AdFormat format, double seconds) {
    GameObject* root = GameObject::Create("AdOverlay", &View().transform());
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kOverlaySortingOrder;
    canvas->Fit();
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->format = format;
    // Set here with the duration, before the first Update works out the countdown from them.
    overlay->opened = Time::timeAsDouble();
    overlay->seconds = seconds;

    GameObject* back = GameObject::Create("Backdrop", &root->transform());
    back->AddComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>()->color = {0.05f, 0.06f, 0.11f, 1};  // a raycast target: nothing below is touched

    const Color accent{1.0f, 0.76f, 0.22f, 1};
    Panel(root, "Card", {0.5f, 0.5f}, {0, 20}, {1000, 560}, {0.13f, 0.16f, 0.27f, 1});
    Panel(root, "CardHeader", {0.5f, 0.5f}, {0, 290}, {1000, 20}, accent);
    Image* badge = Panel(root, "Badge", {0, 1}, {40, -40}, {96, 52}, accent);
    Label(&badge->gameObject(), "BadgeText", {0, 0}, {96, 52}, "Ad", 32, {0.1f, 0.08f, 0.02f, 1}, true);
    Label(root, "Title", {0, 110}, {900, 140}, "Test ad", 120, Color::white(), true);
    Label(root, "Format", {0, -10}, {900, 80},
          format == AdFormat::Interstitial ? std::string("Interstitial") : std::string("Rewarded video"), 56, accent,
          false);
    overlay->countdown =
        Label(root, "Countdown", {0, -120}, {900, 60}, "", 40, {0.72f, 0.75f, 0.84f, 1}, false);
    Panel(root, "BarTrack", {0.5f, 0.5f}, {0, -200}, {800, 14}, {0.25f, 0.28f, 0.4f, 1});
    // Same place and size as the track, so the filled part covers it exactly. Filling starts at 0
    // and is then driven by the overlay's Update.
    Image* bar = Panel(root, "Bar", {0.5f, 0.5f}, {0, -200}, {800, 14}, accent);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    overlay->bar = bar;
    // Show refuses a new ad while this is set, whichever format is open.
    S().overlay = root;
}

// Does nothing to the screen when no overlay is open. Clearing the reference lets the next Show
// through.
void CloseOverlay() {
    if (GameObject* g = S().overlay.get()) {
        g->SetActive(false);  // stops taking touches at once
        Destroy(g);
    }
    S().overlay = nullptr;
}

// ---- callbacks ----

AdRecord RecordFor(AdFormat f) {
    // Uses the ids from the latest Start, with the fixed test network and revenue.
    const auto& c = S().config;
    return {kNetwork, kRevenue, "USD", f == AdFormat::Interstitial ? c.interstitialIdAndroid : c.rewardedIdAndroid,
            "default"};
}

template <typename Fn, typename... Args>
void Raise(const Fn& registered, AdFormat f, std::string_view name, nlohmann::ordered_json extra, Args&&... args) {
    // Logged before the callback runs, so SDK calls made inside the callback appear after it in
    // the log. The entry is written even when no callback is registered.
    Write("callback", name, f, std::move(extra));
    if (Fn fn = registered) fn(std::forward<Args>(args)...);  // a copy: the callback may register another
}

void Register(AdFormat f, std::string_view callback) {
    Call("set_callback", f, {{"callback", callback}});
}

void AdOverlay::OnPointerClick(const PointerEventData&) {
    // Copied to a local so that the timer holds the value and not the overlay, which may be gone
    // by the time it runs.
    const AdFormat f = format;
    Later(0, [f] { Raise(Of(f).callbacks.click, f, "click", {{"network", kNetwork}}, std::string(kNetwork)); });
}

}  // namespace

std::string_view AdFormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

std::string AdSdk::LogPath() { return ServiceLog::Path(kSection); }

// May be called again until it succeeds; each call counts as an attempt and replaces the
// configuration. Nothing here resets initialized, so once set it stays set.
void AdSdk::Start(const AdSdkConfiguration& configuration) {
    SdkState& s = S();
    Call("start", std::nullopt, {{"consent", configuration.userConsent}});
    View();
    s.config = configuration;
    s.configured = true;
    ++s.startCalls;
    const ServiceSection settings = Settings();
    const std::string mode = settings.OneOf("start", {"ok", "never"});
    const int64_t failFirst = settings.Integer("start_after_attempts", 0);
    // With start_after_attempts at 2, the first two calls leave the SDK uninitialised and the
    // third succeeds; at 0 the first one does. Mode "never" fails whatever the count.
    if (mode == "ok" && s.startCalls > failFirst) s.initialized = true;
}

bool AdSdk::IsInitialized() { return S().initialized; }

// This setter and those after it log the registration and then replace the callback held for that
// format. The callback is looked up when the event is raised, so one set after Load still gets
// that load's result.
void AdSdk::SetInterstitialReadyCallback(ReadyCallback cb) {
    Register(AdFormat::Interstitial, "ready");
    Of(AdFormat::Interstitial).callbacks.ready = std::move(cb);
}
void AdSdk::SetInterstitialFailCallback(FailCallback cb) {
    Register(AdFormat::Interstitial, "fail");
    Of(AdFormat::Interstitial).callbacks.fail = std::move(cb);
}
void AdSdk::SetInterstitialShowCallback(PlainCallback cb) {
    Register(AdFormat::Interstitial, "show");
    Of(AdFormat::Interstitial).callbacks.show = std::move(cb);
}
void AdSdk::SetInterstitialClickCallback(ClickCallback cb) {
    Register(AdFormat::Interstitial, "click");
    Of(AdFormat::Interstitial).callbacks.click = std::move(cb);
}
void AdSdk::SetInterstitialDismissCallback(PlainCallback cb) {
    Register(AdFormat::Interstitial, "dismiss");
    Of(AdFormat::Interstitial).callbacks.dismiss = std::move(cb);
}
void AdSdk::SetInterstitialImpressionCallback(ImpressionCallback cb) {
    Register(AdFormat::Interstitial, "impression");
    Of(AdFormat::Interstitial).callbacks.impression = std::move(cb);
}
void AdSdk::SetRewardedReadyCallback(ReadyCallback cb) {
    Register(AdFormat::Rewarded, "ready");
    Of(AdFormat::Rewarded).callbacks.ready = std::move(cb);
}
void AdSdk::SetRewardedFailCallback(FailCallback cb) {
    Register(AdFormat::Rewarded, "fail");
    Of(AdFormat::Rewarded).callbacks.fail = std::move(cb);
}
void AdSdk::SetRewardedShowCallback(PlainCallback cb) {
    Register(AdFormat::Rewarded, "show");
    Of(AdFormat::Rewarded).callbacks.show = std::move(cb);
}
void AdSdk::SetRewardedClickCallback(ClickCallback cb) {
    Register(AdFormat::Rewarded, "click");
    Of(AdFormat::Rewarded).callbacks.click = std::move(cb);
}
void AdSdk::SetRewardedDismissCallback(PlainCallback cb) {
    Register(AdFormat::Rewarded, "dismiss");
    Of(AdFormat::Rewarded).callbacks.dismiss = std::move(cb);
}
// Only rewarded ads have this callback; Show raises it just before the dismissal when the ad was
// watched to its end.
void AdSdk::SetRewardedCompleteCallback(PlainCallback cb) {
    Register(AdFormat::Rewarded, "complete");
    Of(AdFormat::Rewarded).callbacks.complete = std::move(cb);
}
void AdSdk::SetRewardedImpressionCallback(ImpressionCallback cb) {
    Register(AdFormat::Rewarded, "impression");
    Of(AdFormat::Rewarded).callbacks.impression = std::move(cb);
}

void AdSdk::Load(AdFormat f) {
    Call("load", f);
    FormatState& st = Of(f);
    // Answered with a failure on a later frame, so the caller sees the same order of events as
    // with a real load. The phase is not touched.
    if (!S().initialized) {
        Later(0, [f] {
            const std::string msg = "the SDK is not initialised";
            Raise(Of(f).callbacks.fail, f, "fail", {{"message", msg}}, msg);
        });
        return;
    }
    // One ad per format at a time: a load while one is loading, ready or showing raises no
    // callback, so the caller must not wait for one.
    if (st.phase != Phase::Idle) {
        Debug::Log("Ad SDK: a load of a " + std::string(AdFormatName(f)) + " ad that is " +
                   std::string(PhaseName(st.phase)) + " is ignored");
        return;
    }
    const ServiceSection settings = Settings();
    // The outcome is settled now and carried into the timer, so a change of settings during the
    // wait does not alter this load.
    const std::string outcome = f == AdFormat::Interstitial ? settings.OneOf("interstitial", {"ready", "none", "fail"})
                                                            : settings.OneOf("rewarded", {"complete", "skip", "fail"});
    // For a rewarded ad both "complete" and "skip" fill; they differ only once the ad is shown.
    const bool fills = outcome != "none" && outcome != "fail";
    const std::string failure = outcome == "none" ? "no fill" : "network error";
    st.phase = Phase::Loading;
    Later(Seconds(settings, "load_seconds", kDefaultLoadSeconds), [f, fills, failure] {
        FormatState& state = Of(f);
        if (state.phase != Phase::Loading) return;
        if (fills) {
            // Set before the callback, so that a ready callback can call Show at once and find the
            // ad ready.
            state.phase = Phase::Ready;
            Raise(state.callbacks.ready, f, "ready", {{"network", kNetwork}, {"ecpm", kEcpm}}, std::string(kNetwork),
                  kEcpm);
        } else {
            // Idle again before the callback, so that a fail callback can start the next load
            // itself instead of having it ignored.
            state.phase = Phase::Idle;
            Raise(state.callbacks.fail, f, "fail", {{"message", failure}}, failure);
        }
    });
}

bool AdSdk::IsReady(AdFormat f) { return S().initialized && Of(f).phase == Phase::Ready; }

void AdSdk::Show(AdFormat f) {
    Call("show", f);
    // A refused show leaves only a warning in the log and raises no callback. The overlay check
    // also covers an ad of the other format.
    if (!IsReady(f) || S().overlay) {
        Debug::LogWarning("Ad SDK: no " + std::string(AdFormatName(f)) + " ad can be shown now");
        return;
    }
    const ServiceSection settings = Settings();
    const double seconds = Seconds(settings, "show_seconds", kDefaultShowSeconds);
    // Whether the reward is earned is decided on opening, from the settings at that moment and not
    // those at load time. An interstitial never completes.
    const bool completes =
        f == AdFormat::Rewarded && settings.OneOf("rewarded", {"complete", "skip", "fail"}) == "complete";
    // From here until the closing timer, loads of this format are ignored and IsReady is false, so
    // one ad cannot be shown twice.
    Of(f).phase = Phase::Showing;
    OpenOverlay(f, seconds);
    // Delayed so that Show returns before its callbacks run; show comes first, then the impression
    // with its revenue.
    Later(0, [f] {
        Raise(Of(f).callbacks.show, f, "show", {});
        const AdRecord ad = RecordFor(f);
        Raise(Of(f).callbacks.impression, f, "impression",
              {{"network", ad.networkName}, {"revenue", ad.revenue}, {"currency", ad.currency}}, ad);
    });
    Later(seconds, [f, completes] {
        // The overlay goes and the phase returns to idle before any callback, so a callback may
        // load the next ad straight away.
        CloseOverlay();
        Of(f).phase = Phase::Idle;
        // Completion comes before dismissal, so a dismiss callback can already know whether the
        // reward was earned.
        if (completes) Raise(Of(f).callbacks.complete, f, "complete", {});
        Raise(Of(f).callbacks.dismiss, f, "dismiss", {});
    });
}

// The app's lifecycle calls are only logged; phases, timers and an open ad carry on unchanged.
void AdSdk::OnPause() { Call("on_pause"); }
void AdSdk::OnStop() { Call("on_stop"); }
void AdSdk::OnStart() { Call("on_start"); }
void AdSdk::OnResume() { Call("on_resume"); }
void AdSdk::OnDestroy() { Call("on_destroy"); }

}  // namespace spider
