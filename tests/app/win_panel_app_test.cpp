// The win panel through the real executable: the win's interstitial comes first, the panel
// follows its dismissal (or opens at once without an ad), its sequence ends on the game's
// numbers, and its New Game asks for one more interstitial and deals without a loss.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/SaveFile.h"
#include "game/GameDynamics.h"
#include "support/app_runner.h"
#include "support/last_move_game.h"

namespace spider {
namespace {

using namespace spider::testing;  // the app runner and the prepared last-move game

std::vector<nlohmann::json> AdCalls(const AppRunner& app, const std::string& kind, const std::string& name) {
    std::vector<nlohmann::json> out;
    std::ifstream in(app.DataDir() / "logs" / "ads.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto l = nlohmann::json::parse(line);
        if (l["kind"] == kind && l["name"] == name && l.value("format", "") == "interstitial") out.push_back(l);
    }
    return out;
}

std::string TextOf(const nlohmann::json& view, const std::string& name) {
    if (const nlohmann::json* o = Object(view, name))
        for (const auto& c : (*o)["components"])
            if (c.contains("text")) return c["text"].get<std::string>();
    return "<none>";
}

// The star's width on screen: nothing until it pops in.
double Width(const nlohmann::json& view, const std::string& name) {
    const nlohmann::json* o = Object(view, name);
    return o && !(*o)["rect"].is_null() ? (*o)["rect"][2].get<double>() : 0;
}

// Plays the prepared last move, then `after` (dumps and taps), with the ad SDK set by `ads`.
Won PlayTheWin(const AppRunner& app, const std::string& ads, const std::string& after) {
    return PlayPreparedWin(app, R"({"ads": )" + ads + "}", after);
}

TEST(AppWinPanel, OpensAfterTheWinsInterstitialAndEndsOnTheGamesNumbers) {
    AppRunner app;
    auto dump = [&](const char* name) { return "dump " + app.Path(name).string() + "\n"; };
    // The set flies for about a second; the ad then covers the screen for two.
    const Won w = PlayTheWin(app, R"({"show_seconds": 2})",
                             "wait 1.6\n" + dump("ad.json") + "wait 2.5\n" + dump("open.json") + "wait 1.2\n" +
                                 dump("mid.json") + "wait 8\n" + dump("end.json") +
                                 "tap-object StartNewGame\nwait 2\n" + dump("next.json") + "pause\nquit\n");
    ASSERT_EQ(w.exitCode, 0) << w.output;

    const auto shows = AdCalls(app, "call", "show");
    const auto dismissals = AdCalls(app, "callback", "dismiss");
    ASSERT_EQ(shows.size(), 2u) << "one for the win, one for New Game";
    ASSERT_GE(dismissals.size(), 1u);
    const double dismissed = dismissals[0]["time"].get<double>();

    const auto ad = app.ReadJson("ad.json"), open = app.ReadJson("open.json");
    ASSERT_LT(ad["time"].get<double>(), dismissed);
    EXPECT_FALSE(Active(ad, "WinPanel")) << "the panel opened under the ad";
    ASSERT_GT(open["time"].get<double>(), dismissed);
    EXPECT_TRUE(Active(open, "WinPanel"));
    EXPECT_TRUE(Active(open, "OnGameEndQuitPressed"));

    // Mid-sequence: the first bonus is in, the last not yet.
    const auto mid = app.ReadJson("mid.json");
    EXPECT_TRUE(Active(mid, "MovesBonus"));
    EXPECT_FALSE(Active(mid, "SuitsBonus"));

    // The end: the game's moves and time, the bonuses, the final score and its stars.
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    const float time = d->minTime_1;  // the won game's end time
    const int32_t base = w.before.savedGameScore - 1 + 100;  // the move and the completed set
    const int32_t moves = w.before.savedGameMoves + 1;
    const int32_t final = GameDynamics::CalculateFinalScore(base, time, moves, GameType::Suit_1);
    const auto end = app.ReadJson("end.json");
    EXPECT_EQ(TextOf(end, "MovesValue"), std::to_string(moves));
    const int whole = static_cast<int>(time);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    EXPECT_EQ(TextOf(end, "TimeValue"), clock);
    EXPECT_EQ(TextOf(end, "SuitsValue"), "1");
    EXPECT_EQ(TextOf(end, "MovesBonus"), "+" + std::to_string(GameDynamics::CalculateMoveBonus(GameType::Suit_1, moves)));
    EXPECT_EQ(TextOf(end, "TimeBonus"), "+" + std::to_string(GameDynamics::CalculateTimeBonus(time)));
    EXPECT_EQ(TextOf(end, "SuitsBonus"), "+1000");
    EXPECT_EQ(TextOf(end, "ScoreValue"), std::to_string(final));
    ASSERT_LT(final, 4500);
    EXPECT_GT(Width(end, "Star1"), 50);
    EXPECT_LT(Width(end, "Star2"), 1);
    EXPECT_LT(Width(end, "Star3"), 1);
    // The first win of a new player raises level 1 to 2; the bar ends empty.
    EXPECT_EQ(TextOf(end, "LevelValue"), "2");
    EXPECT_TRUE(Active(end, "BestScoreBadge"));

    // New Game: a fresh deal of the same game, and the won game is not counted as lost.
    const auto next = app.ReadJson("next.json");
    EXPECT_EQ(next["scene"], 2);
    EXPECT_FALSE(Active(next, "WinPanel"));
    EXPECT_TRUE(Active(next, "UndoButton"));
    const std::string events = app.ReadText(app.DataDir() / "logs" / "analytics.jsonl");
    EXPECT_EQ(events.find("game_lose"), std::string::npos);
    EXPECT_EQ(d->totalGame_1, w.before.totalGame_1 + 1);
}

TEST(AppWinPanel, OpensAtOnceWhenNoInterstitialCanBeShown) {
    for (const char* ads : {R"({"interstitial": "none"})", R"({"interstitial": "fail"})"}) {
        SCOPED_TRACE(ads);
        AppRunner app;
        const Won w = PlayTheWin(app, ads, "wait 1.3\ndump " + app.Path("open.json").string() + "\nquit\n");
        ASSERT_EQ(w.exitCode, 0) << w.output;
        EXPECT_TRUE(AdCalls(app, "call", "show").empty());
        const auto open = app.ReadJson("open.json");
        EXPECT_TRUE(Active(open, "WinPanel"));
        EXPECT_TRUE(Active(open, "OnGameEndQuitPressed"));
    }
}

}  // namespace
}  // namespace spider
