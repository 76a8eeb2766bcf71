#include "platform/window_time.h"

#include <algorithm>
#include <optional>

#include "platform/engine.h"

namespace spider {
namespace {

// The next frame's length within `real` seconds still to run.
double NextWindowStep(double real) {
    const Engine& engine = Engine::Get();
    if (engine.HasFrameWork()) return std::min(real, kMaxStep);
    const std::optional<double> due = engine.NextTimedWake();
    const double step = !due || *due >= real ? real : std::max(*due, kMaxStep);
    // A sliver left over joins this frame rather than being a frame of its own.
    return real - step < kFrame ? real : step;
}

}  // namespace

void AdvanceWindowTime(double real) {
    if (real > kStall) real = kMaxStep;
    do {
        const double step = NextWindowStep(real);
        Engine::Get().Frame(step);
        real -= step;
    } while (real > 1e-9);
}

}  // namespace spider
