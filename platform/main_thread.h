#pragma once
// Work handed to the main loop by other threads; run at the start of the next frame.
#include <functional>

namespace spider {

class MainThread {
public:
    static void Post(std::function<void()> work);  // any thread
    static void RunPending();                      // main loop only
    static bool HasPending();
};

}  // namespace spider
