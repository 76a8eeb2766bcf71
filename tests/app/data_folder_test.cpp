// The data folder when something outside the app has been at it: planted links, many kept
// copies, a clock past the last date, settings nested without end, unwritable screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider {
namespace {

namespace fs = std::filesystem;
using testing::AppRunner;
using testing::LoadRecord;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
std::string DebugLog(const AppRunner& app) { return app.ReadText(app.DataDir() / "logs" / "debug.log"); }

void WriteRecord(const AppRunner& app, const PlayerSaveData& d) {
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic((app.DataDir() / "ss.dat").string(), EncodePlayerSaveData(d), error)) << error;
}

// A link planted where the app writes its temporaries is removed, never written through: the
// file it points at stays as it was and the record is a file of its own.
TEST(AppDataFolder, APlantedTemporaryLinkLeavesItsTargetUntouched) {
    AppRunner app;
    PlayerSaveData d;
    d.PlayerGold = 55;
    d.SavedDeck.resize(17);  // a malformed game: the file as loaded is kept aside first
    d.anyOngoingGame = true;
    WriteRecord(app, d);
    const fs::path victim = app.Path("victim.txt");
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, app.DataDir() / "ss.dat.tmp");
    fs::create_symlink(victim, app.DataDir() / "ss.dat.bad.tmp");
    auto run = app.Run("wait 1.2\npause\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(app.ReadText(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(app.DataDir() / "ss.dat"));
    EXPECT_FALSE(fs::is_symlink(app.DataDir() / "ss.dat.bad"));
    auto r = LoadRecord(app);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PlayerGold, 55 + testing::kDailyPrize);
    EXPECT_TRUE(fs::is_regular_file(app.DataDir() / "ss.dat.bad"));
}

// However many copies were kept before, the next one takes a new name.
TEST(AppDataFolder, KeptCopiesNeverReplaceEachOther) {
    AppRunner app;
    std::ofstream(app.DataDir() / "ss.dat.bad") << "copy 1";
    for (int n = 2; n <= 1000; ++n) std::ofstream(app.DataDir() / ("ss.dat.bad." + std::to_string(n))) << "copy " << n;
    std::ofstream(app.DataDir() / "ss.dat") << "not a record";
    auto run = app.Run("wait 1.2\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(app.ReadText(app.DataDir() / "ss.dat.bad"), "copy 1");
    for (int n : {2, 999, 1000}) EXPECT_EQ(app.ReadText(app.DataDir() / ("ss.dat.bad." + std::to_string(n))), "copy " + std::to_string(n));
    EXPECT_EQ(app.ReadText(app.DataDir() / "ss.dat.bad.1001"), "not a record");
}

// A clock at the very end of the year 9999 runs on past it; the record written stays one that
// every reader takes, and the next start continues from it.
TEST(AppDataFolder, AClockPastTheLastDateStillWritesAReadableRecord) {
    AppRunner app;
    auto run = app.Run("wait 3\npause\nclock +48\nwait 1\nquit\n", "--clock 9999-12-31T23:59:59");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto r = LoadRecord(app);
    ASSERT_TRUE(r);
    EXPECT_LE(r->lastTimeEntered.ticks, DateTime::MaxTicks);
    EXPECT_TRUE(Contains(DebugLog(app), "The device clock reads a time outside the years 1 to 9999")) << DebugLog(app);
    auto again = app.Run("wait 1.2\nquit\n", "--clock 9999-12-31T23:59:59");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_FALSE(fs::exists(app.DataDir() / "ss.dat.bad"));
}

// Settings nested 200,000 deep are a damaged file: logged, and the run goes on without them.
TEST(AppDataFolder, SettingsNestedWithoutEndAreABrokenFile) {
    AppRunner app;
    const int levels = 200000;
    std::ofstream(app.DataDir() / "services.json") << std::string(levels, '[') << std::string(levels, ']');
    auto run = app.Run("wait 1.2\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(DebugLog(app), "services.json is damaged (nested deeper than")) << DebugLog(app);
}

TEST(AppDataFolder, ScriptsAndScreensTheAppCannotServeAreErrors) {
    AppRunner app;
    auto full = app.Run("wait 1.2\nscreenshot /dev/full\nquit\n");
    EXPECT_EQ(full.exitCode, 2) << full.output;
    EXPECT_TRUE(Contains(full.output, "cannot write screenshot /dev/full")) << full.output;

    auto bom = app.Run("\xEF\xBB\xBFwait 1.2\nquit\n");
    EXPECT_EQ(bom.exitCode, 0) << bom.output;

    for (const char* size : {"100000x100000", "16384x16384", "20000x64"}) {
        auto huge = app.Run("wait 1.2\nscreenshot " + app.Path("big.png").string() + "\nquit\n", std::string("--size ") + size);
        EXPECT_EQ(huge.exitCode, 2) << size << huge.output;
        EXPECT_TRUE(Contains(huge.output, "--size")) << huge.output;
    }
}

}  // namespace
}  // namespace spider
