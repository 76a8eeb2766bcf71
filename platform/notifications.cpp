/*
 * Keeps the list of reminders in the shared engine state and rewrites the record file after each
 * change to it. Loaded reads that file on first use, and ArmWake sets one timer for the earliest
 * reminder. When it runs out, FireDue takes the due reminders off the list, saves, shows and logs
 * them, then arms the timer again. NotificationView carries the timer and also compares the clock
 * with the list on each update.
 */
#include "platform/notifications.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/desktop_notifications.h"
#include "platform/dump.h"
#include "platform/engine_state.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/service_log.h"

namespace spider {
namespace {

constexpr std::string_view kService = "notifications";
constexpr const char* kAppName = "Spider";
// The longest wait between two looks at the clock: `clock +H` moves it without game time.
constexpr double kLongestWait = 60;

using State = detail::NotificationState;
State& S() { return detail::State().notifications; }

// The ordered JSON type keeps the members in the order written here, both in the record and in the
// log.
nlohmann::ordered_json ToJson(const ScheduledNotification& s) {
    const LocalNotification& n = s.notification;
    return {{"id", s.id},           {"channel", s.channel},           {"title", n.title},
            {"text", n.text},       {"fire_time", n.fireTime.ToIsoString()}, {"intent", n.intent},
            {"small_icon", n.smallIcon}, {"large_icon", n.largeIcon}};
}

// One entry of the file; nothing for one that is not a whole reminder.
std::optional<ScheduledNotification> FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    // Gives nothing for a missing member and for one that is not a string. The icons may be
    // absent; the other texts are required.
    auto text = [&](const char* key) -> std::optional<std::string> {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto id = j.find("id");
    const auto channel = text("channel"), title = text("title"), body = text("text"), fire = text("fire_time"),
               intent = text("intent");
    if (id == j.end() || !id->is_number_integer() || !channel || !title || !body || !fire || !intent) return std::nullopt;
    const int64_t idValue = id->get<int64_t>();
    // Checked before narrowing to int32_t. An unsigned number too large for int64_t has turned
    // negative by now (18446744073709551615 reads as -1) and is refused here as well.
    if (idValue < 1 || idValue > std::numeric_limits<int32_t>::max()) return std::nullopt;
    ScheduledNotification s;
    s.id = static_cast<int32_t>(idValue);
    s.channel = *channel;
    s.notification.title = *title;
    s.notification.text = *body;
    s.notification.intent = *intent;
    s.notification.smallIcon = text("small_icon").value_or("");
    s.notification.largeIcon = text("large_icon").value_or("");
    if (!Clock::ParseIso(*fire, s.notification.fireTime)) return std::nullopt;
    return s;
}

void Load(State& s) {
    // Set before reading, so a file that cannot be read is reported once and not again on each
    // call.
    s.loaded = true;
    s.folder = Files::DataFolder();
    s.scheduled.clear();
    ReadResult read = Files::Read(LocalNotifications::RecordPath(), 1 << 20);
    // No file yet is the normal first run: an empty list and no message.
    if (read.status == ReadStatus::NotFound) return;
    if (!read.ok()) {
        Debug::LogError("notifications.json was not read (" + read.error + "); nothing is scheduled");
        return;
    }
    // With exceptions off, a syntax error yields a discarded value, which is not an array and so
    // takes the same error path as a wrong top-level type.
    const auto parsed = nlohmann::json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    if (!parsed.is_array()) {
        Debug::LogError("notifications.json is not a list of reminders; nothing is scheduled");
        return;
    }
    for (const auto& entry : parsed) {
        if (auto n = FromJson(entry)) {
            // Keeps new ids above those stored: after ids 3 and 7 the next is at least 8. The
            // largest int32 is not incremented, as that would overflow.
            s.nextId = std::max(s.nextId, n->id == std::numeric_limits<int32_t>::max() ? n->id : n->id + 1);
            s.scheduled.push_back(std::move(*n));
        } else {
            Debug::LogWarning("notifications.json: an entry that is not a whole reminder was dropped");
        }
    }
}

// The way in for code that needs the stored list. A changed data folder causes a fresh load, so
// one folder's reminders are not written into another's file.
State& Loaded() {
    State& s = S();
    if (!s.loaded || s.folder != Files::DataFolder()) Load(s);
    return s;
}

void WriteRecord(const State& s) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& n : s.scheduled) list.push_back(ToJson(n));
    // Invalid UTF-8 in a text is written as the replacement character; the default handler would
    // throw instead.
    const std::string text = list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::string error;
    if (!Files::WriteAtomic(LocalNotifications::RecordPath(), std::vector<uint8_t>(text.begin(), text.end()), error))
        Debug::LogError("notifications.json was not written: " + error);
}

// Declared ahead because FireDue arms the timer and the timer calls FireDue.
void ArmWake();

// Fires every reminder whose time has come.
void FireDue() {
    State& s = Loaded();
    const DateTime now = Clock::Now();
    std::vector<ScheduledNotification> due;
    // The predicate copies each due reminder out before it is erased. A fire time equal to now
    // counts as due.
    std::erase_if(s.scheduled, [&](const ScheduledNotification& n) {
        if (n.notification.fireTime.ticks > now.ticks) return false;
        due.push_back(n);
        return true;
    });
    if (!due.empty()) {
        // Saved before anything is shown, so a run that ends partway does not fire the same
        // reminders again next time.
        WriteRecord(s);
        for (const auto& n : due) {
            // Made when the first reminder falls due, then kept, so that CancelAll can close what
            // it showed.
            if (!s.desktop) s.desktop = std::make_shared<DesktopNotifications>();
            const auto shown = s.desktop->Show(kAppName, n.notification.title, n.notification.text);
            if (shown) s.shownOnDesktop.push_back(*shown);
            ServiceLog::Write(kService, "callback", "fire",
                              {{"id", n.id}, {"intent", n.notification.intent}, {"desktop", shown.has_value()}});
        }
    }
    // Needed even when nothing was due, because the wait may have ended at its cap and not at a
    // fire time.
    ArmWake();
}

// The kept object that looks at the clock for reminders falling due and shows the state in the dump.
class NotificationView : public Component {
public:
    void Describe(Dump& out) const override {
        Component::Describe(out);
        // Reads the state without Loaded, so taking a dump never triggers a load.
        const State& s = S();
        out.Set("scheduled", static_cast<int>(s.scheduled.size()));
        out.Set("openedFrom", s.openedFrom.value_or(""));
    }

protected:
    void Update() override {
        const State& s = S();
        const DateTime now = Clock::Now();
        for (const auto& n : s.scheduled)
            if (n.notification.fireTime.ticks <= now.ticks) {
                FireDue();
                // FireDue has erased from the list this loop walks, so the loop must not go on. It
                // has also handled every other due reminder.
                return;
            }
    }
};

Component& View() { return ServiceLog::KeptObject<NotificationView>(S().view, "LocalNotifications"); }

// Wakes the loop when the next reminder is due (a window at rest sleeps until then).
void ArmWake() {
    Component& view = View();
    // Cancelled before the empty check, so clearing the list also removes the old timer.
    view.CancelInvoke("due");
    const State& s = S();
    if (s.scheduled.empty()) return;
    int64_t first = std::numeric_limits<int64_t>::max();
    for (const auto& n : s.scheduled) first = std::min(first, n.notification.fireTime.ticks);
    // An overdue reminder gives a negative wait, raised to 0. One due in 150 seconds is reached in
    // waits of 60, 60 and 30.
    const double wait = std::clamp(static_cast<double>(first - Clock::Now().ticks) / DateTime::TicksPerSecond, 0.0,
                                   kLongestWait);
    view.Invoke("due", wait, FireDue);
}

}  // namespace

std::string LocalNotifications::LogPath() { return ServiceLog::Path(kService); }
std::string LocalNotifications::RecordPath() { return Files::DataFolder() + "/notifications.json"; }

void LocalNotifications::CancelAll() {
    State& s = Loaded();
    ServiceLog::Write(kService, "call", "cancel_all");
    s.scheduled.clear();
    WriteRecord(s);
    // Without a desktop object nothing was shown in this run, so there is nothing to close.
    if (s.desktop)
        for (uint32_t id : s.shownOnDesktop) s.desktop->Close(id);
    s.shownOnDesktop.clear();
    ArmWake();
}

void LocalNotifications::RegisterChannel(const NotificationChannel& c) {
    State& s = Loaded();
    ServiceLog::Write(kService, "call", "register_channel",
                      {{"channel",
                        {{"id", c.id},
                         {"name", c.name},
                         {"description", c.description},
                         {"importance", c.importance},
                         {"can_show_badge", c.canShowBadge},
                         {"enable_lights", c.enableLights},
                         {"enable_vibration", c.enableVibration},
                         {"can_bypass_dnd", c.canBypassDnd},
                         {"lock_screen_visibility", c.lockScreenVisibility}}}});
    // Registering an id again replaces the earlier channel, so there is at most one per id.
    std::erase_if(s.channels, [&](const NotificationChannel& old) { return old.id == c.id; });
    s.channels.push_back(c);
}

int32_t LocalNotifications::Schedule(const LocalNotification& notification, const std::string& channelId) {
    State& s = Loaded();
    ScheduledNotification entry{s.nextId, channelId, notification};
    if (s.nextId < std::numeric_limits<int32_t>::max()) ++s.nextId;
    nlohmann::ordered_json line = ToJson(entry);
    ServiceLog::Write(kService, "call", "schedule", line);
    // An unknown channel is only noted and the reminder is still scheduled: the record stores
    // reminders, not channel registrations.
    if (std::none_of(s.channels.begin(), s.channels.end(),
                     [&](const NotificationChannel& c) { return c.id == channelId; }))
        Debug::Log("A notification is scheduled on the channel \"" + channelId +
                   "\", not registered in this run (kept from an earlier one)");
    s.scheduled.push_back(std::move(entry));
    WriteRecord(s);
    ArmWake();
    return s.scheduled.back().id;
}

std::optional<std::string> LocalNotifications::GetLastIntent() {
    // The opening intent is not part of the record file, so no load is needed. The log line
    // carries JSON null when there is none.
    const State& s = S();
    ServiceLog::Write(kService, "call", "get_last_intent",
                      {{"intent", s.openedFrom ? nlohmann::ordered_json(*s.openedFrom) : nlohmann::ordered_json()}});
    return s.openedFrom;
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() { return Loaded().scheduled; }

void LocalNotifications::SetOpenedFrom(std::optional<std::string> intent) { S().openedFrom = std::move(intent); }

}  // namespace spider
