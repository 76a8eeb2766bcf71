// The ad facade over the simulated SDK, in process: start series, requests in flight, shows
// and the callbacks each one runs, and the overlay that covers the game while an ad shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/UltimateScript.h"
#include "platform/ad_sdk.h"
#include "platform/random.h"
#include "platform/service_settings.h"
#include "platform/ui.h"
#include "services/AdController.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

class AdControllerTest : public testing::EngineTest {
protected:
    // The start-up objects with the given "ads" settings; the decision is the test's to make.
    void Start(const std::string& settings = "{}", bool personalised = true) {
        std::ofstream(DataDir() / "services.json") << R"({ "ads": )" + settings + " }";
        ServiceSettings::Reload();
        BuildScene([&](Scene&) {
            GameObject::Create("Root")->AddComponent<UltimateScript>();
            GameObject::Create("AdController")->AddComponent<AdController>();
        });
        UltimateScript::Inst()->PlayerData().ShowPersonalizedAds = personalised;
        ads_ = AdController::Inst();
        ASSERT_NE(ads_, nullptr);
        ads_->EnableButtons.AddListener([this] { ++enabled_; });
        ads_->DisableButtons.AddListener([this] { ++disabled_; });
    }
    // Started and both formats loaded.
    void StartReady(const std::string& settings = R"({ "load_seconds": 0.5, "show_seconds": 1 })") {
        Start(settings);
        ads_->Init();
        StepSeconds(0.6);
        ASSERT_TRUE(AdSdk::IsReady(AdFormat::Interstitial));
        ASSERT_TRUE(ads_->IsRewardedLoaded());
    }

    std::vector<nlohmann::json> Log() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(AdSdk::LogPath());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<nlohmann::json> Lines(const std::string& kind, const std::string& name,
                                      const std::string& format = "") const {
        std::vector<nlohmann::json> out;
        for (const auto& l : Log())
            if (l["kind"] == kind && l["name"] == name && (format.empty() || l.value("format", "") == format))
                out.push_back(l);
        return out;
    }
    bool OverlayShown() const { return GameObject::Find("AdOverlay") != nullptr; }

    void Tap(Vec2 windowPx) {
        Input::QueuePointerDown(windowPx);
        Step();
        Input::QueuePointerUp(windowPx);
        Step();
    }

    AdController* ads_ = nullptr;
    int enabled_ = 0;
    int disabled_ = 0;
};

TEST_F(AdControllerTest, FirstInitStartsOnceWithTheConsentAndRequestsOneAdOfEachFormat) {
    Start(R"({ "load_seconds": 0.5 })", false);
    ads_->Init();
    const auto starts = Lines("call", "start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["consent"], "0");
    EXPECT_EQ(ads_->config.userConsent, "0");
    EXPECT_EQ(ads_->config.appIdAndroid.size(), 36u);
    EXPECT_TRUE(ads_->config.appIdiOS.empty());
    // The thirteen callbacks, interstitial first, in the SDK's order.
    std::vector<std::string> registered;
    for (const auto& l : Lines("call", "set_callback")) registered.push_back(l["format"].get<std::string>() + "." + l["callback"].get<std::string>());
    EXPECT_EQ(registered, (std::vector<std::string>{
                              "interstitial.ready", "interstitial.fail", "interstitial.show", "interstitial.click",
                              "interstitial.dismiss", "interstitial.impression", "rewarded.ready", "rewarded.fail",
                              "rewarded.show", "rewarded.click", "rewarded.dismiss", "rewarded.complete",
                              "rewarded.impression"}));
    EXPECT_EQ(Lines("call", "load", "interstitial").size(), 1u);
    EXPECT_EQ(Lines("call", "load", "rewarded").size(), 1u);
    // The answers come later, on the main loop: nothing is ready inside the call.
    EXPECT_FALSE(ads_->IsRewardedLoaded());
    EXPECT_EQ(enabled_, 0);
    StepSeconds(0.6);
    EXPECT_TRUE(ads_->IsRewardedLoaded());
    EXPECT_EQ(enabled_, 1);

    // A later Init with both ads ready requests nothing and tells the buttons a video is there.
    ads_->Init();
    EXPECT_EQ(Lines("call", "load").size(), 2u);
    EXPECT_EQ(Lines("call", "start").size(), 1u);
    EXPECT_EQ(enabled_, 2);
}

TEST_F(AdControllerTest, ASeriesMakesSixAttemptsTwoSecondsApartAndEachSceneStartBeginsANewOne) {
    Start(R"({ "start": "never" })");
    ads_->Init();
    StepSeconds(3);  // two attempts so far
    EXPECT_EQ(Lines("call", "start").size(), 2u);
    ads_->Init();  // a scene start in the middle: a new series replaces the running one
    StepSeconds(20);
    const auto starts = Lines("call", "start");
    ASSERT_EQ(starts.size(), 8u);
    for (size_t i = 3; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i]["time"].get<double>() - starts[i - 1]["time"].get<double>(), 2.0, 0.02) << i;
    EXPECT_TRUE(Lines("call", "load").empty());

    // The decision changed before the next series: that series carries it.
    UltimateScript::Inst()->PlayerData().ShowPersonalizedAds = false;
    ads_->Init();
    StepSeconds(20);
    const auto again = Lines("call", "start");
    ASSERT_EQ(again.size(), 14u);
    EXPECT_EQ(again[7]["consent"], "1");
    EXPECT_EQ(again[8]["consent"], "0");
    EXPECT_EQ(again[13]["consent"], "0");
}

TEST_F(AdControllerTest, AnSdkThatComesUpOnALaterAttemptLoadsThen) {
    Start(R"({ "start_after_attempts": 2, "load_seconds": 0 })");
    ads_->Init();
    StepSeconds(5);
    const auto starts = Lines("call", "start");
    ASSERT_EQ(starts.size(), 3u);
    const auto loads = Lines("call", "load");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_DOUBLE_EQ(loads[0]["time"].get<double>(), starts[2]["time"].get<double>());
    StepSeconds(5);
    EXPECT_EQ(Lines("call", "start").size(), 3u);
    EXPECT_TRUE(ads_->IsRewardedLoaded());
}

// The chance is a draw from 0 to 99 below it: 0 never shows, 100 always does; with no ad
// ready the callback runs at once and nothing is drawn.
TEST_F(AdControllerTest, TheShowChanceIsADrawBelowIt) {
    StartReady();
    int closed = 0;
    for (int i = 0; i < 200; ++i) ads_->ShowInterstitial(0, [&] { ++closed; });
    EXPECT_EQ(closed, 200);
    EXPECT_TRUE(Lines("call", "show").empty());

    ads_->ShowInterstitial(100, [&] { ++closed; });
    EXPECT_EQ(closed, 200);  // runs at the dismissal
    EXPECT_EQ(Lines("call", "show", "interstitial").size(), 1u);
    StepSeconds(1.1);
    EXPECT_EQ(closed, 201);

    // Not ready yet (the next one is loading): at once, and no draw taken from the source.
    ASSERT_FALSE(AdSdk::IsReady(AdFormat::Interstitial));
    Random::InitState(99);
    const int expected = Random::Range(0, 1000000);
    Random::InitState(99);
    ads_->ShowInterstitial(100, [&] { ++closed; });
    EXPECT_EQ(closed, 202);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
    ads_->ShowInterstitial(100, nullptr);  // no callback: nothing to run
    EXPECT_EQ(Lines("call", "show").size(), 1u);
}

TEST_F(AdControllerTest, AShownAdTakesTheKeysAsItTakesTheTouches) {
    StartReady();
    ads_->ShowInterstitial(100, nullptr);
    ASSERT_TRUE(OverlayShown());
    Step();
    // A developer key or typed text under the ad reaches nothing.
    Input::QueueKeyDown("d");
    Input::QueueText("x");
    Step();
    EXPECT_FALSE(Input::GetKeyDown("d"));
    EXPECT_TRUE(Input::inputString().empty());
    Input::QueueKeyUp("d");
    StepSeconds(1.1);
    ASSERT_FALSE(OverlayShown());
    // Once it closes, keys reach the game again.
    Input::QueueKeyDown("d");
    Step();
    EXPECT_TRUE(Input::GetKeyDown("d"));
}

TEST_F(AdControllerTest, AnInterstitialShowLivesFromShowToOneDismissalAndRequestsTheNext) {
    StartReady();
    int closed = 0;
    ads_->ShowInterstitial(100, [&] { ++closed; });
    ASSERT_TRUE(OverlayShown());
    Step();
    EXPECT_EQ(Lines("callback", "show", "interstitial").size(), 1u);
    EXPECT_EQ(Lines("callback", "impression", "interstitial").size(), 1u);
    StepSeconds(1.1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Lines("callback", "dismiss", "interstitial").size(), 1u);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Lines("call", "load", "interstitial").size(), 2u);
    // The callback ran and is gone: a stray second dismissal runs nothing.
    ads_->OnInterstitialDismiss();
    EXPECT_EQ(closed, 1);
}

TEST_F(AdControllerTest, RewardedVideosRunEachCallbackOncePerShow) {
    struct Case {
        const char* outcome;
        int completions;
    };
    for (const Case c : {Case{"complete", 1}, Case{"skip", 0}}) {
        SCOPED_TRACE(c.outcome);
        TearDown();  // a fresh engine and data folder for each outcome
        SetUp();
        enabled_ = disabled_ = 0;
        ASSERT_NO_FATAL_FAILURE(StartReady(std::string(R"({ "load_seconds": 0, "show_seconds": 1, "rewarded": ")") +
                                           c.outcome + "\" }"));
        int watched = 0, closed = 0;
        ads_->ShowRewarded([&] { ++watched; }, [&] { ++closed; });
        EXPECT_FALSE(ads_->IsRewardedLoaded());
        StepSeconds(1.1);
        EXPECT_EQ(watched, c.completions);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(disabled_, 1);
        EXPECT_EQ(Lines("callback", "complete").size(), static_cast<size_t>(c.completions));
        StepSeconds(0.6);
        EXPECT_TRUE(ads_->IsRewardedLoaded());  // the next one was requested at the dismissal
    }
}

TEST_F(AdControllerTest, ACompletionAfterTheDismissalStillRewardsOnce) {
    StartReady();
    int watched = 0, closed = 0;
    ads_->ShowRewarded([&] { ++watched; }, [&] { ++closed; });
    ads_->OnVideoDismiss();
    ads_->OnVideoComplete();
    ads_->OnVideoComplete();
    ads_->OnVideoDismiss();
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdControllerTest, ARewardedShowWithoutAReadyVideoStoresAndRunsNothing) {
    Start(R"({ "load_seconds": 0, "rewarded": "fail" })");
    ads_->Init();
    Step(2);
    EXPECT_EQ(Lines("callback", "fail", "rewarded").size(), 1u);
    int watched = 0;
    ads_->ShowRewarded([&] { ++watched; }, [&] { ++watched; });
    StepSeconds(2);
    ads_->OnVideoComplete();
    ads_->OnVideoDismiss();
    EXPECT_EQ(watched, 0);
    EXPECT_TRUE(Lines("call", "show").empty());
}

TEST_F(AdControllerTest, ASceneStartDropsWhatWaitedOnAnAdAndABoundCallbackDiesWithItsTarget) {
    StartReady();
    int closed = 0;
    ads_->ShowInterstitial(100, [&] { ++closed; });
    ads_->Init();  // the next scene starts while the ad shows
    StepSeconds(1.1);
    EXPECT_EQ(Lines("callback", "dismiss").size(), 1u);
    EXPECT_EQ(closed, 0);

    StepSeconds(0.6);
    ASSERT_TRUE(AdSdk::IsReady(AdFormat::Interstitial));
    GameObject* panel = GameObject::Create("WinPanel");
    ads_->ShowInterstitial(100, AdController::Bound(panel, [&] { ++closed; }));
    Destroy(panel);  // its scene was left
    StepSeconds(1.1);
    EXPECT_EQ(Lines("callback", "dismiss").size(), 2u);
    EXPECT_EQ(closed, 0);
}

TEST_F(AdControllerTest, AFailedLoadLeavesTheFormatIdleUntilTheNextInit) {
    Start(R"({ "load_seconds": 0, "interstitial": "none" })");
    ads_->Init();
    Step(2);
    const auto fails = Lines("callback", "fail", "interstitial");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0]["message"], "no fill");
    int closed = 0;
    ads_->ShowInterstitial(100, [&] { ++closed; });
    EXPECT_EQ(closed, 1);  // no ad: the caller goes on at once
    StepSeconds(3);
    EXPECT_EQ(Lines("call", "load", "interstitial").size(), 1u);  // no retry of its own

    std::string error;
    ASSERT_TRUE(ServiceSettings::Set("ads", "interstitial", "ready", error));
    ads_->Init();
    EXPECT_EQ(Lines("call", "load", "interstitial").size(), 2u);
    EXPECT_EQ(Lines("call", "load", "rewarded").size(), 1u);  // ready already: one in flight at most
    Step(2);
    EXPECT_TRUE(AdSdk::IsReady(AdFormat::Interstitial));
}

TEST_F(AdControllerTest, TheOverlayTakesEveryTouchUntilItClosesItself) {
    StartReady(R"({ "load_seconds": 0, "show_seconds": 2 })");
    int clicks = 0;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* b = GameObject::Create("Play", &canvas->transform());
    b->AddComponent<RectTransform>()->sizeDelta = {400, 200};
    b->AddComponent<Image>();
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Step();
    Tap({960, 540});
    ASSERT_EQ(clicks, 1);

    ads_->ShowInterstitial(100, nullptr);
    Step();
    Tap({960, 540});
    Tap({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Step();
    EXPECT_EQ(Lines("callback", "click", "interstitial").size(), 2u);  // the viewer tapped the ad
    StepSeconds(2);
    Tap({960, 540});
    EXPECT_EQ(clicks, 2);
}

TEST_F(AdControllerTest, ASecondAdIsRefusedWhileOneCoversTheScreen) {
    StartReady(R"({ "load_seconds": 0, "show_seconds": 2 })");
    ads_->ShowInterstitial(100, nullptr);
    Step();
    ASSERT_TRUE(OverlayShown());
    AdSdk::Show(AdFormat::Rewarded);
    AdSdk::Show(AdFormat::Interstitial);
    Step(2);
    EXPECT_TRUE(Lines("callback", "show", "rewarded").empty());
    EXPECT_EQ(Lines("callback", "show", "interstitial").size(), 1u);
    EXPECT_TRUE(AdSdk::IsReady(AdFormat::Rewarded));  // still there for its own turn
    StepSeconds(2.1);
    EXPECT_FALSE(OverlayShown());
}

}  // namespace
}  // namespace spider
