// The player's record through the real executable when the disk, the file or the command
// line is not what the app hopes for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider {
namespace {

namespace fs = std::filesystem;
using testing::AppRunner;
using testing::LoadRecord;

std::vector<uint8_t> WriteRecord(const AppRunner& app, const PlayerSaveData& d) {
    std::vector<uint8_t> bytes = EncodePlayerSaveData(d);
    std::string error;
    EXPECT_TRUE(Files::WriteAtomic((app.DataDir() / "ss.dat").string(), bytes, error)) << error;
    return bytes;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Whether an active object of the dump shows the text.
bool ShowsText(const nlohmann::json& dump, const std::string& text) {
    for (auto& o : dump["objects"])
        if (o["active"] == true && Contains(o["components"].dump(), text)) return true;
    return false;
}

std::string DebugLog(const AppRunner& app) { return app.ReadText(app.DataDir() / "logs" / "debug.log"); }

// A read that fails for a reason other than the content: the file is never replaced, the
// run says so on stderr, in the log and on screen, and saves nothing.
TEST(AppRecordSafety, AnUnreadableSaveFileIsLeftUntouched) {
    struct Case {
        const char* name;
        const char* env;
        void (*prepare)(const AppRunner&);
    };
    const Case cases[] = {
        {"an I/O error on the first read", "SPIDER_TEST_FAIL_FIRST_READ=ss.dat", [](const AppRunner& app) {
             PlayerSaveData d;
             d.PlayerGold = 777;
             WriteRecord(app, d);
         }},
        {"a file far too large to be a record", "", [](const AppRunner& app) {
             PlayerSaveData d;
             d.PlayerGold = 777;
             WriteRecord(app, d);
             fs::resize_file(app.DataDir() / "ss.dat", (uint64_t{16} << 20) + 1);  // sparse: cheap to make
         }},
        {"a folder where the file should be", "", [](const AppRunner& app) {
             fs::create_directories(app.DataDir() / "ss.dat");
             std::ofstream(app.DataDir() / "ss.dat" / "inside") << "kept";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRunner app;
        c.prepare(app);
        const fs::path file = app.DataDir() / "ss.dat";
        const auto before = fs::is_regular_file(file) ? Files::ReadAll(file.string()) : std::nullopt;
        auto run = app.Run("wait 0.5\ndump " + app.Path("d.json").string() + "\nwait 1\npause\nresume\nquit\n", "", c.env);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(Contains(run.output, "could not be read")) << run.output;
        EXPECT_TRUE(Contains(DebugLog(app), "could not be read"));
        EXPECT_TRUE(ShowsText(app.ReadJson("d.json"), "Progress not loaded"));
        if (before) {
            EXPECT_EQ(Files::ReadAll(file.string()), before);
        } else {
            EXPECT_TRUE(fs::is_directory(file));
            EXPECT_EQ(app.ReadText(file / "inside"), "kept");
        }
        EXPECT_FALSE(fs::exists(app.DataDir() / "ss.dat.bad"));
        EXPECT_FALSE(fs::exists(app.DataDir() / "ss.dat.tmp"));
    }
}

// A save that fails is told on stderr and once on screen; each later save tries again.
TEST(AppRecordSafety, AFailedSaveIsReportedAndTriedAgain) {
    AppRunner app;
    // A stale temporary that cannot be replaced: a folder with something in it.
    fs::create_directories(app.DataDir() / "ss.dat.tmp");
    std::ofstream(app.DataDir() / "ss.dat.tmp" / "x") << "x";
    auto run = app.Run("wait 1.2\npause\nresume\nframes 2\ndump " + app.Path("d.json").string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(ShowsText(app.ReadJson("d.json"), "could not be saved"));
    size_t reports = 0;
    for (size_t at = run.output.find("Saving the player record failed"); at != std::string::npos;
         at = run.output.find("Saving the player record failed", at + 1))
        ++reports;
    // Pause, resume and quit each tried; the day's prize was too, unless its write was still
    // waiting when the pause's newer record replaced it.
    EXPECT_GE(reports, 3u) << run.output;
    EXPECT_LE(reports, 4u) << run.output;
    EXPECT_FALSE(fs::exists(app.DataDir() / "ss.dat"));

    // Once the way is clear the next run saves as usual.
    fs::remove_all(app.DataDir() / "ss.dat.tmp");
    auto again = app.Run("wait 1.2\npause\nquit\n");
    EXPECT_FALSE(Contains(again.output, "failed")) << again.output;
    EXPECT_TRUE(LoadRecord(app));
}

TEST(AppRecordSafety, BadArgumentsExitTwoNamingTheArgument) {
    AppRunner app;
    std::ofstream(app.Path("file.txt")) << "not a folder";
    fs::create_directories(app.Path("folder"));
    std::ofstream(app.Path("ok.txt")) << "quit\n";
    const std::string data = " --headless --data-dir '" + app.DataDir().string() + "'";
    const std::string script = " --script '" + app.Path("ok.txt").string() + "'";
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {data + script + " --seed -5", "--seed"},
        {data + script + " --seed 18446744073709551616", "--seed"},
        {data + script + " --seed 12abc", "--seed"},
        {" --headless --data-dir ''" + script, "--data-dir"},
        {" --headless --data-dir '" + app.Path("file.txt").string() + "'" + script, "--data-dir"},
        {data + " --script '" + app.Path("folder").string() + "'", "--script"},
        {data + " --script '" + app.Path("none.txt").string() + "'", "--script"},
        {data + script + " --safe-area 0,0,0,1080", "--safe-area"},
        {data + script + " --safe-area 0,0,1920,0", "--safe-area"},
        {data + script + " --dt 1e-10", "--dt"},
        {data + script + " --dt -0.5", "--dt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto run = app.RunArgs(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_TRUE(Contains(run.output, c.message)) << run.output;
    }
    EXPECT_EQ(app.RunArgs(data + script + " --seed 18446744073709551615").exitCode, 0);
}

TEST(AppRecordSafety, ScriptCountsTooLargeToRunAreBadLines) {
    struct Case {
        std::string line;
        std::string extra;
    };
    const Case cases[] = {
        {"frames 100000000000", ""},
        {"frames 1e300", ""},
        {"wait 1e12", ""},
        {"wait 2", "--dt 0.0000001"},
        {"drag 1 1 5 5 1e9", ""},
        {"clock +1e300", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AppRunner app;
        auto run = app.Run("frames 1\n" + c.line + "\nquit\n", c.extra);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_TRUE(Contains(run.output, ":2:")) << run.output;
    }
}

TEST(AppRecordSafety, AnUnknownLanguageFallsBackToEnglishWithALogLine) {
    AppRunner app;
    auto run = app.Run("wait 1.2\ndump " + app.Path("d.json").string() + "\nquit\n", "--lang xx-YY");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(DebugLog(app), "Device language \"xx-YY\" has no text table; using English"));
    EXPECT_TRUE(ShowsText(app.ReadJson("d.json"), "PLAY SPIDER"));
}

TEST(AppRecordSafety, ServiceSettingsLargerThanAMebibyteAreNotRead) {
    AppRunner app;
    std::string big = "{\"analytics\": {\"fail\": true}, \"pad\": \"" + std::string(1 << 20, 'x') + "\"}";
    std::ofstream(app.DataDir() / "services.json") << big;
    auto run = app.Run("wait 1.2\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(DebugLog(app), "services.json was not read"));
}

// Values out of range are repaired and logged; the file as it was is kept beside the record.
TEST(AppRecordSafety, OutOfRangeValuesAreRepairedAndTheOriginalKept) {
    AppRunner app;
    PlayerSaveData d;
    d.PlayerLevel = -3;
    d.PlayerXP = -50;
    d.fillAmount = std::nanf("");
    d.LanguageIndex = 99;
    d.savedGameMode = 7;
    d.totalWin_2 = -1;
    d.savedGameMoves = -4;
    d.CardBackground = 99;
    d.CardFront = -1;
    d.Background = 42;
    const auto original = WriteRecord(app, d);
    auto run = app.Run("wait 1.2\npause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto r = LoadRecord(app);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PlayerLevel, 1);
    EXPECT_EQ(r->PlayerXP, 0);
    EXPECT_EQ(r->fillAmount, 0.0f);
    EXPECT_EQ(r->LanguageIndex, 0);
    EXPECT_EQ(r->savedGameMode, 0);
    EXPECT_EQ(r->totalWin_2, 0);
    EXPECT_EQ(r->savedGameMoves, 0);
    // Theme choices are looked up safely and kept, so a larger catalogue can show them.
    EXPECT_EQ(r->CardBackground, 99);
    EXPECT_EQ(Files::ReadAll((app.DataDir() / "ss.dat.bad").string()), original);
    const std::string log = DebugLog(app);
    EXPECT_TRUE(Contains(log, "PlayerLevel -3 is out of range; set to 1")) << log;
    EXPECT_TRUE(Contains(log, "LanguageIndex 99")) << log;
    EXPECT_TRUE(Contains(log, "Saved card back 99 is not in the catalogue; drawing the first")) << log;
    EXPECT_TRUE(Contains(log, "Saved card design -1 is not in the catalogue")) << log;
    EXPECT_TRUE(Contains(log, "Saved background 42 is not in the catalogue")) << log;
}

// A suit count outside the four is played as four suits, and the game continues next time.
TEST(AppRecordSafety, AnUnknownSuitCountStartsAGameThatContinues) {
    AppRunner app;
    PlayerSaveData d;
    d.savedGameType = 4;
    WriteRecord(app, d);
    auto first = testing::DealSpiderAndQuit(app);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto r = LoadRecord(app);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->anyOngoingGame);
    EXPECT_GE(r->savedGameType, 0);
    EXPECT_LE(r->savedGameType, 3);
    auto second = app.Run("wait 1.5\ndump " + app.Path("d.json").string() + "\nquit\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(app.ReadJson("d.json")["scene"], 2) << DebugLog(app);
    EXPECT_FALSE(Contains(DebugLog(app), "cannot be continued"));
}

// Whatever drops a saved game, the file as it was loaded is kept beside the record first.
TEST(AppRecordSafety, DroppingASavedGameKeepsTheFileAsItWas) {
    struct Case {
        const char* name;
        void (*damage)(PlayerSaveData&);
    };
    const Case cases[] = {
        {"storage of the wrong shape", [](PlayerSaveData& d) { d.SavedDeck.resize(17); }},
        {"a table whose cards do not add up", [](PlayerSaveData& d) {
             for (int k = 0; k < 104; ++k) d.SavedDeck[static_cast<size_t>(k)] = k;
             d.ColumnsCardCount[0] = 3;  // ids 0, 0, 0: one card in three places
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRunner app;
        PlayerSaveData d;
        d.anyOngoingGame = true;
        d.PlayerGold = 1234;
        c.damage(d);
        const auto original = WriteRecord(app, d);
        auto run = app.Run("wait 1.5\ndump " + app.Path("d.json").string() + "\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(app.ReadJson("d.json")["scene"], 1);
        auto r = LoadRecord(app);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->anyOngoingGame);
        EXPECT_EQ(r->PlayerGold, 1234 + testing::kDailyPrize);  // the menu paid its daily prize
        EXPECT_EQ(Files::ReadAll((app.DataDir() / "ss.dat.bad").string()), original);
        EXPECT_TRUE(Contains(DebugLog(app), "was kept as"));
    }
}

// Starts on the damaged record: its game continues, the repair is logged, the file as it
// was lies beside the record, and `out` is the record after the run.
void ContinueRepaired(const AppRunner& app, const PlayerSaveData& damaged, const std::string& logLine,
                      PlayerSaveData& out) {
    const auto original = WriteRecord(app, damaged);
    auto run = app.Run("wait 1.5\ndump " + app.Path("d.json").string() + "\npause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(app.ReadJson("d.json")["scene"], 2);
    EXPECT_TRUE(Contains(DebugLog(app), logLine));
    EXPECT_EQ(Files::ReadAll((app.DataDir() / "ss.dat.bad").string()), original);
    auto r = LoadRecord(app);
    ASSERT_TRUE(r);
    out = *r;
}

// Spiderette uses seven of the record's ten columns. A count left in column 8 by a Spider
// game is cleared when the next game is saved, and repaired when a record holds one.
TEST(AppRecordSafety, UnusedColumnsAreWrittenEmptyAndAStaleCountIsRepaired) {
    AppRunner app;
    PlayerSaveData d;
    d.savedGameMode = 1;
    d.ColumnsCardCount[8] = 12;  // what a Spider win whose last set came off column 8 left
    d.ColumnsClosedCardCount[8] = 3;
    WriteRecord(app, d);
    auto first = app.Run("wait 1.2\n" + testing::kTakeDailyPrize + "tap-object PlaySpiderette\nwait 3\npause\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto saved = LoadRecord(app);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->anyOngoingGame);
    EXPECT_EQ(saved->savedGameMode, 1);
    for (size_t c = 7; c < 10; ++c) {
        EXPECT_EQ(saved->ColumnsCardCount[c], 0) << c;
        EXPECT_EQ(saved->ColumnsClosedCardCount[c], 0) << c;
    }

    // A record that still holds a stale count continues all the same.
    PlayerSaveData stale = *saved;
    stale.ColumnsCardCount[9] = 4;
    PlayerSaveData repaired;
    ASSERT_NO_FATAL_FAILURE(ContinueRepaired(app, stale, "Unused column 9 held the card count 4; set to 0", repaired));
    EXPECT_TRUE(repaired.anyOngoingGame);
    EXPECT_EQ(repaired.ColumnsCardCount[9], 0);
}

// An undo record that fits no table of the mode is dropped as the game continues, the file
// as it was kept first; the records around it stay.
TEST(AppRecordSafety, UndoRecordsThatFitNoTableAreDroppedWithTheFileKept) {
    AppRunner app;
    ASSERT_EQ(testing::DealSpiderAndQuit(app).exitCode, 0);
    auto saved = LoadRecord(app);
    ASSERT_TRUE(saved);
    PlayerSaveData d = *saved;
    const Move deal{MoveType::Distribution, 0, 0, nullptr, false};
    d.savedMoveList = {deal, Move{MoveType::Card, 12, 3, std::make_shared<std::vector<int32_t>>(1, 5), false}, deal};
    PlayerSaveData repaired;
    ASSERT_NO_FATAL_FAILURE(ContinueRepaired(app, d, "Undo record 1 fits no table and was dropped", repaired));
    EXPECT_EQ(repaired.savedMoveList.size(), 2u);
}

}  // namespace
}  // namespace spider
