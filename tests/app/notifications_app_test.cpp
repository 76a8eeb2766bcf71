// Reminders through the real executable: three scheduled at each start while reminders are
// on, kept in notifications.json, every call in logs/notifications.jsonl, the reminder that
// opened the app reported once, and a reminder falling due while the app runs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/app_runner.h"

namespace spider {
namespace {

using namespace spider::testing;  // the app runner and the record helpers

// No desktop is asked to show anything while the tests run.
const std::string kNoDesktop = "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus";

// Reduces the call log to its names in logged order, so a test can compare a whole sequence in one
// check and an extra or misplaced call fails it.
std::vector<std::string> Names(const AppRunner& app) {
    std::vector<std::string> out;
    for (auto& l : LogLines(app, "notifications.jsonl")) out.push_back(l["name"]);
    return out;
}

// Keeps the whole event rather than a count, because the parameters are checked as well.
std::vector<nlohmann::json> NotifTimeEvents(const AppRunner& app) {
    std::vector<nlohmann::json> out;
    for (auto& e : LogLines(app, "analytics.jsonl"))
        if (e["name"] == "notif_time") out.push_back(e);
    return out;
}

TEST(AppReminders, EachStartSchedulesThreeOutOfTheNight) {
    struct Due {
        const char* intent;
        const char* fireTime;
    };
    struct Case {
        const char* start;
        std::vector<Due> due;  // in scheduling order
    };
    // The times fit offsets of 20, 48 and 3 hours, with 8 more where the plain offset lands in the
    // night. From 05:00, 20 hours lead to 01:00, moved to 09:00; 48 lead to 05:00, moved to 13:00;
    // 3 lead to 08:00, moved to 16:00. From 14:00 nothing moves, and a reminder at 23:30 is left
    // alone too.
    const std::vector<Case> cases{
        {"2026-12-27T23:30:00",
         {{"one_day", "2026-12-28T19:30:00"}, {"two_days", "2026-12-29T23:30:00"}, {"today", "2026-12-28T10:30:00"}}},
        {"2026-12-27T14:00:00",
         {{"one_day", "2026-12-28T10:00:00"}, {"two_days", "2026-12-29T14:00:00"}, {"today", "2026-12-27T17:00:00"}}},
        {"2026-12-27T05:00:00",
         {{"one_day", "2026-12-28T09:00:00"}, {"two_days", "2026-12-29T13:00:00"}, {"today", "2026-12-27T16:00:00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        AppRunner app;
        // Two starts: the second cancels what the first scheduled.
        for (int run = 0; run < 2; ++run) {
            // Both starts get the same clock, so the second schedules the same times again and one
            // row of the table serves for both.
            auto r = app.Run("wait 0.5\nquit\n", std::string("--clock ") + c.start, kNoDesktop);
            ASSERT_EQ(r.exitCode, 0) << r.output;
        }
        const auto kept = app.ReadJson("data/notifications.json");
        ASSERT_TRUE(kept.is_array());
        // Stops here on a wrong count, since indexing a const JSON array past its end is
        // undefined.
        ASSERT_EQ(kept.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(kept[i]["channel"], "channel_id");
            // Entries are matched by position: the file keeps the scheduling order, not the order
            // of time. From 23:30, "today" falls due first but stands last.
            EXPECT_EQ(kept[i]["intent"], c.due[i].intent);
            EXPECT_EQ(kept[i]["fire_time"], c.due[i].fireTime);
            EXPECT_EQ(kept[i]["text"], "Take a break and play a relaxing game of Spider.");
        }
        EXPECT_EQ(kept[1]["title"], "We miss you!");
        // The cancel comes before the scheduling, which is why two starts leave three reminders
        // and not six.
        const std::vector<std::string> start{"cancel_all", "register_channel", "get_last_intent",
                                             "schedule",   "schedule",         "schedule"};
        // The log is appended to across starts, so two runs read as the same six calls twice.
        std::vector<std::string> want = start;
        want.insert(want.end(), start.begin(), start.end());
        EXPECT_EQ(Names(app), want);
    }
}

TEST(AppReminders, WithRemindersOffOnlyCancelAllIsCalled) {
    AppRunner app;
    // This start has reminders on and leaves three in the file, so the empty array checked below
    // shows that they were cleared.
    ASSERT_EQ(app.Run("wait 0.5\nquit\n", "", kNoDesktop).exitCode, 0);
    PrepareRecord(app, [](PlayerSaveData& d) { d.SendNotification = false; });
    // Drops the calls logged so far, leaving those of the start with reminders off.
    std::filesystem::remove(app.DataDir() / "logs" / "notifications.jsonl");
    auto r = app.Run("wait 0.5\nquit\n", "--opened-from two_days", kNoDesktop);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Names(app), (std::vector<std::string>{"cancel_all"}));
    EXPECT_EQ(app.ReadJson("data/notifications.json"), nlohmann::json::array());
    EXPECT_TRUE(NotifTimeEvents(app).empty()) << "with reminders off the opening reminder is not reported";
}

TEST(AppReminders, TheSettingsSwitchTurnedOffAndOnLeavesThree) {
    AppRunner app;
    auto r = app.Run("wait 1.5\n" + kTakeDailyPrize +
                         "tap-object OpenSettings\nwait 0.5\ntap-object ToggleNotification\nwait 0.3\n"
                         "tap-object ToggleNotification\nwait 0.3\nkill\n",
                     "--clock 2026-12-27T23:30:00", kNoDesktop);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Switching on repeats the cancel and the scheduling but not get_last_intent, which belongs to
    // the start.
    const std::vector<std::string> schedule{"cancel_all", "register_channel", "schedule", "schedule", "schedule"};
    std::vector<std::string> want{"cancel_all", "register_channel", "get_last_intent", "schedule", "schedule",
                                  "schedule",   "cancel_all"};  // the start, then off
    want.insert(want.end(), schedule.begin(), schedule.end());  // then on
    EXPECT_EQ(Names(app), want);
    EXPECT_EQ(app.ReadJson("data/notifications.json").size(), 3u);
    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->SendNotification);
}

TEST(AppReminders, TheReminderThatOpenedTheAppIsReportedOnceWithItsHour) {
    struct Case {
        const char* intent;
        bool reported;
    };
    // The last intent holds a quote, a line break and a JSON object; written out raw, it would
    // break a log that keeps one JSON value per line.
    for (const Case c : {Case{"two_days", true}, Case{"today", true}, Case{"bogus", false},
                         Case{"two_days\"\n{\"x\":1}", false}}) {
        SCOPED_TRACE(c.intent);
        AppRunner app;
        // Past the analytics check, so a report would be in the log.
        auto r = app.Run("wait 2\nquit\n",
                         std::string("--clock 2026-12-27T19:05:00 --opened-from '") + c.intent + "'", kNoDesktop);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto events = NotifTimeEvents(app);
        if (!c.reported) {
            EXPECT_TRUE(events.empty());
            // An unknown intent produces no event, so the debug log is where its refusal can be
            // seen.
            std::ifstream in(app.DataDir() / "logs" / "debug.log");
            const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NE(log.find("unknown reminder"), std::string::npos);
            EXPECT_EQ(app.ReadJson("data/notifications.json").size(), 3u) << "the reminders are scheduled all the same";
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        const auto& p = events[0]["parameters"];
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0]["name"], "notifId");
        EXPECT_EQ(p[0]["value"], c.intent);
        EXPECT_EQ(p[1]["name"], "time");
        // The hour is sent as text and without its minutes: 19:05 gives "19".
        EXPECT_EQ(p[1]["value"], "19");
    }
}

TEST(AppReminders, AReminderFallingDueWhileTheAppRunsFiresAndLeavesTheRecord) {
    AppRunner app;
    // From 23:30 the clock jumps 12 hours to 11:30. That passes "today", due at 10:30, but not
    // "one_day", due at 19:30, so exactly one reminder fires.
    auto r = app.Run("wait 0.5\nclock +12\nwait 1\nquit\n", "--clock 2026-12-27T23:30:00", kNoDesktop);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<nlohmann::json> fired;
    for (auto& l : LogLines(app, "notifications.jsonl"))
        if (l["name"] == "fire") fired.push_back(l);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0]["kind"], "callback");
    EXPECT_EQ(fired[0]["intent"], "today");
    EXPECT_EQ(fired[0]["desktop"], false) << "no desktop service on the test's bus";
    const auto kept = app.ReadJson("data/notifications.json");
    // The fired reminder is gone from the file, and the two still waiting keep their order.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]["intent"], "one_day");
    EXPECT_EQ(kept[1]["intent"], "two_days");
}

}  // namespace
}  // namespace spider
