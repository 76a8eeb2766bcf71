// The menu's reward flow through the real executable: the daily prize, the level-up prize,
// the spinner and the video that multiplies a prize.
#include <gtest/gtest.h>

#include <fstream>

#include "support/app_runner.h"
#include "support/last_move_game.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LoadRecord;

// A panel missing from the dump counts as not shown, so a check that a panel is closed also passes
// when the object does not exist.
bool PanelShown(const nlohmann::json& dump, const std::string& panel) {
    for (auto& o : dump["objects"])
        if (o["path"] == "MenuPanels/" + panel + "Panel") return o["active"].get<bool>();
    return false;
}
std::string Text(const nlohmann::json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path)
            for (auto& c : o["components"])
                if (c.contains("text")) return c["text"].get<std::string>();
    return "<none>";
}

TEST(AppPrizes, TheDailyPrizeIsDueOnTheFirstVisitAndThenADayAfterTheRecordWasMade) {
    AppRunner app;
    // The first dump is taken before the privacy question is answered, the second after the prize
    // was claimed and the coins had two seconds to arrive.
    auto run = app.Run("wait 1.5\ndump " + app.Path("open.json").string() + "\n" + testing::kAnswerPrivacy +
                       "tap-object ClaimNoExtra\nwait 2\ndump " + app.Path("after.json").string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(PanelShown(app.ReadJson("open.json"), "DailyReward"));
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    // The claim without a video pays 1, on top of the 3 gold of a new record.
    EXPECT_EQ(d->PlayerGold, 3 + 1);
    EXPECT_FALSE(d->FirstEnter);
    auto after = app.ReadJson("after.json");
    EXPECT_FALSE(PanelShown(after, "DailyReward"));
    EXPECT_EQ(Text(after, "MenuCanvas/GoldPanel/GoldText"), "4") << "the counter ends at the saved gold";

    // The visits share one record, so their order matters. 09:59 is a minute short of a day and
    // must not restart the count, or 10:00 would not be due. The 10:00 visit claims nothing, yet
    // two hours later no prize is due: being offered it is enough to start a new day.
    struct Visit {
        const char* clock;
        bool due;
    };
    // The record was made at 10:00 on the 27th; the first prize did not stamp it.
    for (const Visit v : {Visit{"2026-12-28T09:59:00", false}, Visit{"2026-12-28T10:00:00", true},
                          Visit{"2026-12-28T12:00:00", false}}) {
        auto r = app.Run("wait 1.5\ndump " + app.Path("v.json").string() + "\nquit\n", std::string("--clock ") + v.clock);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(PanelShown(app.ReadJson("v.json"), "DailyReward"), v.due) << v.clock;
    }
}

// A record whose last game raised the level, with the daily prize already taken today.
PlayerSaveData LevelledUp(PlayerSaveData d) {
    d.FirstEnter = false;
    // Less than a day before the tests' start on the 27th, so the daily prize is not due and the
    // level-up panel is the one that opens.
    d.lastTimeEntered = DateTime::FromCivil(2026, 12, 27, 9, 0, 0);
    // This flag decides whether the prize is offered; the fill below does not.
    d.playerLevelUp = true;
    d.fillAmount = 1.0f;
    d.PlayerLevel = 4;
    d.PrivacyPolicyDecided = true;
    return d;
}

TEST(AppPrizes, ALevelUpPrizeMultipliedByACompletedVideo) {
    struct Case {
        const char* rewarded;
        bool stop;  // tap the dial first; the video button stops it otherwise
        bool paysMultiple;
    };
    for (const Case c : {Case{"complete", true, true}, Case{"complete", false, true}, Case{"skip", true, false}}) {
        AppRunner app;
        // The prepared record is kept because the expected gold is counted from it.
        const PlayerSaveData before = testing::PrepareRecord(app, [](PlayerSaveData& d) { d = LevelledUp(d); });
        std::ofstream(app.DataDir() / "services.json")
            << R"({"ads": {"rewarded": ")" << c.rewarded << R"(", "load_seconds": 0.2, "show_seconds": 1}})";
        std::string script = "wait 1.5\ndump " + app.Path("open.json").string() + "\n";
        if (c.stop) script += "tap-object StopSpin\n";
        // The dump 0.1 seconds after the press falls within the one-second video, while the panel
        // still shows the multiplier. The three seconds that follow leave room for the video to
        // end and the coins to fly.
        script += "tap-object RewardedLevelBonus\nwait 0.1\ndump " + app.Path("stopped.json").string() +
                  "\nwait 3\ndump " + app.Path("end.json").string() + "\nquit\n";
        auto run = app.Run(script);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto open = app.ReadJson("open.json");
        ASSERT_TRUE(PanelShown(open, "LevelUp")) << c.rewarded;
        EXPECT_EQ(Text(open, "MenuPanels/LevelUpPanel/Card/LevelBadge/Level"), "4");
        // Where the dial stops is not fixed, so the test accepts any of the three values and
        // counts with the one it reads.
        const std::string shown = Text(app.ReadJson("stopped.json"), "MenuPanels/LevelUpPanel/Card/Spinner/Multiplier");
        ASSERT_TRUE(shown == "x2" || shown == "x3" || shown == "x5") << shown;
        // The check above guarantees one digit after the x, so "x3" gives 3.
        const int multiplier = shown[1] - '0';
        auto d = LoadRecord(app);
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->playerLevelUp);
        // A completed video at x5 adds 5. A skipped one still adds the plain 1 and clears the
        // flag, although the panel stays open, so the prize is neither lost nor offered again.
        EXPECT_EQ(d->PlayerGold, before.PlayerGold + (c.paysMultiple ? multiplier : 1)) << c.rewarded;
        auto end = app.ReadJson("end.json");
        EXPECT_EQ(PanelShown(end, "LevelUp"), !c.paysMultiple) << "a skipped video leaves the panel open";
        if (c.paysMultiple) {
            EXPECT_EQ(Text(end, "MenuCanvas/GoldPanel/GoldText"), std::to_string(d->PlayerGold)) << "the coins flew";
        }
    }
}

TEST(AppPrizes, TheLevelUpPrizeIsPaidOnTheFlagAloneAndOnlyOnce) {
    // A second win before the menu was seen moved the bar on from full: still paid.
    for (float fill : {1.0f, 0.4f}) {
        AppRunner app;
        // The fill is set after LevelledUp, which would otherwise put it back to 1.
        const PlayerSaveData before = testing::PrepareRecord(app, [fill](PlayerSaveData& d) {
            d = LevelledUp(d);
            d.fillAmount = fill;
        });
        auto run = app.Run("wait 1.5\ndump " + app.Path("open.json").string() + "\ntap-object ClaimNoExtra\nwait 2\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(PanelShown(app.ReadJson("open.json"), "LevelUp")) << fill;
        auto d = LoadRecord(app);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->PlayerGold, before.PlayerGold + 1);
        EXPECT_FALSE(d->playerLevelUp);
        // The next visit offers nothing.
        ASSERT_EQ(app.Run("wait 1.5\ndump " + app.Path("next.json").string() + "\nquit\n").exitCode, 0);
        // The second start uses the record the first one saved, so a flag left set there would
        // open the panel again.
        EXPECT_FALSE(PanelShown(app.ReadJson("next.json"), "LevelUp"));
        EXPECT_EQ(LoadRecord(app)->PlayerGold, before.PlayerGold + 1);
    }
}

}  // namespace
}  // namespace spider
