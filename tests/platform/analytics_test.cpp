/*
 * Drives the analytics service from settings file to log file. A test writes its settings, starts
 * the dependency check and steps frames until the answer comes back through the main-thread queue;
 * it then logs and reads the JSON lines from disk. The order matters: settings are loaded before
 * the check starts, and logging is refused until the check has succeeded. Events and crash reports
 * share that condition but go to separate files.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics.h"
#include "platform/main_thread.h"
#include "platform/service_settings.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// Parses each line by itself, so an entry broken over two lines throws and fails the test. A
// missing file gives an empty list, which the callers' size checks catch.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class AnalyticsServiceTest : public testing::EngineTest {
protected:
    // The section is pasted into the file as it stands, so it has to be valid JSON text.
    void Configure(const std::string& analyticsSection) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Reload reads it.
        std::ofstream(DataDir() / "services.json") << R"({ "analytics": )" + analyticsSection + " }";
        ServiceSettings::Reload();
    }

    // The answer as the main loop sees it: posted by the callback, run at a frame's start.
    struct Answer {
        DependencyStatus status;
        std::thread::id thread;
        double timeSeen;  // game time when the callback ran
    };
    void StartCheck() {
        // The callback runs on the service's thread, so it records the thread and time there and
        // posts a copy. The fixture's answer_ is then written by the main loop alone and needs no
        // lock.
        Analytics::CheckAndFixDependencies([this](DependencyStatus status) {
            Answer a{status, std::this_thread::get_id(), Time::timeAsDouble()};
            MainThread::Post([this, a] { answer_ = a; });
        });
    }
    void StepUntilAnswered() {
        // The limit of 600 steps turns an answer that never comes into a failure instead of an
        // endless loop.
        for (int i = 0; i < 600 && !answer_; ++i) Step();
        ASSERT_TRUE(answer_) << "the dependency check never answered";
    }

    // Empty until the posted work has run, which is later than the callback itself.
    std::optional<Answer> answer_;
};

TEST_F(AnalyticsServiceTest, RefusesEverythingBeforeTheCheck) {
    EXPECT_FALSE(Analytics::IsAvailable());
    EXPECT_FALSE(Analytics::LogEvent("early"));
    EXPECT_FALSE(CrashReporter::Log("early"));
    EXPECT_FALSE(CrashReporter::RecordException(std::runtime_error("early")));
    EXPECT_FALSE(CrashReporter::SetCustomKey("k", "v"));
    // A refused call must not leave even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(Analytics::EventLogPath()));
    EXPECT_FALSE(std::filesystem::exists(CrashReporter::ReportPath()));
}

// Game time, not wall time, decides when the answer comes, so a scripted run sees it on the
// same frame every time: the callback runs at the end of the first frame at or past the
// deadline, and what it posts runs at the start of the next.
TEST_F(AnalyticsServiceTest, AnswersOnItsOwnThreadOnceGameTimeHasPassed) {
    Configure(R"({ "ready_after": 0.5 })");
    StartCheck();
    // Stops short of the 0.5 s deadline, so neither the answer nor availability may show yet.
    StepSeconds(0.45);
    EXPECT_FALSE(answer_);
    EXPECT_FALSE(Analytics::IsAvailable());
    StepUntilAnswered();
    EXPECT_EQ(answer_->status, DependencyStatus::Available);
    EXPECT_NE(answer_->thread, std::this_thread::get_id());
    // Together with the next line this pins the callback to the first frame at or past the
    // deadline. If a frame lasted 0.2 s, 0.6 would pass because 0.4 is below 0.5, and 0.8 would
    // fail. The 1e-9 absorbs rounding in the summed frame times.
    EXPECT_GE(answer_->timeSeen + 1e-9, 0.5);
    EXPECT_LT(answer_->timeSeen - kDt, 0.5);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble() - kDt, answer_->timeSeen);  // posted work ran the very next frame
    EXPECT_TRUE(Analytics::IsAvailable());
}

TEST_F(AnalyticsServiceTest, AnswersByTheFirstFrameWithNoDelay) {
    Configure(R"({ "ready_after": 0 })");
    StartCheck();
    // Two frames are the minimum even with no delay: the callback runs at the end of the first,
    // and its posted answer at the start of the second.
    Step(2);
    ASSERT_TRUE(answer_);
    EXPECT_EQ(answer_->status, DependencyStatus::Available);
}

TEST_F(AnalyticsServiceTest, AFailingCheckLeavesTheServiceUnavailable) {
    Configure(R"({ "ready_after": 0.1, "fail": true })");
    StartCheck();
    StepUntilAnswered();
    // A failed check still answers, with a status of its own, so a caller waiting for the callback
    // is not left hanging.
    EXPECT_EQ(answer_->status, DependencyStatus::UnavailableOther);
    EXPECT_EQ(DependencyStatusName(answer_->status), "UnavailableOther");
    EXPECT_FALSE(Analytics::IsAvailable());
    EXPECT_FALSE(Analytics::LogEvent("after_failure"));
    EXPECT_FALSE(std::filesystem::exists(Analytics::EventLogPath()));
}

TEST_F(AnalyticsServiceTest, ABadDelayFallsBackToTheDefault) {
    Configure(R"({ "ready_after": -3 })");
    StartCheck();
    Step(2);
    EXPECT_FALSE(answer_);  // not answered at once, as a negative delay would
    StepUntilAnswered();
    // The default delay is 0.5 s, so an answer before that would mean the -3 had been used in some
    // form.
    EXPECT_GE(answer_->timeSeen + 1e-9, 0.5);
}

TEST_F(AnalyticsServiceTest, ShutdownAbandonsACheckUnderWayWithoutAnsweringIt) {
    Configure(R"({ "ready_after": 0.2 })");
    // Atomic because the callback would run on another thread while the test reads the count.
    std::atomic<int> calls = 0;
    Analytics::CheckAndFixDependencies([&calls](DependencyStatus) { ++calls; });
    Step(2);
    Analytics::Shutdown();
    // Runs well past the 0.2 s deadline, so a check that had survived Shutdown would have answered
    // by now.
    StepSeconds(0.5);
    EXPECT_EQ(calls.load(), 0);
    EXPECT_FALSE(Analytics::IsAvailable());
    // The service can be checked again afterwards.
    StartCheck();
    StepUntilAnswered();
    EXPECT_TRUE(Analytics::IsAvailable());
}

TEST_F(AnalyticsServiceTest, WritesEachEventAsOneStampedLineWithTypedParameters) {
    Configure(R"({ "ready_after": 0 })");
    StartCheck();
    StepUntilAnswered();
    ASSERT_TRUE(Analytics::LogEvent("bare"));
    // The quotes and the newline have to be escaped for the event to stay on one line. 2147483648
    // is one more than a signed 32-bit integer holds, so the value must be carried in 64 bits.
    ASSERT_TRUE(Analytics::LogEvent("typed", {AnalyticsParameter::String("s", "text \"quoted\"\n"),
                                              AnalyticsParameter::Integer("i", 2147483648LL),
                                              AnalyticsParameter::Double("d", 2.5)}));
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is a plain "(" and cannot continue it. Just
    // the first byte is replaced, by U+FFFD, and the bracket survives.
    ASSERT_TRUE(Analytics::LogEvent("bad_utf8", {AnalyticsParameter::String("s", "\xc3\x28")}));

    const auto lines = ReadLines(Analytics::EventLogPath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "bare");
    // An event without parameters still has the field, as an empty array.
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::array());
    // The first 13 characters cover the date and the hour, so the check does not depend on minutes
    // or seconds.
    EXPECT_EQ(lines[0]["clock"].get<std::string>().substr(0, 13), "2026-12-27T10");
    // No frame has run since the event was logged, so the current game time is still the one it
    // was stamped with.
    EXPECT_DOUBLE_EQ(lines[0]["frame_time"].get<double>(), Time::timeAsDouble());

    // Comparing the whole array checks the order of the parameters as well as each type and value.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"name": "s", "type": "string", "value": "text \"quoted\"\n"},
        {"name": "i", "type": "integer", "value": 2147483648},
        {"name": "d", "type": "double", "value": 2.5}])");
    EXPECT_EQ(lines[1]["parameters"], expected);
    EXPECT_EQ(lines[2]["parameters"][0]["value"], "\xef\xbf\xbd(");  // kept, with a replacement mark
}

TEST_F(AnalyticsServiceTest, CrashReportsGoToTheirOwnFile) {
    Configure(R"({ "ready_after": 0 })");
    StartCheck();
    StepUntilAnswered();
    // The line break inside the message has to be escaped, or the count of three lines below would
    // be wrong.
    ASSERT_TRUE(CrashReporter::Log("Change Index Error | Game\nCount: 3"));
    ASSERT_TRUE(CrashReporter::RecordException(std::out_of_range("index 7")));
    ASSERT_TRUE(CrashReporter::SetCustomKey("suits", "4"));

    const auto lines = ReadLines(CrashReporter::ReportPath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "log");
    EXPECT_EQ(lines[0]["message"], "Change Index Error | Game\nCount: 3");
    EXPECT_EQ(lines[1]["kind"], "exception");
    // The exception's class is stored under its C++ name with the namespace, next to the text from
    // what().
    EXPECT_EQ(lines[1]["type"], "std::out_of_range");
    EXPECT_EQ(lines[1]["message"], "index 7");
    EXPECT_EQ(lines[2]["kind"], "key");
    EXPECT_EQ(lines[2]["key"], "suits");
    // The value stays a JSON string; a number 4 would not compare equal to it.
    EXPECT_EQ(lines[2]["value"], "4");
    EXPECT_FALSE(std::filesystem::exists(Analytics::EventLogPath()));
}

}  // namespace
}  // namespace spider
