#pragma once
// The device's local notifications: channels, scheduling, cancelling, and the intent of the
// notification that opened the app.
//
// What is scheduled is kept in notifications.json in the data folder (a JSON array, each
// reminder with "id", "channel", "title", "text", "fire_time" as a local ISO date and time,
// "intent", "small_icon" and "large_icon"), so it outlives the run as a phone's would. Every
// call is a line of logs/notifications.jsonl. A reminder that falls due while the app runs
// leaves the file, is logged as the callback "fire", and is also shown by the desktop's
// notification service when one is reachable on the session bus.
//
// The app is told it was opened from a notification by the host (`--opened-from INTENT`).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace spider {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default importance
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDnd = false;
    int lockScreenVisibility = 0;  // private
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;  // local date and time
    std::string intent;
};

struct ScheduledNotification {
    int32_t id = 0;
    std::string channel;
    LocalNotification notification;
};

class LocalNotifications {
public:
    // Cancels every scheduled notification of the app and closes the ones it showed.
    static void CancelAll();
    static void RegisterChannel(const NotificationChannel& channel);
    // Schedules the notification on the channel; answers its id.
    static int32_t Schedule(const LocalNotification& notification, const std::string& channelId);
    // The intent of the notification that opened the app, or nothing when it was opened otherwise.
    static std::optional<std::string> GetLastIntent();

    // What is scheduled now, in the order scheduled.
    static std::vector<ScheduledNotification> Scheduled();

    // Set by the host before the first frame.
    static void SetOpenedFrom(std::optional<std::string> intent);

    static std::string LogPath();
    static std::string RecordPath();
};

}  // namespace spider
