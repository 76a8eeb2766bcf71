#pragma once
// Frame time as the game sees it: seconds since start, this frame's step, frame count.
#include <cstdint>

namespace spider {

class Time {
public:
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble();
    static float deltaTime();
    static int64_t frameCount();

    // Driven by the engine loop.
    static void BeginFrame(double dt);
};

}  // namespace spider
