#pragma once
// The debug log: information, warning, error and exception lines with a level filter.
// Lines that pass the filter go to stderr; every line is also kept in logs/debug.log in the
// data folder once that is known, so a test or a person can read what happened.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace spider {

// Ordered as the engine orders them: a filter level lets through itself and the levels
// before it, except that Exception lets through exceptions only.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& e);
    static void LogException(std::string_view what);
    static void Write(LogType type, std::string_view message);

    static void SetFilterLevel(LogType level);
    static LogType FilterLevel();
    static bool IsAllowed(LogType type);

    // Where the full log goes (empty: nowhere). Set by the app once the data folder is known.
    static void SetLogFile(const std::string& path);
    // Tests may watch every line, filtered or not.
    using Listener = std::function<void(LogType, std::string_view)>;
    static void SetListener(Listener listener);
};

}  // namespace spider
