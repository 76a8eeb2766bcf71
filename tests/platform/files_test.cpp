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
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Removing it first clears what a killed run with the same id may have left.
        dir_ = fs::temp_directory_path() / ("spider-files-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(FilesRead, ReportsEachKindOfFailure) {
    std::ofstream(Path("small")) << "abc";
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // anything reads them.
    std::ofstream(Path("empty"));
    std::ofstream(Path("big")) << std::string(100, 'x');
    fs::create_directories(Path("folder"));
    struct Case {
        const char* name;
        uint64_t limit;
        ReadStatus status;
        size_t size;
    };
    // The limit is inclusive: 100 bytes pass at 100 and are too large at 99, and an empty file
    // passes even at 0.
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
        // A failed read gives no partial bytes, and the error text is there exactly when the
        // status is not Ok.
        EXPECT_EQ(r.bytes.size(), c.size);
        EXPECT_EQ(r.error.empty(), c.status == ReadStatus::Ok);
    }
}

TEST_F(FilesRead, AFileUnderAPlainFileIsAFailureNotAMissingFile) {
    std::ofstream(Path("plain")) << "x";
    // The path goes through a plain file, which the system reports differently from a missing
    // folder: "missing/deeper" above is NotFound, this is Failed.
    ReadResult r = Files::Read(Path("plain") + "/ss.dat");
    EXPECT_EQ(r.status, ReadStatus::Failed);
    EXPECT_NE(r.error.find("Not a directory"), std::string::npos) << r.error;
}

TEST_F(FilesRead, AWriteBlockedByAStaleTemporaryFolderFailsWithAReason) {
    // The temporary's name is the target's with ".tmp" added. The folder there holds an entry, so
    // it cannot be removed like a file or an empty folder.
    fs::create_directories(Path("ss.dat.tmp/x"));
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(Path("ss.dat"), {1, 2, 3}, error));
    EXPECT_NE(error.find("ss.dat.tmp"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(Path("ss.dat")));
}

// What stands at the temporary's name (a run killed mid-write, or something planted) is
// removed, never opened: a link's target is not touched.
TEST_F(FilesRead, ATemporaryIsAlwaysCreatedNew) {
    std::ofstream(Path("victim")) << "precious";
    struct Case {
        const char* name;
        void (*plant)(const std::string& tmp, const std::string& victim);
    };
    const Case cases[] = {
        {"a stale file", [](const std::string& tmp, const std::string&) { std::ofstream(tmp) << "half a record"; }},
        {"a link to a file", [](const std::string& tmp, const std::string& victim) { fs::create_symlink(victim, tmp); }},
        {"a link to nowhere", [](const std::string& tmp, const std::string&) { fs::create_symlink("/nonexistent/x", tmp); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's result, so each case starts without a target and the
        // content read back is its own.
        fs::remove(Path("ss.dat"));
        c.plant(Path("ss.dat.tmp"), Path("victim"));
        std::string error;
        EXPECT_TRUE(Files::WriteAtomic(Path("ss.dat"), {'o', 'k'}, error)) << error;
        EXPECT_EQ(Files::ReadAll(Path("ss.dat")), (std::vector<uint8_t>{'o', 'k'}));
        // Had the planted link been kept and renamed into place, the target itself would now be a
        // link.
        EXPECT_FALSE(fs::is_symlink(Path("ss.dat")));
        // symlink_status looks at the name itself. A plain exists follows links and would miss one
        // that points nowhere.
        EXPECT_FALSE(fs::exists(fs::symlink_status(Path("ss.dat.tmp"))));
        EXPECT_EQ(Files::ReadAll(Path("victim")), (std::vector<uint8_t>{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
    }
}

TEST_F(FilesRead, WritingAndRenamingNewNeverReplace) {
    std::string error;
    EXPECT_TRUE(Files::WriteNew(Path("a"), {1}, error)) << error;
    EXPECT_FALSE(Files::WriteNew(Path("a"), {2}, error));
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    // The refused write must not leave its temporary behind.
    EXPECT_FALSE(fs::exists(Path("a.tmp")));
    std::ofstream(Path("b")) << "b";
    // A refused rename leaves both files as they were, which is why b can still be renamed to c
    // below.
    EXPECT_FALSE(Files::RenameNew(Path("b"), Path("a"), error));
    EXPECT_EQ(Files::ReadAll(Path("a")), (std::vector<uint8_t>{1}));
    EXPECT_TRUE(Files::RenameNew(Path("b"), Path("c"), error)) << error;
    EXPECT_FALSE(fs::exists(Path("b")));
}

// A log past its size starts again with one older copy; lines are never split.
TEST_F(FilesRead, LogsAreCappedWithOneOlderCopy) {
    const std::string log = Path("logs/a.jsonl");
    const std::string line(1000, 'x');
    // A line takes 1001 bytes with its newline, and only whole lines count towards a file.
    const int perFile = static_cast<int>(Files::kLogFileBytes / (line.size() + 1));
    // Enough to fill three files and put 7 lines in a fourth, so the log starts again three times.
    for (int i = 0; i < perFile * 3 + 7; ++i) ASSERT_TRUE(Files::AppendLine(log, line));
    EXPECT_LE(fs::file_size(log), Files::kLogFileBytes);
    EXPECT_EQ(fs::file_size(log), 7 * (line.size() + 1));
    // The older copy is the third full file. The first two were replaced in turn, so the folder
    // holds just two entries.
    EXPECT_EQ(fs::file_size(log + ".old"), static_cast<uintmax_t>(perFile) * (line.size() + 1));
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("logs")), fs::directory_iterator()), 2);
    // A link at a log's name is not written through.
    std::ofstream(Path("victim")) << "v";
    fs::create_symlink(Path("victim"), Path("logs/b.jsonl"));
    EXPECT_FALSE(Files::AppendLine(Path("logs/b.jsonl"), "line"));
    EXPECT_EQ(fs::file_size(Path("victim")), 1u);
}

// On a small volume the logs leave the room to the record: it is written however long the
// logs would grow. Needs a tmpfs mount (root); skipped where there is none.
TEST_F(FilesRead, OnASmallVolumeLogsNeverCrowdOutTheRecord) {
    const std::string volume = Path("volume");
    fs::create_directories(volume);
    if (std::system(("mount -t tmpfs -o size=64k tmpfs '" + volume + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no tmpfs mount here";
    // Unmounts on every way out, a failed ASSERT included, and before TearDown removes the folder
    // the volume is mounted on.
    struct Unmount {
        std::string at;
        ~Unmount() { (void)std::system(("umount '" + at + "'").c_str()); }
    } unmount{volume};
    const std::vector<uint8_t> record(9000, 7);
    std::string error;
    // The 4000 lines of 201 bytes come to about 800 kB, some twelve times the volume, so the logs
    // would fill it if nothing held them back.
    for (int i = 0; i < 2000; ++i) {
        // The result is ignored on purpose: a log line may be refused when room is short, but the
        // record may not.
        Files::AppendLine(volume + "/logs/ads.jsonl", std::string(200, 'a'));
        Files::AppendLine(volume + "/logs/debug.log", std::string(200, 'd'));
        if (i % 50 == 0) {
            // From the second write on, the old record stays until the new one replaces it, so
            // twice 9000 bytes must fit beside the logs for a moment.
            ASSERT_TRUE(Files::WriteAtomic(volume + "/ss.dat", record, error)) << i << ": " << error;
        }
    }
    EXPECT_EQ(Files::ReadAll(volume + "/ss.dat"), record);
}

}  // namespace
}  // namespace spider
