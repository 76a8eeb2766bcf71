/*
 * Sends each message through Write, which appends it to the log file if a path is set, prints it
 * to stderr if the filter allows, and hands it to the listener if there is one. The path, listener
 * and filter live in the shared engine state.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>

#include "platform/clock.h"
#include "platform/engine_state.h"
#include "platform/files.h"

namespace spider {
namespace {
detail::LogState& State() { return detail::State().log; }
const char* Label(LogType t) {
    switch (t) {
        case LogType::Error: return "error";
        case LogType::Assert: return "assert";
        case LogType::Warning: return "warning";
        case LogType::Log: return "info";
        case LogType::Exception: return "exception";
    }
    return "info";
}
}  // namespace

// Smaller numbers are more severe: with the filter at Warning (2), Error (0) and Assert (1) pass
// and Log (3) does not. Exception has the largest number, so it needs its own two checks before
// the comparison.
bool Debug::IsAllowed(LogType type) {
    LogType f = State().filter;
    if (type == LogType::Exception) return true;
    if (f == LogType::Exception) return false;
    return static_cast<int>(type) <= static_cast<int>(f);
}

void Debug::Write(LogType type, std::string_view message) {
    auto& s = State();
    Listener listener;
    std::string path;
    {
        // Path and listener are copied under the lock and used after its release, so a listener
        // may itself log or call SetListener.
        std::lock_guard lock(s.mutex);
        path = s.filePath;
        listener = s.listener;
    }
    if (!path.empty()) Files::AppendLine(path, Clock::Now().ToIsoString() + " [" + Label(type) + "] " + std::string(message));
    // A string_view need not end in a zero byte, hence the explicit length.
    if (IsAllowed(type)) std::fprintf(stderr, "[%s] %.*s\n", Label(type), static_cast<int>(message.size()), message.data());
    if (listener) listener(type, message);
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }
void Debug::LogException(std::string_view what) { Write(LogType::Exception, what); }

void Debug::SetFilterLevel(LogType level) { State().filter = level; }
LogType Debug::FilterLevel() { return State().filter; }

void Debug::SetLogFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.filePath = path;
}

void Debug::SetListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

}  // namespace spider
