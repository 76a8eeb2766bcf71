/*
 * Keeps the game clock in the shared engine state: BeginFrame advances it, and the getters repeat
 * the same values until the next call.
 */
#include "platform/time.h"

#include "platform/engine_state.h"

namespace spider {

double Time::timeAsDouble() { return detail::State().time.time; }
float Time::deltaTime() { return static_cast<float>(detail::State().time.deltaTime); }
int64_t Time::frameCount() { return detail::State().time.frameCount; }

void Time::BeginFrame(double dt) {
    auto& t = detail::State().time;
    t.deltaTime = dt;
    t.time += dt;
    ++t.frameCount;
}

}  // namespace spider
