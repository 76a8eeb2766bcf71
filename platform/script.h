#pragma once
// Test scripts that drive the real app frame by frame, one command a line, '#' comments.
#include <optional>
#include <string>
#include <vector>

namespace spider {

struct ScriptCommand {
    enum class Kind {
        Frames, Wait, Tap, TapObject, Drag, Press, Move, Release, Type, Key,
        Pause, Resume, Clock, Screenshot, Dump, Quit, Kill, Service
    };
    Kind kind;
    int line = 0;
    std::vector<double> numbers;  // coordinates, counts, seconds, hours
    std::string text;             // object name, file, typed text, key name
    std::vector<std::string> words;  // service: section, key, value
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "LINE: message" for the first bad line
    bool ok() const { return error.empty(); }
};

ParsedScript ParseScript(const std::string& source);

}  // namespace spider
