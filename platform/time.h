#pragma once
// Frame time as the game sees it: seconds since start, this frame's step, frame count.
#include <cstdint>

namespace spider {

class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static int64_t frameCount() { return frameCount_; }

    // Driven by the engine loop.
    static void BeginFrame(double dt) {
        deltaTime_ = dt;
        time_ += dt;
        ++frameCount_;
    }
    static void Reset() { time_ = 0, deltaTime_ = 0, frameCount_ = 0; }

private:
    static inline double time_ = 0;
    static inline double deltaTime_ = 0;
    static inline int64_t frameCount_ = 0;
};

}  // namespace spider
