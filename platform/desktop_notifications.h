#pragma once
// The desktop's notification service (org.freedesktop.Notifications on the session bus).
// Platform sources only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace spider {

class DesktopNotifications {
public:
    DesktopNotifications();
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    // Shows a notification; its id on the desktop, or nothing when no service answered
    // (the first failure is logged, later ones are not).
    std::optional<uint32_t> Show(const std::string& appName, const std::string& title, const std::string& text);
    void Close(uint32_t id);

private:
    struct Bus;
    bool Connect();

    std::unique_ptr<Bus> bus_;
    bool tried_ = false;
    bool failureLogged_ = false;
};

}  // namespace spider
