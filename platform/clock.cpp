/*
 * Derives the time from a start point and an offset in the shared engine state, plus the real
 * seconds since Start when it follows real time.
 */
#include "platform/clock.h"

#include <chrono>

#include "platform/engine_state.h"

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
    const auto& c = detail::State().clock;
    if (!c.started) return RealLocalNow();
    double elapsed = c.offset;
    if (c.followReal)
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - c.realStart).count();
    return c.base.AddSeconds(elapsed);
}

void Clock::Advance(double seconds) {
    auto& c = detail::State().clock;
    // A clock that follows real time ignores simulated steps, which would count the same seconds
    // twice.
    if (!c.followReal) c.offset += seconds;
}

void Clock::Shift(double seconds) { detail::State().clock.offset += seconds; }

}  // namespace spider
