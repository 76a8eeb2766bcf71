#pragma once
// Runs the app: in a window, or headless with a fixed time step and an optional test script.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/video.h"

namespace spider {

struct HostOptions {
    bool headless = false;
    std::string dataDir;  // empty: the XDG data folder
    int width = 1920;
    int height = 1080;
    std::optional<SafeRect> safeArea;
    std::string lang;     // empty: from the environment
    std::optional<DateTime> clock;
    std::optional<uint64_t> seed;
    std::optional<double> dt;
    std::string scriptPath;
    RendererChoice renderer = RendererChoice::Auto;
    // Run after every frame of a run without a script; an exit code ends the run. Headless,
    // the frames then follow each other at once, not at the pace of the time step.
    std::function<std::optional<int>()> afterFrame;
    // The intent of the reminder the app was opened from, as the notification service gives it.
    std::optional<std::string> openedFrom;
};

// Parses the command line; false with a message on a bad argument.
bool ParseCommandLine(int argc, char** argv, HostOptions& out, std::string& error);
std::string UsageText();

// Sets up the platform from the options and runs the app from scene 0. Returns the exit code.
int RunHost(const HostOptions& options);

// Applies the options to the platform without a window or loop (tests use this).
void ApplyHostOptions(const HostOptions& options);

}  // namespace spider
