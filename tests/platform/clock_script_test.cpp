/*
 * Checks the date type, the app's clock and the parser for test scripts. Dates are taken from
 * calendar fields to ticks and back, through their binary form, and past both ends of their range.
 * The clock is shared by the whole process, so a test that moves it starts it again afterwards.
 * Script tests pass source text to ParseScript and read back either the commands or an error that
 * begins with the line number.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/clock.h"
#include "platform/script.h"

namespace spider {
namespace {

// A tick is 100 nanoseconds, counted from the first day of year 1. For 1970 that is 719162 days of
// 864000000000 ticks, or 621355968000000000.
TEST(DateTimeTicks, MatchDotNetTicks) {
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t ticks;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621355968000000000},
        {2000, 2, 29, 12, 30, 15, 630874242150000000},
        {2026, 12, 27, 23, 59, 59, 639340127990000000},
    };
    for (const auto& c : cases) {
        DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ticks, c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        int y, mo, d, h, mi, s;
        t.ToCivil(y, mo, d, h, mi, s);
        EXPECT_EQ((std::array{y, mo, d, h, mi, s}), (std::array{c.y, c.mo, c.d, c.h, c.mi, c.s}));
    }
    DateTime local{639340127990000000, DateTimeKind::Local};
    // The top two bits hold the kind, 2 for Local, and the other 62 hold the ticks. The last tick
    // of the year 9999 still fits in those.
    EXPECT_EQ(local.ToBinary() >> 62, 2u);
    EXPECT_EQ(DateTime::FromBinary(local.ToBinary()), local);
}

// One shape is accepted: date, T and time to the second. A date alone, a zone suffix, hour 24 and
// a day the month lacks are all refused.
TEST(DateTimeTicks, ParseIsoRejectsMalformedDates) {
    DateTime t;
    EXPECT_TRUE(Clock::ParseIso("2026-12-27T10:00:00", t));
    EXPECT_EQ(t.ToIsoString(), "2026-12-27T10:00:00");
    for (const char* bad : {"2026-02-30T10:00:00", "2026-13-01T00:00:00", "2026-12-27", "2026-12-27T10:00:00Z",
                            "yesterday", "2026-12-27T24:00:00"})
        EXPECT_FALSE(Clock::ParseIso(bad, t)) << bad;
}

TEST(TestScript, ParsesEveryCommand) {
    auto s = ParseScript(
        "# a comment\n"
        "frames 3\nwait 0.5\ntap 10 20\ntap-object PlaySpider\ndrag 1 2 3 4\ndrag 1 2 3 4 0.5\n"
        "press 5 6\nmove 7 8\nrelease\ntype hello # world\nkey escape\npause\nresume\nclock +25\n"
        "screenshot out.png\ndump out.json   # trailing comment\nquit\nkill\nservice ads load_seconds  1.5 \n\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 19u);
    EXPECT_EQ(s.commands[3].text, "PlaySpider");
    // For type the rest of the line is the text, so a # stays in it. In the dump line the same
    // sign starts a comment and is dropped.
    EXPECT_EQ(s.commands[9].text, "hello # world");
    EXPECT_EQ(s.commands[13].numbers[0], 25);
    EXPECT_EQ(s.commands[15].text, "out.json");
    EXPECT_EQ(s.commands[15].line, 17);
    EXPECT_EQ(s.commands[18].kind, ScriptCommand::Kind::Service);
    // Runs of spaces and the trailing one leave no empty words.
    EXPECT_EQ(s.commands[18].words, (std::vector<std::string>{"ads", "load_seconds", "1.5"}));
}

// Dates outside what the stream's readers take are written as the nearest end of the range;
// adding time never wraps round.
TEST(DateTimeTicks, DatesWrittenStayInRangeAndAddingSaturates) {
    // Each pair is the ticks given and the ticks read back. Unclamped, a negative count such as -1
    // has its top bits set and would spill into the kind.
    const int64_t cases[][2] = {
        {-1, 0}, {0, 0}, {DateTime::MaxTicks, DateTime::MaxTicks}, {DateTime::MaxTicks + 1, DateTime::MaxTicks},
        {INT64_MAX, DateTime::MaxTicks}, {INT64_MIN, 0},
    };
    for (const auto& [ticks, written] : cases)
        EXPECT_EQ(DateTime::FromBinary(DateTime{ticks, DateTimeKind::Local}.ToBinary()).ticks, written) << ticks;
    const DateTime end{DateTime::MaxTicks, DateTimeKind::Local};
    // 1e30 seconds is 1e37 ticks, far beyond 64 bits. The sum stays above MaxTicks instead of
    // turning negative; the range is enforced on writing, not on adding.
    EXPECT_GT(end.AddSeconds(1e30).ticks, DateTime::MaxTicks);
    EXPECT_LT(DateTime{}.AddSeconds(-1e30).ticks, 0);
    // Not-a-number has no meaning as ticks, so the date is left unchanged.
    EXPECT_EQ(end.AddSeconds(std::nan("")).ticks, end.ticks);
    EXPECT_EQ(end.AddSeconds(-1).ticks, DateTime::MaxTicks - DateTime::TicksPerSecond);
}

// A clock past the year 9999 is not believed: the app reads the last moment a date holds.
TEST(DateTimeTicks, AClockPastTheLastDateReadsTheLastDate) {
    Clock::Start(DateTime::FromCivil(9999, 12, 31, 23, 59, 59), false);
    Clock::Advance(3600);
    EXPECT_EQ(Clock::Now().ticks, DateTime::MaxTicks);
    // A new start replaces the capped time, and later tests do not inherit the year 9999.
    Clock::Start(DateTime::FromCivil(2026, 12, 27, 10, 0, 0), false);
    EXPECT_EQ(Clock::Now().ToIsoString(), "2026-12-27T10:00:00");
}

TEST(TestScript, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The literal is split because a hex escape takes every hex digit after it, and the f of
    // frames would join \xBF.
    auto s = ParseScript("\xEF\xBB\xBF" "frames 3\nquit\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, ScriptCommand::Kind::Frames);
    EXPECT_FALSE(ParseScript("frames 3\n\xEF\xBB\xBFquit\n").ok());  // only at the very start
}

// The size and the safe area become six numbers in a row, and the side goes into text in lower
// case. With no side given it is left.
TEST(TestScript, ScreenTakesASizeASafeAreaAndASide) {
    struct Case {
        const char* line;
        std::vector<double> numbers;
        const char* side;
    };
    const Case cases[] = {
        {"screen 2400x1080 160,0,2240,1080 left", {2400, 1080, 160, 0, 2240, 1080}, "left"},
        {"screen 2400x1080 0,0,2240,1080 RIGHT", {2400, 1080, 0, 0, 2240, 1080}, "right"},
        {"screen 1024x768 0,0,1024,768", {1024, 768, 0, 0, 1024, 768}, "left"},
    };
    for (const auto& c : cases) {
        auto s = ParseScript(c.line);
        ASSERT_TRUE(s.ok()) << c.line << ": " << s.error;
        EXPECT_EQ(s.commands.at(0).kind, ScriptCommand::Kind::Screen);
        EXPECT_EQ(s.commands.at(0).numbers, c.numbers) << c.line;
        EXPECT_EQ(s.commands.at(0).text, c.side) << c.line;
    }
    // Refused are missing parts, a size or area with too few numbers, an unknown side, a screen
    // too small or too large, and a surplus word.
    for (const char* bad : {"screen", "screen 2400x1080", "screen 2400 0,0,10,10", "screen 2400x1080 0,0,10",
                            "screen 2400x1080 0,0,10,10 up", "screen 10x10 0,0,10,10", "screen 99999x1080 0,0,1,1",
                            "screen 2400x1080 0,0,10,10 left extra"})
        EXPECT_FALSE(ParseScript(bad).ok()) << bad;
}

TEST(TestScript, KeyNamesIgnoreCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"key J", "j"}, {"key j", "j"}, {"key Escape", "escape"}, {"key SPACE", "space"}, {"key F5", "f5"}, {"key 7", "7"},
    };
    for (const auto& [line, name] : cases) {
        auto s = ParseScript(line);
        ASSERT_TRUE(s.ok()) << line << ": " << s.error;
        EXPECT_EQ(s.commands.at(0).text, name) << line;
    }
}

TEST(TestScript, BadLinesNameTheirLine) {
    struct Case {
        const char* source;
        const char* prefix;
    };
    const Case cases[] = {
        {"frames 1\njump 3\n", "2:"},         {"tap 10\n", "1:"},          {"frames -1\n", "1:"},
        {"frames 1.5\n", "1:"},               {"screenshot\n", "1:"},      {"drag 1 2 3 4 5 6\n", "1:"},
        {"\n\nwait soon\n", "3:"},            {"clock +x\n", "1:"},
        {"service ads start\n", "1:"},       {"service\n", "1:"},
        {"frames 1\nkey jump\n", "2:"},     {"key\n", "1:"},                     {"key F13\n", "1:"},
    };
    for (const auto& c : cases) {
        auto s = ParseScript(c.source);
        EXPECT_FALSE(s.ok()) << c.source;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(s.error.rfind(c.prefix, 0), 0u) << s.error;
        // One bad line discards the whole script, including the valid frames 1 before it, so no
        // half of a script can run.
        EXPECT_TRUE(s.commands.empty());
    }
}

}  // namespace
}  // namespace spider
