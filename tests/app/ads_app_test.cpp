// The ad service through the real executable: when the SDK is started, with which consent,
// what it loads, how often it retries, and the app notices it is sent.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LoadRecord;

// Returns the entries in the order the app wrote them. If the log does not exist the stream fails
// at once and the list is empty, which is how a run that makes no ad calls can be checked without
// a special case. A line that is not valid JSON makes parse throw.
std::vector<nlohmann::json> AdLog(const AppRunner& app) {
    std::vector<nlohmann::json> out;
    std::ifstream in(app.DataDir() / "logs" / "ads.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Keeps log order, so index 0 is the earliest match and neighbouring results can be compared by
// time. Every entry must hold both keys, because the lookup on a const object cannot add a missing
// one.
std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& log, const std::string& kind,
                                  const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& l : log)
        if (l["kind"] == kind && l["name"] == name) out.push_back(l);
    return out;
}

// A record whose privacy decision is made (or not), left in the data folder.
void PrepareRecord(const AppRunner& app, bool decided, bool personalised) {
    // This first run makes the app write a record, which is then loaded, changed and written back.
    ASSERT_EQ(app.Run("wait 0.2\npause\nkill\n").exitCode, 0);
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    d->PrivacyPolicyDecided = decided;
    d->ShowPersonalizedAds = personalised;
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic((app.DataDir() / "ss.dat").string(), EncodePlayerSaveData(*d), error)) << error;
    // The run above may have logged ad calls of its own; removing the log leaves only the tested
    // run's entries to count.
    std::filesystem::remove(app.DataDir() / "logs" / "ads.jsonl");
}

TEST(AppAds, StartsOnceWithTheRecordsConsentThenLoadsOneAdOfEachFormat) {
    struct Case {
        bool personalised;
        const char* consent;
    };
    for (const Case c : {Case{true, "1"}, Case{false, "0"}}) {
        SCOPED_TRACE(c.consent);
        AppRunner app;
        // An ASSERT inside a helper returns from the helper only. The wrapper ends the test as
        // well, so it does not go on with a half-prepared record.
        ASSERT_NO_FATAL_FAILURE(PrepareRecord(app, true, c.personalised));
        const std::string dump = app.Path("d.json").string();
        auto run = app.Run("wait 3\ndump " + dump + "\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const auto log = AdLog(app);
        const auto starts = Named(log, "call", "start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]["consent"], c.consent);
        const auto loads = Named(log, "call", "load");
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_EQ(loads[0]["format"], "interstitial");
        EXPECT_EQ(loads[1]["format"], "rewarded");
        EXPECT_GE(loads[0]["time"].get<double>(), starts[0]["time"].get<double>());
        // Half a second later (the default load time) both are ready.
        const auto ready = Named(log, "callback", "ready");
        ASSERT_EQ(ready.size(), 2u);
        // Only the first pair is timed: a load logged at 1.20 s must be ready between 1.68 s and
        // 1.72 s.
        EXPECT_NEAR(ready[0]["time"].get<double>() - loads[0]["time"].get<double>(), 0.5, 0.02);
        EXPECT_EQ(Named(log, "call", "on_destroy").size(), 1u);  // quit passes the close on

        // The checks in the loop run only if an AdSdk object turns up; without this flag a dump
        // lacking it would pass unchecked.
        bool seen = false;
        const auto objects = app.ReadJson("d.json")["objects"];
        for (const auto& o : objects) {
            if (o["name"] != "AdSdk") continue;
            seen = true;
            const auto& state = o["components"][0];
            EXPECT_EQ(state["initialized"], true);
            EXPECT_EQ(state["consent"], c.consent);
            EXPECT_EQ(state["interstitial"], "ready");
            EXPECT_EQ(state["rewarded"], "ready");
        }
        EXPECT_TRUE(seen) << "the dump does not show the SDK";
    }
}

// `service ads start never`, given while the app runs, before the first scene starts the ads.
TEST(AppAds, ASdkThatNeverComesUpIsStartedSixTimesTwoSecondsApart) {
    AppRunner app;
    ASSERT_NO_FATAL_FAILURE(PrepareRecord(app, true, true));
    // Six starts two seconds apart span ten seconds, so a wait of twenty leaves room for a seventh
    // to show up and break the count.
    auto run = app.Run("service ads start never\nwait 20\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto log = AdLog(app);
    const auto starts = Named(log, "call", "start");
    ASSERT_EQ(starts.size(), 6u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i]["time"].get<double>() - starts[i - 1]["time"].get<double>(), 2.0, 0.02) << i;
    // Loads are expected only after a start that succeeded, and here none does.
    EXPECT_TRUE(Named(log, "call", "load").empty());
    EXPECT_EQ(Named(log, "call", "on_destroy").size(), 1u);
}

TEST(AppAds, NothingStartsWithoutAPrivacyDecision) {
    AppRunner app;
    ASSERT_NO_FATAL_FAILURE(PrepareRecord(app, false, false));
    auto run = app.Run("wait 6\npause\nresume\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto log = AdLog(app);
    EXPECT_TRUE(Named(log, "call", "start").empty());
    EXPECT_TRUE(Named(log, "call", "load").empty());
    // An SDK that was never started is not told of the pause either.
    EXPECT_TRUE(Named(log, "call", "on_pause").empty());
}

TEST(AppAds, PauseAndResumeReachAStartedSdk) {
    AppRunner app;
    ASSERT_NO_FATAL_FAILURE(PrepareRecord(app, true, true));
    auto run = app.Run("wait 2\npause\nresume\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> notices;
    for (const auto& l : AdLog(app)) {
        const std::string name = l["name"];
        // rfind with position 0 matches only at the beginning of the name, so calls such as start
        // and load are left out and only the app notices remain.
        if (l["kind"] == "call" && name.rfind("on_", 0) == 0) notices.push_back(name);
    }
    // The whole sequence is compared, so order counts: the pause gives on_pause then on_stop, the
    // resume on_start then on_resume, and quit adds on_destroy.
    EXPECT_EQ(notices, (std::vector<std::string>{"on_pause", "on_stop", "on_start", "on_resume", "on_destroy"}));
}

}  // namespace
}  // namespace spider
