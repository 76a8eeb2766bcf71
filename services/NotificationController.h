#pragma once
// Keeps three reminders scheduled while reminders are on: they invite the player back after
// 3, 20 and 48 hours, never in the early morning. Once per run at start-up it cancels what an
// earlier run scheduled and, with reminders on, registers the channel, reports a reminder
// that opened the app and schedules three fresh ones. The settings panel's reminder switch
// calls EnableNotifications or CancelNotifications.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Singletons.h"
#include "platform/clock.h"

namespace spider {

class NotificationController : public SingletonMono<NotificationController> {
public:
    // When set, a reminder due before 09:00 fires 8 hours later.
    bool _keepNotificationsInInterval = true;

    static constexpr const char* kChannelId = "channel_id";

    // Cancels every scheduled and shown reminder.
    void CancelNotifications();
    // Cancels what is scheduled, registers the channel and schedules the three reminders, so a
    // second "on" still leaves three.
    void EnableNotifications();
    // Cancels all, then schedules the three reminders when reminders are on.
    void RescheduleNotifications();

    // The morning rule: a time before 09:00 moves 8 hours later.
    static DateTime CheckNotifInterval(DateTime dateTime);

protected:
    void Start() override;

private:
    void RegisterChannel();
    void CheckIfNotificationClicked();
    void CheckNotifications();
    // One reminder `notifTimeHours` from now; its id, or -1 while reminders are off.
    int32_t SendNotification(const std::string& notifTitle, const std::string& notifText, const std::string& intent,
                             double notifTimeHours);
};

}  // namespace spider
