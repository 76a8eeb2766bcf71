#pragma once
// Test scripts that drive the real app frame by frame, one command a line, '#' comments.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spider {

struct ScriptCommand {
    enum class Kind {
        Frames, Wait, Tap, TapObject, Drag, Press, Move, Release, Type, Key,
        Pause, Resume, Clock, Screenshot, Dump, Quit, Kill, Service, Screen
    };
    Kind kind;
    int line = 0;
    std::vector<double> numbers;  // coordinates, counts, seconds, hours; screen: W, H, X, Y, SW, SH
    std::string text;             // object name, file, typed text, key name; screen: left or right
    std::vector<std::string> words;  // service: section, key, value
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "LINE: message" for the first bad line
    bool ok() const { return error.empty(); }
};

// Counts and times are checked against what a run can do: at most kMaxScriptFrames frames
// for one line at the step `dt`, and clock moves within a century.
inline constexpr int64_t kMaxScriptFrames = 10'000'000;
inline constexpr double kMaxClockHours = 100 * 366 * 24;
// The largest screen side a `screen` line may ask for.
inline constexpr int kMaxScreenSide = 8192;

ParsedScript ParseScript(const std::string& source, double dt = 1.0 / 60.0);

// The frames that `seconds` of game time take at the step `dt` (the script's wait).
int64_t FramesFor(double seconds, double dt);

}  // namespace spider
