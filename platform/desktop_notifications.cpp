/*
 * Shows notifications through the desktop's service on the user's D-Bus session bus, and closes
 * them by the id that service returned. The connection is opened by the first Show and kept for
 * later calls; a failed opening is remembered and not tried again. Both calls block until the
 * reply or the timeout. Failure to show gives an empty result, and only the first one is logged.
 */
#include "platform/desktop_notifications.h"

#include <systemd/sd-bus.h>

#include <cstring>

#include "platform/log.h"

namespace spider {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// A desktop that does not answer within this time is taken as absent; the game waits no longer.
constexpr uint64_t kTimeoutMicroseconds = 1'000'000;

}  // namespace

struct DesktopNotifications::Bus {
    sd_bus* bus = nullptr;
    ~Bus() {
        if (bus) sd_bus_flush_close_unref(bus);
    }
};

// Defaulted here, where Bus is a complete type, because destroying the owned connection needs its
// definition.
DesktopNotifications::DesktopNotifications() = default;
DesktopNotifications::~DesktopNotifications() = default;

bool DesktopNotifications::Connect() {
    if (bus_) return true;
    if (tried_) return false;
    tried_ = true;
    auto bus = std::make_unique<Bus>();
    const int r = sd_bus_open_user(&bus->bus);
    if (r < 0) {
        // Leaves nothing for ~Bus to close after a failed open.
        bus->bus = nullptr;
        Debug::Log(std::string("No session bus for desktop notifications: ") + std::strerror(-r));
        failureLogged_ = true;
        return false;
    }
    bus_ = std::move(bus);
    return true;
}

std::optional<uint32_t> DesktopNotifications::Show(const std::string& appName, const std::string& title,
                                                   const std::string& text) {
    if (!Connect()) return std::nullopt;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    std::optional<uint32_t> shown;
    // Each step runs only if r is still non-negative, so every outcome reaches the one cleanup at
    // the end. In the arguments, the two zeros after the body are the element counts of the empty
    // actions and hints.
    int r = sd_bus_message_new_method_call(bus_->bus, &call, kService, kPath, kInterface, "Notify");
    // app name, replaces id, icon, summary, body, actions, hints, timeout (the server's own)
    if (r >= 0)
        r = sd_bus_message_append(call, "susssasa{sv}i", appName.c_str(), 0u, "", title.c_str(), text.c_str(), 0, 0,
                                  -1);
    if (r >= 0) r = sd_bus_call(bus_->bus, call, kTimeoutMicroseconds, &error, &reply);
    uint32_t id = 0;
    if (r >= 0) r = sd_bus_message_read(reply, "u", &id);
    if (r >= 0) {
        shown = id;
    } else if (!failureLogged_) {
        // Silences only the log: later calls still try the service, which may have started since.
        failureLogged_ = true;
        Debug::Log(std::string("No desktop notification service: ") +
                   (sd_bus_error_is_set(&error) ? error.message : std::strerror(-r)));
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    return shown;
}

void DesktopNotifications::Close(uint32_t id) {
    // Does not connect by itself: without a bus, Show has returned no id to close.
    if (!bus_) return;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_call(bus_->bus, &call, kService, kPath, kInterface, "CloseNotification");
    if (r >= 0) r = sd_bus_message_append(call, "u", id);
    if (r >= 0) sd_bus_call(bus_->bus, call, kTimeoutMicroseconds, &error, &reply);
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
}

}  // namespace spider
