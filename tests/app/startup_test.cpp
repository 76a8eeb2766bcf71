// The real executable, driven headless by scripts.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider {
namespace {

using testing::AppRunner;

// Comes back empty when the file can't be read. Of the decoded result just the data part is passed
// on, so tests that care about the content compare its fields as well.
std::optional<PlayerSaveData> LoadRecord(const std::filesystem::path& p) {
    auto bytes = Files::ReadAll(p.string());
    if (!bytes) return std::nullopt;
    return DecodePlayerSaveData(*bytes).data;
}

// Returns void because ASSERT_TRUE leaves its function with a plain return. That return ends this
// helper and not the calling test, which goes on after a failed write.
void WriteRecord(const std::filesystem::path& p, const PlayerSaveData& d) {
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(p.string(), EncodePlayerSaveData(d), error)) << error;
}

TEST(AppStartup, PauseResumeQuitLeaveAValidSaveFile) {
    AppRunner app;
    auto run = app.Run("frames 10\npause\nresume\nframes 5\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto record = LoadRecord(app.DataDir() / "ss.dat");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->UltimateVersion, 7);
    EXPECT_EQ(record->PlayerName, "Player2804");
    EXPECT_EQ(record->PlayerGold, 3);
    // After a normal exit no temporary file may be left beside the record.
    EXPECT_FALSE(std::filesystem::exists(app.DataDir() / "ss.dat.tmp"));
    std::string log = app.ReadText(app.DataDir() / "logs" / "debug.log");
    EXPECT_NE(log.find("USER FILE NOT EXIST"), std::string::npos);
}

TEST(AppStartup, SplashSwitchesAfterOneSecondByTheSavedGame) {
    for (bool ongoing : {false, true}) {
        AppRunner app;
        if (ongoing) {
            // A real game in progress: dealt, then the app paused and killed.
            ASSERT_EQ(app.Run("wait 1.2\n" + testing::kTakeDailyPrize + "tap-object PlaySpider\nwait 3\npause\nkill\n").exitCode, 0);
        } else {
            WriteRecord(app.DataDir() / "ss.dat", PlayerSaveData());
        }
        // The dumps fall at 0.9 s and 0.9 + 0.2 = 1.1 s of script time, so the switch has to
        // happen between them. A splash that is too short fails the first scene check, one that is
        // too long fails the second.
        auto run = app.Run("wait 0.9\ndump " + app.Path("before.json").string() + "\nwait 0.2\ndump " +
                           app.Path("after.json").string() + "\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto before = app.ReadJson("before.json");
        auto after = app.ReadJson("after.json");
        EXPECT_EQ(before["scene"], 0);
        EXPECT_EQ(after["scene"], ongoing ? 2 : 1);
        // The root and the session flags came along; the splash did not.
        bool root = false, splash = false;
        for (auto& o : after["objects"]) {
            if (o["name"] == "UltimateScript") root = true;
            if (o["name"] == "SplashScreen") splash = true;
        }
        EXPECT_TRUE(root);
        EXPECT_FALSE(splash);
    }
}

TEST(AppStartup, DumpListsObjectsWithTheDocumentedKeys) {
    AppRunner app;
    auto run = app.Run("frames 2\ndump " + app.Path("scene.json").string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto j = app.ReadJson("scene.json");
    for (const char* key : {"frame", "time", "scene", "objects"}) EXPECT_TRUE(j.contains(key)) << key;
    // An empty list would let the loop below pass without checking a single key, so the test stops
    // here.
    ASSERT_FALSE(j["objects"].empty());
    for (auto& o : j["objects"])
        for (const char* key : {"path", "name", "tag", "layer", "active", "position", "rect", "components"})
            EXPECT_TRUE(o.contains(key)) << key;
    // The dump directly follows two frames and must not advance the count itself.
    EXPECT_EQ(j["frame"], 2);
}

TEST(AppStartup, ScreenshotIsWritten) {
    AppRunner app;
    auto run = app.Run("frames 2\nscreenshot " + app.Path("shot.png").string() + "\nquit\n", "--size 800x450");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // file_size throws when the file is missing, so a screenshot that was never written fails the
    // test too.
    EXPECT_GT(std::filesystem::file_size(app.Path("shot.png")), 1000u);
}

TEST(AppStartup, BadScriptLineStopsWithItsLineNumber) {
    AppRunner app;
    auto run = app.Run("frames 2\n\nfly away\nquit\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(":3:"), std::string::npos) << run.output;
    // Here the command itself is valid and fails while running, because no object has that name.
    // It has to stop the run and report its line in the same way.
    auto missing = app.Run("tap-object NoSuchThing\n");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.output.find(":1:"), std::string::npos) << missing.output;
}

TEST(AppStartup, KillAfterPauseKeepsWhatThePauseWrote) {
    AppRunner app;
    auto run = app.Run("frames 3\npause\nkill\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(LoadRecord(app.DataDir() / "ss.dat"));
    // A second runner is needed, since the first one's data directory already holds the record its
    // pause wrote.
    auto none = AppRunner();
    auto killed = none.Run("frames 3\nkill\n");
    EXPECT_EQ(killed.exitCode, 0) << killed.output;
    EXPECT_FALSE(std::filesystem::exists(none.DataDir() / "ss.dat"));  // nothing is written before a pause
}

TEST(AppStartup, DamagedSaveFileIsKeptAsideAndAFreshRecordStarts) {
    AppRunner app;
    PlayerSaveData d;
    // Differs from the 3 gold of a new record, so the gold check at the end can tell a fresh start
    // from a salvaged one.
    d.PlayerGold = 777;
    auto bytes = EncodePlayerSaveData(d);
    bytes.resize(bytes.size() / 2);  // truncated mid-write by some earlier crash
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic((app.DataDir() / "ss.dat").string(), bytes, error));
    // The run has to last beyond the splash, because the gold expected below includes the prize
    // paid in the menu.
    auto run = app.Run("frames 70\npause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The file set aside must match the damaged bytes exactly. A missing file gives an empty
    // optional, which never equals them.
    EXPECT_EQ(Files::ReadAll((app.DataDir() / "ss.dat.bad").string()), bytes);
    auto fresh = LoadRecord(app.DataDir() / "ss.dat");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->PlayerGold, 3 + testing::kDailyPrize);  // and the menu paid its daily prize
    EXPECT_NE(app.ReadText(app.DataDir() / "logs" / "debug.log").find("damaged"), std::string::npos);
}

// The upgrade steps, through a real file: write an older record, start, quit, read back.
TEST(AppStartup, OlderRecordsAreUpgradedStepByStep) {
    // The fields up to cardBack are written into the old record, apart from the version itself
    // being raised to 7. The want fields and freshTime describe the record read back.
    struct Case {
        int version;
        int level;
        int64_t gold;
        bool emptyColumn;
        int cardBack;
        int64_t wantGold;
        int wantLevel;
        bool wantEmptyColumn;
        int wantCardBack;
        bool freshTime;
    };
    // Version 1 resets the most: level 9 becomes 1, gold 50 becomes 1 and card back 0 becomes 8.
    // Version 4 keeps level 6, its gold 50 becomes 6, and card back 3 stays because it isn't 0.
    // Version 6 keeps its gold and changes just the card back, and version 7 passes through
    // unchanged.
    const Case cases[] = {
        {1, 9, 50, false, 0, 1, 1, true, 8, true},
        {4, 6, 50, false, 3, 6, 6, false, 3, true},
        {6, 6, 50, false, 0, 50, 6, false, 8, false},
        {7, 6, 50, false, 0, 50, 6, false, 0, false},
    };
    for (const auto& c : cases) {
        AppRunner app;
        PlayerSaveData d;
        d.UltimateVersion = c.version;
        d.PlayerLevel = c.level;
        d.PlayerGold = c.gold;
        d.EmptyColumnDistribute = c.emptyColumn;
        d.CardBackground = c.cardBack;
        // Lies years before the run's clock, so a time that was kept can't be mistaken for one
        // that was renewed.
        d.lastTimeEntered = DateTime::FromCivil(2020, 1, 1);
        // Dated at the run's clock, so only the upgrade can take it away.
        d.Tasks.push_back(Task(2, 1, DateTime::FromCivil(2026, 12, 27, 10, 0, 0), TaskType::WinGame_Suit_2));
        // A marker that shows whether the saved deck survives; the version 1 row expects 0 in its
        // place.
        d.SavedDeck[0] = 42;
        WriteRecord(app.DataDir() / "ss.dat", d);
        // Two frames keep the run short of the menu. Its daily prize would otherwise be added to
        // the gold and break wantGold.
        auto run = app.Run("frames 2\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto r = LoadRecord(app.DataDir() / "ss.dat");
        ASSERT_TRUE(r);
        SCOPED_TRACE("version " + std::to_string(c.version));
        EXPECT_EQ(r->UltimateVersion, 7);
        EXPECT_EQ(r->PlayerGold, c.wantGold);
        EXPECT_EQ(r->PlayerLevel, c.wantLevel);
        EXPECT_EQ(r->EmptyColumnDistribute, c.wantEmptyColumn);
        EXPECT_EQ(r->CardBackground, c.wantCardBack);
        // Versions up to 6 drop their tasks; the daily tasks then start three new ones.
        ASSERT_EQ(r->Tasks.size(), 3u);
        // Id and progress must both match, as a newly started task could share one of them. In the
        // version 7 row the old task stays first and the list is still filled up to three.
        const bool keptOld = r->Tasks[0].Id() == 2 && r->Tasks[0].CurrentProgress() == 1;
        EXPECT_EQ(keptOld, c.version == 7);
        EXPECT_EQ(r->SavedDeck[0], c.version <= 1 ? 0 : 42);
        bool fresh = r->lastTimeEntered.ticks >= DateTime::FromCivil(2026, 12, 27).ticks;
        EXPECT_EQ(fresh, c.freshTime);
    }
}

TEST(AppStartup, MalformedGameInProgressIsDroppedButTheRestKept) {
    AppRunner app;
    PlayerSaveData d;
    d.anyOngoingGame = true;
    d.PlayerGold = 1234;
    // The flag claims a game in progress, but 17 cards can't be a whole deck. This mismatch is
    // what makes the game malformed.
    d.SavedDeck.resize(17);
    WriteRecord(app.DataDir() / "ss.dat", d);
    auto run = app.Run("wait 1.2\ndump " + app.Path("scene.json").string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(app.ReadJson("scene.json")["scene"], 1);  // not into a broken game
    auto r = LoadRecord(app.DataDir() / "ss.dat");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->anyOngoingGame);
    // The old 1234 plus the prize proves two things at once: the gold outlived the dropped game,
    // and the menu was reached.
    EXPECT_EQ(r->PlayerGold, 1234 + testing::kDailyPrize);
    // The short deck has been replaced by one of full size, not left at 17.
    EXPECT_EQ(r->SavedDeck.size(), 104u);
}

}  // namespace
}  // namespace spider
