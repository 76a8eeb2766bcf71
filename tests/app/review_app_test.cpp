// The store review prompt through the real executable: the first win at level 5 or more asks
// the store's review flow once (request, then launch) and moves the win's interstitial to the
// win panel's quit; a failed step changes nothing else; a game start clears the held ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/app_runner.h"
#include "support/last_move_game.h"

namespace spider {
namespace {

using namespace spider::testing;  // the app runner and the prepared last-move game

// "kind name ok" for each line of the review log.
std::vector<std::string> ReviewSteps(const AppRunner& app) {
    std::vector<std::string> out;
    for (const auto& l : LogLines(app, "review.jsonl")) {
        std::string step = l["kind"].get<std::string>() + " " + l["name"].get<std::string>();
        // A line without "ok" stays at two words, so a call reads "call request_review_flow" while
        // its answer reads "callback request_review_flow ok" or the same ending in "failed".
        if (l.contains("ok")) step += l["ok"].get<bool>() ? " ok" : " failed";
        out.push_back(step);
    }
    return out;
}

// Log times of the calls that show an interstitial, in log order. Callback lines and other ad
// formats drop out, and the default for "format" covers lines that lack the key. The tests compare
// these times with the "time" of a dump.
std::vector<double> InterstitialShows(const AppRunner& app) {
    std::vector<double> out;
    for (const auto& l : LogLines(app, "ads.jsonl"))
        if (l["kind"] == "call" && l["name"] == "show" && l.value("format", "") == "interstitial")
            out.push_back(l["time"].get<double>());
    return out;
}

// The first component that has the flag decides. The answer is also false when the container or
// the flag is absent from the dump, so only a true answer shows that both were there.
bool SessionFlag(const nlohmann::json& view, const std::string& flag) {
    if (const nlohmann::json* o = Object(view, "SessionDataContainer"))
        for (const auto& c : (*o)["components"])
            if (c.contains(flag)) return c[flag].get<bool>();
    return false;
}

TEST(AppReview, TheFirstWinFromLevelFiveAsksOnceAndTheInterstitialWaitsForTheQuit) {
    // The cases below build their expectations from this list by index: a failed launch keeps the
    // first three steps and swaps the last, a failed request ends after two.
    const std::vector<std::string> full{"call request_review_flow", "callback request_review_flow ok",
                                        "call launch_review_flow", "callback launch_review_flow ok"};
    struct Case {
        int32_t level;
        const char* review;  // the "review" section
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases{
        {5, "{}", full},
        {7, R"({"launch": "fail"})",
         {full[0], full[1], full[2], "callback launch_review_flow failed"}},
        {5, R"({"request": "fail"})", {full[0], "callback request_review_flow failed"}},
        {3, "{}", {}},  // level 4 at most after this win: nothing asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + c.review);
        AppRunner app;
        const std::string services = std::string(R"({"ads": {"show_seconds": 1}, "review": )") + c.review + "}";
        // The two dumps stand on either side of the tap on quit: open.json while the win panel
        // should be up, quit.json 0.2 seconds after the tap. The last wait gives an interstitial
        // that starts at the quit time to reach the log before the run ends.
        const Won w = PlayPreparedWin(
            app, services,
            "wait 1.4\ndump " + app.Path("open.json").string() + "\n" +
                "wait 2\ntap-object OnGameEndQuitPressed\nwait 0.2\ndump " + app.Path("quit.json").string() + "\n" +
                "wait 1.5\nquit\n",
            [&](PlayerSaveData& d) { d.PlayerLevel = c.level; });
        ASSERT_EQ(w.exitCode, 0) << w.output;
        EXPECT_EQ(ReviewSteps(app), c.steps);

        const auto open = app.ReadJson("open.json");
        const auto shows = InterstitialShows(app);
        // Has to stop the case on failure, because shows[0] is read below.
        ASSERT_EQ(shows.size(), 1u) << "one interstitial for the won game";
        // Any expected step counts as asked, so a failed request or launch must hold the
        // interstitial back just as a successful review does.
        const bool asked = !c.steps.empty();
        EXPECT_EQ(SessionFlag(open, "CanShowGoogleRateUsMassage"), asked);
        if (asked) {
            EXPECT_TRUE(Active(open, "WinPanel")) << "the panel opens at once";
            EXPECT_GT(shows[0], open["time"].get<double>()) << "the ad waits for the panel's quit";
            EXPECT_FALSE(SessionFlag(app.ReadJson("quit.json"), "CanShowGoogleRateUsMassage"));
        } else {
            EXPECT_LT(shows[0], open["time"].get<double>()) << "the ad comes before the panel";
        }
        EXPECT_EQ(app.ReadJson("quit.json")["scene"], 1);
    }
}

TEST(AppReview, ANewGameFromTheWinPanelClearsTheHeldInterstitial) {
    AppRunner app;
    // Level 6 is high enough for the review, so the ad is held when the panel opens. This script
    // leaves the panel by StartNewGame and never taps quit.
    const Won w = PlayPreparedWin(
        app, R"({"ads": {"show_seconds": 1}})",
        "wait 1.4\ndump " + app.Path("open.json").string() + "\ntap-object StartNewGame\nwait 2\ndump " +
            app.Path("next.json").string() + "\nquit\n",
        [](PlayerSaveData& d) { d.PlayerLevel = 6; });
    ASSERT_EQ(w.exitCode, 0) << w.output;
    EXPECT_TRUE(SessionFlag(app.ReadJson("open.json"), "CanShowGoogleRateUsMassage"));
    const auto next = app.ReadJson("next.json");
    // Scene 2 is the game; the panel's quit in the test above ends in scene 1.
    EXPECT_EQ(next["scene"], 2);
    EXPECT_FALSE(SessionFlag(next, "CanShowGoogleRateUsMassage")) << "the next win's ad is not held back";
    EXPECT_TRUE(SessionFlag(next, "RateUsMassageShown")) << "and no second review is asked in this run";
}

}  // namespace
}  // namespace spider
