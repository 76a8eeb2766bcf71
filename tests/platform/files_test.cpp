// Reading files reports every failure as a value, by kind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"

namespace spider {
namespace {

namespace fs = std::filesystem;

class FilesRead : public ::testing::Test {
protected:
    // The process id keeps test processes running at once out of each other's folder, and the
    // folder is removed first in case an earlier run left files there.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("spider-files-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(FilesRead, ReportsEachKindOfFailure) {
    // Each stream is a temporary that dies at the end of its statement, so the file is flushed and
    // closed before anything reads it.
    std::ofstream(Path("small")) << "abc";
    std::ofstream(Path("empty"));
    std::ofstream(Path("big")) << std::string(100, 'x');
    fs::create_directories(Path("folder"));
    struct Case {
        const char* name;
        uint64_t limit;
        ReadStatus status;
        size_t size;
    };
    // The limit is inclusive: the 100 bytes of "big" are refused at 99 and read at 100, and an
    // empty file passes at 0. A refused read hands back no bytes.
    const Case cases[] = {
        {"small", 3, ReadStatus::Ok, 3},       {"empty", 0, ReadStatus::Ok, 0},
        {"big", 99, ReadStatus::TooLarge, 0},  {"big", 100, ReadStatus::Ok, 100},
        {"folder", 100, ReadStatus::NotAFile, 0}, {"missing", 100, ReadStatus::NotFound, 0},
        {"missing/deeper", 100, ReadStatus::NotFound, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
        ReadResult r = Files::Read(Path(c.name), c.limit);
        EXPECT_EQ(r.status, c.status) << r.error;
        EXPECT_EQ(r.bytes.size(), c.size);
        EXPECT_EQ(r.error.empty(), c.status == ReadStatus::Ok);
    }
}

TEST_F(FilesRead, AFileUnderAPlainFileIsAFailureNotAMissingFile) {
    std::ofstream(Path("plain")) << "x";
    // Here a parent exists but is a plain file, unlike "missing/deeper" above, where the parent
    // itself is absent and the answer is NotFound.
    ReadResult r = Files::Read(Path("plain") + "/ss.dat");
    EXPECT_EQ(r.status, ReadStatus::Failed);
    EXPECT_NE(r.error.find("Not a directory"), std::string::npos) << r.error;
}

TEST_F(FilesRead, AWriteBlockedByAStaleTemporaryFolderFailsWithAReason) {
    // The inner "x" makes the folder non-empty, so a plain remove cannot clear it either.
    fs::create_directories(Path("ss.dat.tmp/x"));
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(Path("ss.dat"), {1, 2, 3}, error));
    EXPECT_NE(error.find("ss.dat.tmp"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(Path("ss.dat")));
}

}  // namespace
}  // namespace spider
