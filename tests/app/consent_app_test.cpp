// The privacy panel through the real executable: asked at a fresh record's first start before
// any ad request, the answer kept even when the app dies right after the tap, the ads started
// with its consent, and the policy page opened through the link service.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/app_runner.h"

namespace spider {
namespace {

using namespace spider::testing;  // the app runner and the record helpers

std::vector<nlohmann::json> Named(const AppRunner& app, const std::string& log, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (auto& l : LogLines(app, log))
        if (l["name"] == name) out.push_back(l);
    return out;
}

// The "condition" values of the "privacy" events, in order.
std::vector<std::string> PrivacyEvents(const AppRunner& app) {
    std::vector<std::string> out;
    for (auto& e : Named(app, "analytics.jsonl", "privacy")) out.push_back(e["parameters"][0]["value"]);
    return out;
}

double Height(const nlohmann::json& view, const std::string& name) {
    const nlohmann::json* o = Object(view, name);
    return o && !(*o)["rect"].is_null() ? (*o)["rect"][3].get<double>() : -1;
}

TEST(AppPrivacy, AFreshRecordAsksBeforeAnyAdAndFitsThePolicyInItsScrollArea) {
    AppRunner app;
    auto run = app.Run("wait 3\ndump " + app.Path("panel.json").string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto panel = app.ReadJson("panel.json");
    for (const char* name : {"PrivacyPolicyPanel", "PolicyAcceptedButton", "PolicyRejectedButton", "ReadPolicyButton"})
        EXPECT_TRUE(Active(panel, name)) << name;
    EXPECT_TRUE(Named(app, "ads.jsonl", "start").empty()) << "no ad start before the answer";
    EXPECT_EQ(PrivacyEvents(app), (std::vector<std::string>{"can_not_decline", "show"}));

    // The scrolled content holds the text, the picture and the policy button, with room below;
    // the text is longer than its area, so the content is taller than the view and scrolls.
    const double text = Height(panel, "PolicyText"), shield = Height(panel, "Mascot"),
                 button = Height(panel, "ReadPolicyButton"), content = Height(panel, "PolicyContent");
    ASSERT_GT(text, 0);
    const double scale = button / 100;  // reference units to screen pixels
    EXPECT_NEAR(content, text + shield + button + 150 * scale, 1.5);
    EXPECT_GT(content, Height(panel, "PolicyScroll"));

    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->PrivacyPolicyDecided);
    EXPECT_TRUE(d->ForcedToAcceptPolicy);
}

// A component's field in a dump, or null.
nlohmann::json Field(const nlohmann::json& view, const std::string& name, const std::string& type, const std::string& key) {
    if (const nlohmann::json* o = Object(view, name))
        for (const auto& c : (*o)["components"])
            if (c.value("type", "") == type && c.contains(key)) return c[key];
    return nullptr;
}

double Bottom(const nlohmann::json& view, const std::string& name) {
    const nlohmann::json* o = Object(view, name);
    return o && !(*o)["rect"].is_null() ? (*o)["rect"][1].get<double>() + (*o)["rect"][3].get<double>() : -1;
}

// A first start pays the daily prize with confetti while the privacy question is open: the
// question lies over both. Its text runs on below the frame and fades out at the frame's
// foot; scrolled to the end, nothing is under the fade.
TEST(AppPrivacy, ThePanelLiesOverTheDailyPrizeAndItsConfettiAndItsTextFadesAtTheFrame) {
    AppRunner app;
    auto run = app.Run("wait 2.2\ndump " + app.Path("top.json").string() +
                       "\ndrag 960 700 960 150 0.5\ndrag 960 700 960 150 0.5\nwait 0.5\ndump " +
                       app.Path("end.json").string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto top = app.ReadJson("top.json");
    ASSERT_TRUE(Active(top, "PrivacyPolicyPanel"));
    ASSERT_TRUE(Active(top, "DailyRewardPanel"));
    EXPECT_EQ(Field(top, "Confetti", "UIParticles", "playing"), true);
    const nlohmann::json privacy = Field(top, "PrivacyCanvas", "Canvas", "sortingOrder");
    for (const char* under : {"EffectsCanvas", "MenuPanels", "MenuCanvas"}) {
        const nlohmann::json order = Field(top, under, "Canvas", "sortingOrder");
        ASSERT_TRUE(privacy.is_number() && order.is_number()) << under;
        EXPECT_GT(privacy.get<int>(), order.get<int>()) << under;
    }

    const nlohmann::json* scroll = Object(top, "PolicyScroll");
    const nlohmann::json* fade = Object(top, "PolicyFade");
    ASSERT_TRUE(scroll && fade && Active(top, "PolicyFade"));
    EXPECT_NEAR(Bottom(top, "PolicyFade"), Bottom(top, "PolicyScroll"), 1);
    EXPECT_NEAR((*fade)["rect"][2].get<double>(), (*scroll)["rect"][2].get<double>(), 1);
    EXPECT_GT(Bottom(top, "PolicyText"), Bottom(top, "PolicyScroll")) << "the text runs on below the frame";

    const auto end = app.ReadJson("end.json");
    EXPECT_NEAR(Bottom(end, "PolicyContent"), Bottom(end, "PolicyScroll"), 1) << "scrolled to the end";
    EXPECT_LE(Bottom(end, "ReadPolicyButton"), (*Object(end, "PolicyFade"))["rect"][1].get<double>() + 0.5);
}

TEST(AppPrivacy, TheAnswerIsKeptThroughAKillAndStartsTheAdsWithItsConsent) {
    struct Case {
        const char* button;
        bool personalisedBefore;  // what an older record held
        const char* consent;
        const char* event;
    };
    for (const Case c : {Case{"PolicyAcceptedButton", false, "1", "accept_forced"},
                         Case{"PolicyRejectedButton", false, "0", "reject"},
                         Case{"PolicyRejectedButton", true, "0", "reject"}}) {
        SCOPED_TRACE(std::string(c.button) + (c.personalisedBefore ? " over personalised ads" : ""));
        AppRunner app;
        PrepareRecord(app, [&](PlayerSaveData& d) {
            d.PrivacyPolicyDecided = false;
            d.ShowPersonalizedAds = c.personalisedBefore;
        });
        std::filesystem::remove(app.DataDir() / "logs" / "ads.jsonl");
        std::filesystem::remove(app.DataDir() / "logs" / "analytics.jsonl");
        // The app dies right after the tap, with no pause or close notice.
        auto run = app.Run("wait 1.5\ntap-object " + std::string(c.button) + "\nkill\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto d = LoadRecord(app);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->PrivacyPolicyDecided);
        EXPECT_EQ(d->ShowPersonalizedAds, std::string(c.consent) == "1");
        EXPECT_TRUE(d->ForcedToAcceptPolicy);
        EXPECT_EQ(PrivacyEvents(app), (std::vector<std::string>{"can_not_decline", "show", c.event}));

        // The next start asks nothing and starts the ads with the stored consent.
        auto again = app.Run("wait 3\ndump " + app.Path("again.json").string() + "\nquit\n");
        ASSERT_EQ(again.exitCode, 0) << again.output;
        EXPECT_FALSE(Active(app.ReadJson("again.json"), "PrivacyPolicyPanel"));
        EXPECT_EQ(PrivacyEvents(app).size(), 3u) << "no event at a start with a decision";
        const auto starts = Named(app, "ads.jsonl", "start");
        ASSERT_FALSE(starts.empty());
        for (const auto& s : starts) EXPECT_EQ(s["consent"], c.consent);
    }
}

TEST(AppPrivacy, AnswerStartsTheAdsAtOnceAndClosesThePanel) {
    AppRunner app;
    auto run = app.Run("wait 1.5\ntap-object PolicyAcceptedButton\nwait 1\ndump " + app.Path("after.json").string() +
                       "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(Active(app.ReadJson("after.json"), "PrivacyPolicyPanel"));
    const auto starts = Named(app, "ads.jsonl", "start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["consent"], "1");
}

TEST(AppPrivacy, ThePolicyPageOpensThroughTheLinkServiceAtItsConfiguredAddress) {
    struct Case {
        const char* settings;  // services.json
        const char* url;
    };
    const std::string builtIn = "https://www.vortelgames.com/privacy-policy";
    for (const Case c : {Case{"{}", builtIn.c_str()},
                         Case{R"({"links": {"privacy_policy": "https://example.org/privacy"}})",
                              "https://example.org/privacy"},
                         Case{R"({"links": {"privacy_policy": "file:///etc/passwd"}})", builtIn.c_str()}}) {
        SCOPED_TRACE(c.settings);
        AppRunner app;
        std::ofstream(app.DataDir() / "services.json") << c.settings;
        // The button lies below the text: the player scrolls to it first.
        auto run = app.Run("wait 1.5\ndrag 960 700 960 250 0.5\nwait 0.3\ntap-object ReadPolicyButton\nwait 0.2\ndump " +
                           app.Path("after.json").string() + "\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto opened = Named(app, "links.jsonl", "open_url");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0]["kind"], "call");
        EXPECT_EQ(opened[0]["url"], c.url);
        EXPECT_TRUE(Active(app.ReadJson("after.json"), "PrivacyPolicyPanel")) << "reading leaves the question open";
    }
}

}  // namespace
}  // namespace spider
