/*
 * Runs the analytics and crash reporting facade against its local log files and checks what
 * reaches them, in which order and with which parameters. Each test writes a settings file, builds
 * a scene with the session data and the facade, and then sends events before or after the start-up
 * check ends. Analytics events sent early are held and replayed once the check succeeds, while
 * early crash reports are dropped; a failed check lets neither through. The tests read the logs
 * back as JSON, one object per line, and compare them with what was sent.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/SessionDataContainer.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/service_settings.h"
#include "services/FirebaseController.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// These markers mean that no number was given. Zero can't play that part, because it is a value
// that gets logged.
constexpr double kNoDouble = AnalyticsNoValue::Double;
constexpr int32_t kNoInt = AnalyticsNoValue::Int;

// A file that can't be opened gives an empty list, so a test that needs the file to be absent
// checks for it with exists instead. A line that isn't valid JSON throws and fails the test.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Keeps the order of the log, so one comparison checks both which events arrived and their order.
std::vector<std::string> Names(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l["name"]);
    return out;
}

// Tests call Start first, since Facade dereferences the instance that Start creates. Events and
// CrashReports read their file anew at each call, so they show what has been written up to that
// moment.
class FirebaseControllerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Keeps error lines only, which lets a test compare errors_ with the exact list it
        // expects.
        Debug::SetListener([this](LogType type, std::string_view line) {
            if (type == LogType::Error) errors_.emplace_back(line);
        });
    }

    // The start-up objects the facade needs; `settings` is the "analytics" section.
    void Start(const std::string& settings, GameType gameType = GameType::Suit_1) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before Reload.
        std::ofstream(DataDir() / "services.json") << R"({ "analytics": )" + settings + " }";
        ServiceSettings::Reload();
        BuildScene([gameType](Scene&) {
            GameObject::Create("SessionDataContainer")->AddComponent<SessionDataContainer>()->CurrentGameType = gameType;
            GameObject::Create("FirebaseController")->AddComponent<FirebaseController>();
        });
        ASSERT_NE(FirebaseController::Instance(), nullptr);
    }
    FirebaseController& Facade() { return *FirebaseController::Instance(); }
    void StepUntilReady() {
        // Gives up after 600 steps, so a check that never succeeds fails the test instead of
        // hanging it.
        for (int i = 0; i < 600 && !Facade().IsReady(); ++i) Step();
        ASSERT_TRUE(Facade().IsReady());
    }
    std::vector<nlohmann::json> Events() const { return ReadLines(Analytics::EventLogPath()); }
    std::vector<nlohmann::json> CrashReports() const { return ReadLines(CrashReporter::ReportPath()); }

    std::vector<std::string> errors_;
};

// Everything asked for before the check waits, and reaches the service afterwards kind by
// kind in a fixed order, each kind in the order it was asked for.
TEST_F(FirebaseControllerTest, EarlyEventsArriveAfterTheCheckInReplayOrder) {
    Start(R"({ "ready_after": 0.5 })", GameType::Suit_2);
    FirebaseController& f = Facade();
    // The calls are made in a jumbled order on purpose: the end of the tutorial comes before its
    // start and the level's end before its start, so a plain first-in, first-out replay would not
    // pass.
    f.SendTutorialEndEvent();
    f.SendMoneySpendEvent(3, ItemTypes::customize, CurrencyUsed::gold, 500);
    f.SendMoneyEarnEvent(2, CurrencyUsed::gold, 100);
    f.SendLevelEndEvent(2, "deal", "yes");
    f.SendLevelStartEvent(1, "deal");
    f.SendLevelUpEvent(2, "player", 5);
    f.SendCustomEventParam("notif_time", CustomParams({"notifId", "time"}, {"morning", "9"}));
    f.SendCustomEvent("privacy", "condition", "show", kNoDouble, kNoInt);
    f.SendAdImpressionEvent(5, "mediation", "Interstitial", "network", "", "USD", 0.01);
    f.SendGameEvent(GameState::Start);
    f.SendTutorialStartEvent();
    f.SendCustomEvent("first_set_complete", "", "", kNoDouble, kNoInt);

    // Stops just short of the 0.5 second delay; the 0.1 seconds that follow bring the total to
    // 0.55 and let the check end.
    StepSeconds(0.45);
    EXPECT_FALSE(f.IsReady());
    // The log must not even exist yet, which shows that nothing was written early.
    EXPECT_FALSE(std::filesystem::exists(Analytics::EventLogPath()));
    StepSeconds(0.1);
    ASSERT_TRUE(f.IsReady());
    f.SendCustomEvent("rate_us", "answer", "later", kNoDouble, kNoInt);  // now logs at once

    const auto lines = Events();
    // Game events and custom events share one place in the order: privacy, game_start and
    // first_set_complete come out as they were asked for, although other kinds were sent between
    // them. Thirteen calls give twelve lines, as the ad impression is expected to leave none here.
    EXPECT_EQ(Names(lines), (std::vector<std::string>{"privacy", "game_start", "first_set_complete", "notif_time",
                                                      "level_up", "level_start", "level_end", "earn_virtual_currency",
                                                      "spend_virtual_currency", "tutorial_begin", "tutorial_complete",
                                                      "rate_us"}));
    ASSERT_EQ(lines.size(), 12u);
    // SendGameEvent was given no game type; Suit_2 comes from the session data that Start set up.
    EXPECT_EQ(lines[1]["parameters"], nlohmann::json::parse(R"([{"name":"game_type","type":"string","value":"Suit_2"}])"));
    EXPECT_EQ(lines[3]["parameters"], nlohmann::json::parse(R"([{"name":"notifId","type":"string","value":"morning"},
                                                                {"name":"time","type":"string","value":"9"}])"));
    EXPECT_EQ(lines[4]["parameters"], nlohmann::json::parse(R"([{"name":"character","type":"string","value":"player"},
                                                                {"name":"level","type":"integer","value":5}])"));
    EXPECT_EQ(lines[8]["parameters"], nlohmann::json::parse(R"([{"name":"item_name","type":"string","value":"customize"},
                                                                {"name":"virtual_currency_name","type":"string","value":"gold"},
                                                                {"name":"value","type":"double","value":500.0}])"));
    // Stamped when they reached the service, not when they were asked for.
    EXPECT_GE(lines[0]["frame_time"].get<double>() + 1e-9, 0.5);
}

// One call to SendCustomEvent and what it must log. An expected "[]" means the event is logged
// without parameters, which differs from nullptr, where no line is written at all.
struct SendRuleCase {
    const char* eventParam;
    const char* text;
    double number;
    int32_t integer;
    const char* expected;  // the logged parameters as JSON; nullptr when the event is dropped
};

TEST_F(FirebaseControllerTest, SendRulePicksTheFirstValueGivenAndDropsAParameterWithoutOne) {
    const std::vector<SendRuleCase> cases = {
        {"", "", kNoDouble, kNoInt, "[]"},                                                 // no parameter
        {"", "ignored", 1.0, 2, "[]"},                                                     // no name: no parameter
        {"condition", "show", kNoDouble, kNoInt, R"([{"name":"condition","type":"string","value":"show"}])"},
        {"p", "text", 1.5, 7, R"([{"name":"p","type":"string","value":"text"}])"},       // text first
        {"p", "", 2.5, 7, R"([{"name":"p","type":"double","value":2.5}])"},              // then the double
        {"p", "", kNoDouble, 5, R"([{"name":"p","type":"integer","value":5}])"},         // then the integer
        {"p", "", 0.0, kNoInt, R"([{"name":"p","type":"double","value":0.0}])"},         // zero is a value
        {"p", "", kNoDouble, 0, R"([{"name":"p","type":"integer","value":0}])"},
        {"button_click", "", kNoDouble, kNoInt, nullptr},                                  // name, no value: dropped
    };
    Start(R"({ "ready_after": 0 })");
    StepUntilReady();
    std::vector<std::string> sent;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case has its own event name, so a missing or extra line shows up by name.
        const std::string name = "case_" + std::to_string(i);
        Facade().SendCustomEvent(name, cases[i].eventParam, cases[i].text, cases[i].number, cases[i].integer);
        if (cases[i].expected) sent.push_back(name);
    }
    const auto lines = Events();
    // Must hold before the loop below, which indexes lines by the number of events that were sent.
    ASSERT_EQ(Names(lines), sent);
    size_t line = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        // A dropped case has no line, so line moves on only for logged ones. The nine cases give
        // eight lines; keeping two counters lets a dropped case stand anywhere in the table.
        if (!cases[i].expected) continue;
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(lines[line++]["parameters"], nlohmann::json::parse(cases[i].expected));
    }
}

// The rule for missing values holds for events that wait as well. The first two calls name a
// parameter but give it no value, so only game_end, with its integer 1, comes out of the replay.
TEST_F(FirebaseControllerTest, NoValueMarkersDropQueuedEventsToo) {
    Start(R"({ "ready_after": 0.2 })");
    Facade().SendCustomEvent("power_up_swap", "button_click", "", kNoDouble, kNoInt);
    Facade().SendCustomEvent("theme_background", "3", "", kNoDouble, kNoInt);
    Facade().SendCustomEvent("game_end", "quit", "", kNoDouble, 1);
    StepUntilReady();
    EXPECT_EQ(Names(Events()), std::vector<std::string>{"game_end"});
}

// Unlike analytics events, log lines, exceptions and keys sent before the check are not queued.
TEST_F(FirebaseControllerTest, CrashReportsBeforeTheCheckAreLost) {
    Start(R"({ "ready_after": 0.2 })");
    Facade().SetCrashlyticsLog("early line");
    Facade().SendException(std::runtime_error("early"));
    Facade().SetCrashlyticsKeyValue("early", "1");
    StepUntilReady();
    // A few more steps after the check give a late replay the chance to show up.
    Step(5);
    EXPECT_FALSE(std::filesystem::exists(CrashReporter::ReportPath()));

    Facade().SetCrashlyticsLog("Change Index Error | Game\nCount: 2");
    Facade().SendException(std::out_of_range("row"));
    const auto reports = CrashReports();
    // The log line and the exception each make a report of their own, in the order of the calls
    // and without a step in between. The line break inside the message is escaped in JSON, so the
    // report still takes up one line of the file.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["message"], "Change Index Error | Game\nCount: 2");
    EXPECT_EQ(reports[1]["kind"], "exception");
    EXPECT_EQ(reports[1]["message"], "row");
}

TEST_F(FirebaseControllerTest, AFailedCheckIsLoggedOnceAndNothingEverReachesTheService) {
    // The check ends in failure after 0.1 seconds. The first two events are sent before that and
    // the later calls after it, so both the queue and the direct path are covered.
    Start(R"({ "ready_after": 0.1, "fail": true })");
    Facade().SendGameEvent(GameState::Start);
    Facade().SendTutorialStartEvent();
    StepSeconds(1);
    Facade().SendGameEvent(GameState::Win);
    Facade().SendCustomEventParam("notif_time", CustomParams({"notifId"}, {"x"}));
    Facade().SetCrashlyticsLog("line");
    Facade().SendException(std::runtime_error("late"));
    StepSeconds(3);

    EXPECT_FALSE(Facade().IsReady());
    // Comparing the whole list also proves that the error isn't repeated during the roughly four
    // seconds that are stepped.
    EXPECT_EQ(errors_, std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableOther"});
    EXPECT_FALSE(std::filesystem::exists(Analytics::EventLogPath()));
    EXPECT_FALSE(std::filesystem::exists(CrashReporter::ReportPath()));
}

// One game state, the session's game type when it is sent, and the event name and type text that
// must be logged for them.
struct GameStateCase {
    GameState state;
    GameType type;
    const char* event;
    const char* gameType;
};

TEST_F(FirebaseControllerTest, GameStateEventsCarryTheGameTypeOfTheirMoment) {
    const std::vector<GameStateCase> cases = {
        {GameState::Start, GameType::Suit_1, "game_start", "Suit_1"},
        {GameState::Continue, GameType::Suit_2, "game_continue", "Suit_2"},
        {GameState::Win, GameType::Suit_3, "game_win", "Suit_3"},
        {GameState::Lose, GameType::Suit_4, "game_lose", "Suit_4"},
        {GameState::Leave, GameType::Suit_2, "game_leave", "Suit_2"},
    };
    Start(R"({ "ready_after": 0.3 })");
    SessionDataContainer& session = *SessionDataContainer::Inst();
    // Half before the check, half after: a queued event keeps the type it was sent with.
    for (size_t i = 0; i < cases.size(); ++i) {
        // Start and Continue are queued and the other three are logged directly. The replay
        // happens while the session still says Suit_2, so if the type were read only then,
        // game_start would carry Suit_2 instead of Suit_1.
        if (i == 2) StepUntilReady();
        session.CurrentGameType = cases[i].type;
        Facade().SendGameEvent(cases[i].state);
    }
    session.CurrentGameType = GameType::Suit_4;
    // The cast gives a value outside the states in the table; the count of five lines below shows
    // that it added none.
    Facade().SendGameEvent(static_cast<GameState>(9));  // no such state: nothing

    const auto lines = Events();
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].event);
        EXPECT_EQ(lines[i]["name"], cases[i].event);
        // The inner pairs form one object with three keys, and json::array wraps it in a list of
        // one parameter.
        EXPECT_EQ(lines[i]["parameters"], nlohmann::json::array({{{"name", "game_type"}, {"type", "string"},
                                                                   {"value", cases[i].gameType}}}));
    }
}

TEST_F(FirebaseControllerTest, ListEventsSendOnlyWholePairs) {
    Start(R"({ "ready_after": 0 })");
    StepUntilReady();
    // Two names but only one value: notifId pairs with "evening", and time is left out because
    // nothing stands at its position. The event itself is still sent.
    Facade().SendCustomEventParam("notif_time", CustomParams({"notifId", "time"}, {"evening"}));
    Facade().SendCustomEventParam("bare", CustomParams());
    const auto lines = Events();
    ASSERT_EQ(Names(lines), (std::vector<std::string>{"notif_time", "bare"}));
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::parse(R"([{"name":"notifId","type":"string","value":"evening"}])"));
    EXPECT_EQ(lines[1]["parameters"], nlohmann::json::array());
}

// A missing value removes its own parameter, not the event, so all seven calls leave a line. This
// differs from SendCustomEvent, which drops an event whose named parameter has no value.
TEST_F(FirebaseControllerTest, StandardEventsLeaveOutAbsentValues) {
    Start(R"({ "ready_after": 0 })");
    StepUntilReady();
    FirebaseController& f = Facade();
    f.SendMoneyEarnEvent(0, CurrencyUsed::gold, 10);                    // count 0: bare
    // The currency is none and disappears, while the amount stays and is logged as the double
    // 10.0.
    f.SendMoneyEarnEvent(2, CurrencyUsed::none, 10);
    // Neither the item type nor the amount is given, so of the three possible parameters only the
    // currency is left.
    f.SendMoneySpendEvent(3, ItemTypes::none, CurrencyUsed::gem, kNoDouble);
    f.SendLevelUpEvent(0, "", 3);                                       // built whatever the count
    f.SendLevelUpEvent(2, "hero", kNoInt);
    f.SendLevelStartEvent(1, "");
    f.SendLevelEndEvent(2, "", "no");
    const auto lines = Events();
    // Stops here on a wrong count, since the loop below reads lines at each index of expected.
    ASSERT_EQ(lines.size(), 7u);
    const std::vector<const char*> expected = {
        "[]",
        R"([{"name":"value","type":"double","value":10.0}])",
        R"([{"name":"virtual_currency_name","type":"string","value":"gem"}])",
        R"([{"name":"level","type":"integer","value":3}])",
        R"([{"name":"character","type":"string","value":"hero"}])",
        "[]",
        R"([{"name":"success","type":"string","value":"no"}])",
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]["parameters"], nlohmann::json::parse(expected[i]));
    }
}

TEST_F(FirebaseControllerTest, ASecondFacadeRemovesItself) {
    // The check is set to fail so that each check that runs leaves an error line which can be
    // counted.
    Start(R"({ "ready_after": 0.1, "fail": true })");
    FirebaseController* first = FirebaseController::Instance();
    // The first facade is still waiting for its check when the second one is created in a newly
    // built scene.
    BuildScene([](Scene&) { GameObject::Create("FirebaseController copy")->AddComponent<FirebaseController>(); }, 101);
    Step();
    // Instance must still point to the first facade; the copy may neither replace it nor clear it
    // when it goes away.
    EXPECT_EQ(FirebaseController::Instance(), first);
    EXPECT_EQ(GameObject::Find("FirebaseController copy"), nullptr);
    EXPECT_NE(GameObject::Find("FirebaseController"), nullptr);  // kept across the scene load
    // Well past the 0.1 second delay, so a check started by the copy would have added a second
    // error by now.
    StepSeconds(1);
    EXPECT_EQ(errors_.size(), 1u);
}

}  // namespace
}  // namespace spider
