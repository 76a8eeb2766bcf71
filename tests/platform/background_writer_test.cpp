// The disk writer behind the record: the latest contents land, in order, and a caller that
// must see its contents on disk can wait for them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/background_writer.h"
#include "platform/files.h"

namespace spider {
namespace {

namespace fs = std::filesystem;

class BackgroundWriter : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("spider-writer-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    static std::vector<uint8_t> Bytes(int n) {
        const std::string s = "record " + std::to_string(n);
        return {s.begin(), s.end()};
    }
    fs::path dir_;
};

// Many records handed over at once: whatever the worker skips, it never writes an older one
// after a newer, the newest is what stays, and a waiting save sees its own or a newer one.
TEST_F(BackgroundWriter, TheLatestContentsLandInOrder) {
    BackgroundFileWriter writer(Path("ss.dat"));
    uint64_t last = 0;
    for (int n = 1; n <= 500; ++n) {
        last = writer.Submit(Bytes(n));
        EXPECT_EQ(last, static_cast<uint64_t>(n));
        if (n % 100 == 0) {
            const auto outcome = writer.WaitFor(last);
            EXPECT_TRUE(outcome.ok) << outcome.error;
            EXPECT_GE(outcome.number, last);
            EXPECT_EQ(Files::ReadAll(Path("ss.dat")), Bytes(n));
        }
    }
    writer.Flush();
    EXPECT_EQ(Files::ReadAll(Path("ss.dat")), Bytes(500));
    uint64_t previous = 0;
    for (const auto& outcome : writer.TakeOutcomes()) {
        EXPECT_GT(outcome.number, previous);
        previous = outcome.number;
    }
    EXPECT_EQ(previous, 500u);
    EXPECT_FALSE(writer.HasOutcomes());
}

// A write that fails is told with its reason; the next one tries again.
TEST_F(BackgroundWriter, AFailedWriteIsAnOutcomeAndTheNextTriesAgain) {
    fs::create_directories(Path("ss.dat.tmp/x"));
    {
        BackgroundFileWriter writer(Path("ss.dat"));
        const auto failed = writer.WaitFor(writer.Submit(Bytes(1)));
        EXPECT_FALSE(failed.ok);
        EXPECT_NE(failed.error.find("ss.dat.tmp"), std::string::npos) << failed.error;
        fs::remove_all(Path("ss.dat.tmp"));
        writer.Submit(Bytes(2));
    }  // the writer's end lets what is pending land
    EXPECT_EQ(Files::ReadAll(Path("ss.dat")), Bytes(2));
}

}  // namespace
}  // namespace spider
