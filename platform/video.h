#pragma once
// The frame target: a window, or frames in memory when headless. Made by the SDL back end;
// nothing of SDL shows here.
#include <memory>
#include <string>

#include "platform/render.h"

namespace spider {

// How a window draws: the GPU redraws the whole frame each time something changes, the
// software path redraws and presents only the rectangles that changed. Auto takes the GPU
// only where one really accelerates drawing. Headless always draws in software.
enum class RendererChoice { Auto, Gpu, Software };

struct VideoOptions {
    bool headless = false;
    int width = 1920;  // the screen the game lays out for, in pixels
    int height = 1080;
    RendererChoice renderer = RendererChoice::Auto;
};

struct HostEvents {
    bool quit = false;
    bool pause = false;
    bool resume = false;
    bool redraw = false;  // the window needs drawing again (exposed, resized)
    int resizedWidth = 0, resizedHeight = 0;  // the window's new size, when the user resized it
};

class VideoBackend {
public:
    static std::unique_ptr<VideoBackend> Create(const VideoOptions& options, std::string& error);
    virtual ~VideoBackend() = default;
    // Moves window events into Input and reports app-level ones.
    virtual void PollEvents(HostEvents& out) = 0;
    // Sleeps until an event arrives (true) or the time is up (false).
    virtual bool WaitForEvents(double maxSeconds) = 0;
    // Ends a WaitForEvents at once; callable from any thread.
    virtual void Wake() = 0;
    // Draws the frame; the software path redraws only what changed since the last one.
    virtual void Render(const DrawList& list) = 0;
    // The last frame drew pictures changing size roughly: the next frame must be drawn, even
    // of the same list, to draw them finely once they hold still.
    virtual bool Settling() const { return false; }
    // Gets the list's images ready for a coming frame without drawing (the software path
    // scales them to their size on screen).
    virtual void Prepare(const DrawList& list) = 0;
    // The screen has come to rest: lets go of what only helps while frames come one after
    // another.
    virtual void Rest() = 0;
    // The last rendered frame as a PNG file.
    virtual bool SavePng(const std::string& path, std::string& error) = 0;
    // The game's screen changed size (a phone turned, the window was resized): frames are
    // drawn at the new size from the next one on.
    virtual void Resize(int width, int height) = 0;
    // "gpu" or "software".
    virtual const char* PathName() const = 0;
};

}  // namespace spider
