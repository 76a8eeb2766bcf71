#pragma once
// The window or headless frame target. No SDL types leak out of here.
#include <memory>
#include <string>

#include "platform/render.h"

namespace spider {

struct HostEvents {
    bool quit = false;
    bool pause = false;
    bool resume = false;
    bool redraw = false;  // the window needs drawing again (exposed, resized)
};

class VideoBackend {
public:
    // headless: software-rendered frames in memory, no display needed.
    static std::unique_ptr<VideoBackend> Create(bool headless, int width, int height, std::string& error);
    virtual ~VideoBackend() = default;
    // Moves window events into Input and reports app-level ones.
    virtual void PollEvents(HostEvents& out) = 0;
    // Sleeps until an event arrives or the time is up.
    virtual void WaitForEvents(double maxSeconds) = 0;
    virtual void Render(const DrawList& list) = 0;
    // The last rendered frame as a PNG file.
    virtual bool SavePng(const std::string& path, std::string& error) = 0;
};

}  // namespace spider
