// A reminder falling due while the app runs is shown by the desktop's notification service on
// the session bus, and cancelling closes it: checked against a stand-in service on a private
// bus of its own (skipped where no dbus-daemon is installed).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/notifications.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// A private bus (dbus-daemon) with a stand-in for org.freedesktop.Notifications on it.
class StandInDesktop {
public:
    struct Shown {
        std::string app, title, text;
    };

    // Claims the name only after the object is registered, so no call can reach the name before
    // its handlers exist, and starts the thread last, when bus_ and slot_ are set. On any failure
    // the destructor still tidies up whatever was begun.
    bool Start() {
        int out[2];
        if (::pipe(out) != 0) return false;
        daemon_ = ::fork();
        if (daemon_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent's copy of the write end has to be closed by now. Otherwise a child that exits
        // without printing would leave this read waiting for ever instead of meeting the end of
        // the pipe.
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        // Without a dbus-daemon to run, execlp returns, the child exits with 127 and the pipe ends
        // with no text, which is how the test learns to skip.
        if (line.empty()) return false;
        address_ = line;
        // Being a bus client makes sd_bus_start say hello to the daemon and receive a unique name,
        // without which no well-known name can be requested.
        if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, address_.c_str()) < 0 ||
            sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0)
            return false;
        // The last argument comes back to the handlers as self, so this object must stay at its
        // address while slot_ lives.
        if (sd_bus_add_object_vtable(bus_, &slot_, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                     kVtable, this) < 0)
            return false;
        if (sd_bus_request_name(bus_, "org.freedesktop.Notifications", 0) < 0) return false;
        // From here until the join in the destructor only this thread touches bus_, since an
        // sd_bus connection must not be used by two threads at once.
        serving_ = std::thread([this] {
            while (!stop_) {
                while (sd_bus_process(bus_, nullptr) > 0) {
                }
                // The wait is in microseconds: at most 50 ms pass before stop_ is looked at again,
                // which bounds how long the destructor waits.
                sd_bus_wait(bus_, 50'000);
            }
        });
        return true;
    }
    // The thread is joined before the bus it uses is released, and the daemon goes last so that
    // the final flush still has a peer.
    ~StandInDesktop() {
        stop_ = true;
        if (serving_.joinable()) serving_.join();
        sd_bus_slot_unref(slot_);
        if (bus_) sd_bus_flush_close_unref(bus_);
        // The test for a positive pid matters after a failed fork: kill with -1 would signal every
        // process it may reach.
        if (daemon_ > 0) {
            ::kill(daemon_, SIGTERM);
            ::waitpid(daemon_, nullptr, 0);
        }
    }
    const std::string& Address() const { return address_; }
    std::vector<Shown> shown() {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    std::vector<uint32_t> closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }

private:
    // Reads the first five arguments and leaves the actions, hints and timeout unread. A negative
    // return makes sd-bus answer the caller with an error.
    static int OnNotify(sd_bus_message* m, void* self, sd_bus_error*) {
        auto* desk = static_cast<StandInDesktop*>(self);
        const char *app = nullptr, *icon = nullptr, *title = nullptr, *text = nullptr;
        uint32_t replaces = 0;
        if (int r = sd_bus_message_read(m, "susss", &app, &replaces, &icon, &title, &text); r < 0) return r;
        std::lock_guard lock(desk->mutex_);
        // The strings read belong to the message, so Shown keeps copies. The entry is stored
        // before the reply is sent, so a caller that waits for the reply finds it recorded.
        desk->shown_.push_back({app, title, text});
        return sd_bus_reply_method_return(m, "u", kShownId);
    }
    static int OnClose(sd_bus_message* m, void* self, sd_bus_error*) {
        auto* desk = static_cast<StandInDesktop*>(self);
        uint32_t id = 0;
        if (int r = sd_bus_message_read(m, "u", &id); r < 0) return r;
        std::lock_guard lock(desk->mutex_);
        desk->closed_.push_back(id);
        return sd_bus_reply_method_return(m, "");
    }

public:
    // Every Notify is answered with this same id, so the id passed back on closing can be compared
    // with a known value.
    static constexpr uint32_t kShownId = 42;

private:
    static constexpr sd_bus_vtable kVtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", OnNotify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("CloseNotification", "u", "", OnClose, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};

    pid_t daemon_ = -1;
    std::string address_;
    sd_bus* bus_ = nullptr;
    sd_bus_slot* slot_ = nullptr;
    std::thread serving_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Shown> shown_;
    std::vector<uint32_t> closed_;
};

// Points the session bus at the stand-in for one test.
class SessionBus {
public:
    explicit SessionBus(const std::string& address) {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) old_ = old;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~SessionBus() {
        if (old_)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", old_->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    // Empty when the variable was not set at all, in which case it is unset again rather than left
    // as an empty string.
    std::optional<std::string> old_;
};

class DesktopNotificationsTest : public testing::EngineTest {};

TEST_F(DesktopNotificationsTest, AReminderFallingDueIsShownOnTheDesktopAndCancellingClosesIt) {
    StandInDesktop desktop;
    if (!desktop.Start()) GTEST_SKIP() << "no dbus-daemon to run a private session bus";
    // Declared after the desktop, so the environment is restored before the daemon behind the
    // address is stopped.
    SessionBus bus(desktop.Address());

    LocalNotification n;
    n.title = "Your cards are waiting!";
    n.text = "Take a break.";
    // Due after 2 s: the first step reaches 1 s and must show nothing, the second reaches 2.5 s
    // and must show it.
    n.fireTime = Clock::Now().AddSeconds(2);
    n.intent = "today";
    LocalNotifications::Schedule(n, "channel_id");
    StepSeconds(1);
    EXPECT_TRUE(desktop.shown().empty()) << "not yet due";
    StepSeconds(1.5);
    const auto shown = desktop.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].app, "Spider");
    EXPECT_EQ(shown[0].title, n.title);
    EXPECT_EQ(shown[0].text, n.text);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());

    // The log holds one JSON object per line. Only the "fire" entries count here, and the one
    // expected must say that the desktop took the notification.
    std::ifstream in(LocalNotifications::LogPath());
    std::vector<nlohmann::json> fired;
    for (std::string line; std::getline(in, line);)
        if (auto l = nlohmann::json::parse(line); l["name"] == "fire") fired.push_back(l);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0]["desktop"], true);

    // Nothing is scheduled any more, so what is checked here is the closing of a notification
    // already shown, by the id its Notify returned.
    LocalNotifications::CancelAll();
    EXPECT_EQ(desktop.closed(), (std::vector<uint32_t>{StandInDesktop::kShownId}));
}

}  // namespace
}  // namespace spider
