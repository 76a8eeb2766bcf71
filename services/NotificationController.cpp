/*
 * Works from a fixed table of reminders and hands each row to the platform's local notifications.
 * Start, the settings switch and a reschedule all cancel before they schedule, and they register
 * the channel first, because each reminder is posted to that channel by its id. SendNotification
 * is the single place where a reminder is built; it checks the player's setting again and applies
 * the morning rule to the fire time. A flag in the session data keeps the report of a tapped
 * reminder to one per session.
 */
#include "services/NotificationController.h"

#include <array>

#include "foundation/LocalizationManager.h"
#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

struct Reminder {
    const char* titleKey;
    const char* textKey;
    const char* intent;
    double hours;
};

// In scheduling order.
constexpr std::array<Reminder, 3> kReminders{{
    {"Notif_Title_Short", "Notif_Info", "one_day", 20},
    {"Notif_Title_Long", "Notif_Info", "two_days", 48},
    {"Notif_Title_Short", "Notif_Info", "today", 3},
}};

constexpr int kMorningEndsAt = 9;
constexpr double kMorningShiftHours = 8;

// A missing root counts as reminders off, so nothing is scheduled without player data to ask.
bool RemindersOn() {
    UltimateScript* root = UltimateScript::Inst();
    return root && root->PlayerData().SendNotification;
}

bool IsOurIntent(const std::string& intent) {
    for (const Reminder& r : kReminders)
        if (intent == r.intent) return true;
    return false;
}

// An outside text, fit for one line of the log.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would otherwise
    // be negative and turn into '?'. A text of 70 bytes comes out as its first 64 followed by
    // "...".
    for (char c : text.substr(0, 64)) out += (static_cast<unsigned char>(c) < 0x20 || c == '"') ? '?' : c;
    return out + (text.size() > 64 ? "...\"" : "\"");
}

}  // namespace

void NotificationController::Start() {
    CancelNotifications();
    if (!RemindersOn()) return;
    RegisterChannel();
    CheckIfNotificationClicked();
    CheckNotifications();
}

void NotificationController::CancelNotifications() { LocalNotifications::CancelAll(); }

// The setting must already be on when this is called: while it is off, SendNotification returns -1
// for each reminder and everything stays cancelled.
void NotificationController::EnableNotifications() {
    CancelNotifications();
    RegisterChannel();
    CheckNotifications();
}

void NotificationController::RescheduleNotifications() {
    if (RemindersOn())
        EnableNotifications();
    else
        CancelNotifications();
}

void NotificationController::RegisterChannel() {
    NotificationChannel c;
    c.id = kChannelId;
    c.name = "Default Channel";
    c.description = "Generic notifications";
    LocalNotifications::RegisterChannel(c);
}

void NotificationController::CheckIfNotificationClicked() {
    const std::optional<std::string> intent = LocalNotifications::GetLastIntent();
    SessionDataContainer* session = SessionDataContainer::Inst();
    if (!intent || !session || session->GameOpenedAfterNotif) return;
    if (!IsOurIntent(*intent)) {
        Debug::LogWarning("The app was opened from an unknown reminder " + Quoted(*intent) + "; it is not reported");
        return;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Just the hour is reported: an app opened at 14:35 sends "14".
    Clock::Now().ToCivil(year, month, day, hour, minute, second);
    if (FirebaseController* fc = FirebaseController::Instance())
        fc->SendCustomEventParam("notif_time", CustomParams({"notifId", "time"}, {*intent, std::to_string(hour)}));
    session->GameOpenedAfterNotif = true;
}

void NotificationController::CheckNotifications() {
    for (const Reminder& r : kReminders)
        SendNotification(LocalizationManager::GetLocalizedText(r.titleKey),
                         LocalizationManager::GetLocalizedText(r.textKey), r.intent, r.hours);
}

int32_t NotificationController::SendNotification(const std::string& notifTitle, const std::string& notifText,
                                                 const std::string& intent, double notifTimeHours) {
    if (!RemindersOn()) return -1;
    DateTime fireTime = Clock::Now().AddSeconds(notifTimeHours * 3600);
    // At 10:00 the 20-hour reminder falls at 06:00 the next day and is moved to 14:00; the 3-hour
    // one falls at 13:00 and stays there.
    if (_keepNotificationsInInterval) fireTime = CheckNotifInterval(fireTime);
    LocalNotification n;
    n.title = notifTitle;
    n.text = notifText;
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    n.fireTime = fireTime;
    n.intent = intent;
    return LocalNotifications::Schedule(n, kChannelId);
}

DateTime NotificationController::CheckNotifInterval(DateTime dateTime) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    dateTime.ToCivil(year, month, day, hour, minute, second);
    return hour < kMorningEndsAt ? dateTime.AddSeconds(kMorningShiftHours * 3600) : dateTime;
}

}  // namespace spider
