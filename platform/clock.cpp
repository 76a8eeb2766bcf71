#include "platform/clock.h"

#include <chrono>

#include "platform/engine_state.h"
#include "platform/log.h"

namespace spider {

void Clock::Start(DateTime at, bool followRealTime) {
    auto& c = detail::State().clock;
    c.base = at;
    c.base.kind = DateTimeKind::Local;
    c.offset = 0;
    c.followReal = followRealTime;
    c.realStart = std::chrono::steady_clock::now();
    c.started = true;
}

DateTime Clock::Now() {
    auto& c = detail::State().clock;
    DateTime now;
    if (!c.started) {
        now = RealLocalNow();
    } else {
        double elapsed = c.offset;
        if (c.followReal)
            elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - c.realStart).count();
        now = c.base.AddSeconds(elapsed);
    }
    // A reading no date can hold (before year 1 or after 9999) is not believed: the nearest
    // moment a date holds is used, so nothing the app writes goes out of range.
    if (now.ticks >= 0 && now.ticks <= DateTime::MaxTicks) return now;
    now.ticks = now.ticks < 0 ? 0 : DateTime::MaxTicks;
    if (!c.outOfRangeTold) {
        c.outOfRangeTold = true;
        Debug::LogWarning("The device clock reads a time outside the years 1 to 9999; " + now.ToIsoString() +
                          " is used instead");
    }
    return now;
}

void Clock::Advance(double seconds) {
    auto& c = detail::State().clock;
    // A clock that follows real time ignores simulated steps, which would count the same seconds
    // twice.
    if (!c.followReal) c.offset += seconds;
}

void Clock::Shift(double seconds) { detail::State().clock.offset += seconds; }

}  // namespace spider
