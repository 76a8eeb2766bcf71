// The developer run --autoplay: a few deals of each mode played through the real game with
// pauses, undos, power-ups and the saved game continued mixed in, every check holding.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "prepared_game.h"
#include "support/app_runner.h"

namespace spider::testing {
namespace {

AppRun AutoPlay(const AppRunner& app, const std::string& args) {
    return app.RunArgs("--headless --data-dir '" + app.DataDir().string() + "' --lang en-US " + args);
}

int GameLines(const std::string& output) {
    const std::regex line("(^|\n)game [0-9]+: (won|stuck)");
    return static_cast<int>(std::distance(std::sregex_iterator(output.begin(), output.end(), line), std::sregex_iterator()));
}

TEST(AutoPlay, AFewDealsOfEachModeAndSuitCountPlayWithoutABreak) {
    struct Case {
        const char* args;
        int games;
    };
    // Seeds whose short runs also pause, undo, use a power-up and continue a killed game.
    const Case cases[] = {
        {"--autoplay 3 --seed 3", 3},
        {"--autoplay 3 --seed 6 --mode spiderette", 3},
        {"--autoplay 2 --seed 6 --suits 4", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        AppRunner app;
        const AppRun run = AutoPlay(app, c.args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(GameLines(run.output), c.games) << run.output;
        EXPECT_TRUE(std::regex_search(run.output, std::regex("games " + std::to_string(c.games) +
                                                             " won [0-9]+ stuck [0-9]+ invariant-breaks 0\n")))
            << run.output;
        EXPECT_EQ(run.output.find("invariant break"), std::string::npos) << run.output;
    }
}

TEST(AutoPlay, TheSameSeedPlaysTheSameGames) {
    AppRunner a, b;
    const AppRun first = AutoPlay(a, "--autoplay 2 --seed 4 --mode spiderette");
    const AppRun second = AutoPlay(b, "--autoplay 2 --seed 4 --mode spiderette");
    auto moves = [](const std::string& out) {
        std::string lines;
        const std::regex line("game [0-9]+: [^\n]*, moves [0-9]+, frames [0-9]+");
        for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
            lines += it->str() + "\n";
        return lines;
    };
    EXPECT_FALSE(moves(first.output).empty()) << first.output;
    EXPECT_EQ(moves(first.output), moves(second.output));
}

TEST(AutoPlay, BadOptionsStopTheRunWithAMessage) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--autoplay 0", "--autoplay takes a number of games"},
        {"--autoplay many", "--autoplay takes a number of games"},
        {"--autoplay", "--autoplay needs a value"},
        {"--autoplay 2 --mode klondike", "--mode takes spider or spiderette"},
        {"--autoplay 2 --suits 5", "--suits takes 1 to 4"},
        {"--mode spiderette", "--mode and --suits go with --autoplay"},
        {"--suits 2", "--mode and --suits go with --autoplay"},
        {"--autoplay 2 --script play.txt", "--autoplay plays by itself and takes no --script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        AppRunner app;
        const AppRun run = AutoPlay(app, c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// The run deals its own mode and suits: a folder holding a player's game in progress is
// refused before the game opens, and that game is still there, as it was, to continue.
TEST(AutoPlay, AFolderWithAGameInProgressIsRefusedAndItsGameKept) {
    AppRunner app;
    PlayerSaveData game = IdentityDeckGame(PrepareRecord(app, [](PlayerSaveData&) {}), 2, 50);
    PutColumn(game, 0, Descending(38, 26));
    ASSERT_TRUE(WriteRecord(app, game));
    const AppRun run = AutoPlay(app, "--autoplay 2 --mode spiderette --suits 2");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("the data folder holds a game in progress"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("game 1:"), std::string::npos) << run.output;
    const auto after = LoadRecord(app);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->anyOngoingGame);
    EXPECT_EQ(after->savedGameMode, 0);
    EXPECT_EQ(after->savedGameType, 0);
    EXPECT_EQ(after->SavedDeck, game.SavedDeck);
    EXPECT_EQ(after->ColumnsCardCount, game.ColumnsCardCount);
    EXPECT_EQ(after->CompletedSetCount, 2);
}

}  // namespace
}  // namespace spider::testing
