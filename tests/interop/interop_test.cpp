// Save files exchanged with the reference .NET binary formatter, run through Mono by a
// small C# program of ours (RecordTool.cs) that declares the game's record classes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/SaveFile.h"
#include "foundation/record_text.h"
#include "platform/nrbf.h"

namespace spider {
namespace {

namespace fs = std::filesystem;

#ifdef SPIDER_RECORD_TOOL

// Exchanges saved game records between this program's encoder and a .NET program, and compares
// both the values and the bytes. Each test gets its own directory from the fixture, writes a file
// on one side and has the other side read it. Tool runs the .NET program and captures its output,
// and MonoDump turns that output into text to set against test::Text of the record held here. The
// tests that exchange files exist only when SPIDER_RECORD_TOOL is defined; otherwise one skipped
// test stands in for them.
struct Output {
    // Stays -1 when the pipe cannot be opened, so a tool that never ran cannot pass the checks for
    // status 0.
    int status = -1;
    std::string text;
};

Output Tool(const std::string& arguments) {
    const std::string command = std::string("'") + SPIDER_MONO + "' '" + SPIDER_RECORD_TOOL + "' " + arguments + " 2>&1";
    Output out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.text.append(buf, n);
    // pclose waits for the command to end and returns its wait status, not the bare exit code: on
    // Linux an exit code of 1 arrives as 256. Only a comparison with 0 is meaningful.
    out.status = pclose(pipe);
    return out;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::vector<uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Buffer iterators take each byte as it is, where >> would skip those that look like white
    // space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class InteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time out of each other's
        // files.
        dir_ = fs::temp_directory_path() / ("spider_interop_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path File(const std::string& name) const { return dir_ / name; }

    // What the .NET side reads from a file, in the canonical text form.
    static std::string MonoDump(const fs::path& file) {
        const Output out = Tool("dump " + Quoted(file));
        EXPECT_EQ(out.status, 0) << out.text;
        return out.text;
    }

    fs::path dir_;
};

TEST_F(InteropTest, FilesMonoWritesLoadInOursWithEveryValue) {
    struct Case {
        const char* name;
        const char* command;
        const char* moves;
    };
    const Case cases[] = {
        {"fresh", "write-fresh", ""},
        {"sample of 500 moves", "write-sample", "500"},  // a trailing run of 12 nulls: ObjectNullMultiple256
        {"sample of 600 moves", "write-sample", "600"},  // a trailing run of 424 nulls: ObjectNullMultiple
        {"sample without moves", "write-sample", "0"},
    };
    for (const Case& c : cases) {
        const fs::path file = File("mono.dat");
        const Output written = Tool(std::string(c.command) + " " + Quoted(file) + " " + c.moves);
        // Stops here on failure, because every case uses the same file name and the previous
        // case's file would otherwise be read in its place.
        ASSERT_EQ(written.status, 0) << written.text;
        const std::vector<uint8_t> bytes = ReadFile(file);
        DecodeResult ours = DecodePlayerSaveData(bytes);
        ASSERT_TRUE(ours.data) << c.name << ": " << ours.error;
        EXPECT_EQ(test::Text(*ours.data), MonoDump(file)) << c.name;
        // Written again by us, the file is the same to the byte.
        EXPECT_TRUE(EncodePlayerSaveData(*ours.data) == bytes) << c.name;
    }
}

TEST_F(InteropTest, FilesOursWritesLoadInMonoWithEveryValue) {
    const std::pair<const char*, PlayerSaveData> cases[] = {
        {"fresh", PlayerSaveData()},
        {"sample of 500 moves", test::SampleRecord(500)},
        {"sample of 777 moves", test::SampleRecord(777)},
        {"zero record", PlayerSaveData::Zeroed()},
    };
    for (const auto& [name, record] : cases) {
        const fs::path file = File("ours.dat");
        const fs::path again = File("ours_again.dat");
        const std::vector<uint8_t> bytes = EncodePlayerSaveData(record);
        WriteFile(file, bytes);
        EXPECT_EQ(MonoDump(file), test::Text(record)) << name;
        // The .NET side writes back exactly what it read.
        const Output out = Tool("roundtrip " + Quoted(file) + " " + Quoted(again));
        ASSERT_EQ(out.status, 0) << out.text;
        EXPECT_TRUE(ReadFile(again) == bytes) << name;
    }
}

TEST_F(InteropTest, OlderRecordLoadsAlikeOnBothSides) {
    // A record of an early version, lacking every member after the statistics.
    nrbf::Graph g = *nrbf::Read(EncodePlayerSaveData(test::SampleRecord(8))).graph;
    auto& root = std::get<nrbf::ClassObject>(g.Find(g.root)->body);
    // The layout is held through a shared pointer, so a copy is cut and then put in its place,
    // leaving the one it came from whole.
    auto layout = std::make_shared<nrbf::ClassLayout>(*root.layout);
    const auto kept = static_cast<size_t>(layout->Find("BestScore_4_S1") + 1);
    // Names, types and values run in parallel by index, so all three are cut to the same length.
    // The + 1 above turns an index into a count, which keeps BestScore_4_S1 itself.
    layout->memberNames.resize(kept);
    layout->memberTypes.resize(kept);
    root.values.resize(kept);
    root.layout = layout;
    const fs::path file = File("old.dat");
    WriteFile(file, nrbf::Write(g));

    DecodeResult ours = DecodePlayerSaveData(ReadFile(file));
    ASSERT_TRUE(ours.data) << ours.error;
    std::string mono = MonoDump(file);
    // The .NET side leaves the lacking arrays and lists null where we hold them empty.
    for (const char* member : {"SavedDeck", "CardsInColumns", "ColumnsCardCount", "ColumnsClosedCardCount", "SavedCompletedSet",
                               "savedMoveList", "Tasks"}) {
        const std::string from = std::string("\n") + member + "=null\n";
        const auto at = mono.find(from);
        ASSERT_NE(at, std::string::npos) << member << " in\n" << mono;
        // The prefix test is case-sensitive: savedMoveList becomes "list 0", while SavedDeck and
        // SavedCompletedSet fall through to the plain array form "[0]:". CardsInColumns has two
        // dimensions and so two lengths.
        const std::string empty = std::string(member) == "CardsInColumns"  ? "[0,0]:"
                                  : std::string(member).starts_with("saved") || std::string(member) == "Tasks" ? "list 0"
                                                                                                             : "[0]:";
        mono.replace(at, from.size(), std::string("\n") + member + "=" + empty + "\n");
    }
    EXPECT_EQ(test::Text(*ours.data), mono);
}

#else

TEST(InteropTest, NeedsMono) { GTEST_SKIP() << "mcs or mono not found: the .NET interchange was not checked"; }

#endif

}  // namespace
}  // namespace spider
