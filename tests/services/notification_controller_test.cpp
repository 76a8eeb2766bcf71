// The reminder service in process: the morning rule, and the settings switch turned on twice
// or off again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "platform/notifications.h"
#include "services/NotificationController.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// A time before nine moves eight hours later and keeps its minutes: 8:59 becomes 16:59, while 9:00
// sharp stays. The shift is made once, so midnight lands on 8:00 even though that is still before
// nine.
TEST(NotificationInterval, AReminderDueBeforeNineFiresEightHoursLater) {
    struct Case {
        int hour, minute;
        int wantDay, wantHour, wantMinute;
    };
    // wantDay stays 28 throughout: the latest time that moves, 8:59, lands on 16:59, so the shift
    // can't cross midnight.
    for (const Case c : {Case{2, 30, 28, 10, 30}, Case{8, 59, 28, 16, 59}, Case{9, 0, 28, 9, 0}, Case{0, 0, 28, 8, 0},
                         Case{23, 59, 28, 23, 59}, Case{16, 0, 28, 16, 0}}) {
        const DateTime moved = NotificationController::CheckNotifInterval(DateTime::FromCivil(2026, 12, 28, c.hour, c.minute));
        EXPECT_EQ(moved, DateTime::FromCivil(2026, 12, c.wantDay, c.wantHour, c.wantMinute))
            << c.hour << ":" << c.minute << " became " << moved.ToIsoString();
    }
}

class NotificationControllerTest : public testing::EngineTest {
protected:
    // The switch is stored after the objects exist but before the Step, so the frame that follows
    // runs with the test's choice.
    void Start(bool remindersOn) {
        BuildScene([](Scene&) {
            GameObject::Create("Root")->AddComponent<UltimateScript>();
            GameObject::Create("Session")->AddComponent<SessionDataContainer>();
            GameObject::Create("NotificationController")->AddComponent<NotificationController>();
        });
        UltimateScript::Inst()->PlayerData().SendNotification = remindersOn;
        Step();
        controller_ = NotificationController::Inst();
        ASSERT_NE(controller_, nullptr);
    }
    // The names in the service's log, oldest first, one JSON object per line. This is the whole
    // history since the log began, so the expected lists below must include the calls made at the
    // start.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        std::ifstream in(LocalNotifications::LogPath());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["name"]);
        return out;
    }
    // What is scheduled at this moment, where Calls() also holds what was cancelled since.
    static std::vector<std::string> Intents() {
        std::vector<std::string> out;
        for (const auto& n : LocalNotifications::Scheduled()) out.push_back(n.notification.intent);
        return out;
    }

    NotificationController* controller_ = nullptr;
};

TEST_F(NotificationControllerTest, TurningRemindersOnTwiceStillLeavesThreeOnTheRegisteredChannel) {
    Start(false);
    // Starting with reminders off still cancels once, which clears anything left scheduled, and
    // registers no channel.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"cancel_all"}));
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());

    // The settings switch stores the value, then asks for the reminders.
    UltimateScript::Inst()->PlayerData().SendNotification = true;
    controller_->EnableNotifications();
    // The second call cancels the first call's three reminders before scheduling its own, which is
    // why three remain and not six.
    controller_->EnableNotifications();
    EXPECT_EQ(Intents(), (std::vector<std::string>{"one_day", "two_days", "today"}));
    for (const auto& n : LocalNotifications::Scheduled()) EXPECT_EQ(n.channel, "channel_id");
    const std::vector<std::string> once{"cancel_all", "register_channel", "schedule", "schedule", "schedule"};
    // Eleven names in all: the one cancel from the start, then five for each of the two calls.
    std::vector<std::string> want{"cancel_all"};
    for (int i = 0; i < 2; ++i) want.insert(want.end(), once.begin(), once.end());
    EXPECT_EQ(Calls(), want);

    UltimateScript::Inst()->PlayerData().SendNotification = false;
    controller_->CancelNotifications();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    // Rescheduling goes by the stored switch: with it off nothing is scheduled, and with it on
    // again, below, the three reminders return.
    controller_->RescheduleNotifications();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty()) << "off stays off";
    UltimateScript::Inst()->PlayerData().SendNotification = true;
    controller_->RescheduleNotifications();
    EXPECT_EQ(Intents().size(), 3u);
}

}  // namespace
}  // namespace spider
