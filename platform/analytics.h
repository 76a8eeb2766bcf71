#pragma once
// The simulated vendor analytics and crash-reporting service.
//
// Like the real thing, it must be checked before use: CheckAndFixDependencies answers on a
// thread of its own, `ready_after` seconds of game time after the request (services.json,
// section "analytics"; "fail": true makes the check fail). Game time rather than wall time,
// so a scripted headless run sees the answer on the same frame every time: the main loop
// releases the check at the end of the frame in which the time has passed, and waits the
// moment it takes the callback to run, so work that callback posts runs at the start of
// the next frame.
//
// Once available, each event goes as one JSON line to logs/analytics.jsonl and each crash
// report line, exception or key to logs/crash.jsonl in the data folder, stamped with the
// device clock and the frame time. Anything sent before the check succeeded is refused and
// recorded nowhere.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace spider {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
std::string_view DependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    static AnalyticsParameter String(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
    static AnalyticsParameter Integer(std::string name, int64_t value) { return {std::move(name), value}; }
    static AnalyticsParameter Double(std::string name, double value) { return {std::move(name), value}; }
};

class Analytics {
public:
    using CheckCallback = std::function<void(DependencyStatus)>;

    // Starts the check (or joins the one under way). The callback runs on the service's thread.
    static void CheckAndFixDependencies(CheckCallback callback);
    static bool IsAvailable();

    // False, recording nothing, while the service is not available or the line cannot be written.
    static bool LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});

    // Ends a check under way without answering it, joins its thread and makes the service
    // unavailable again, as at process start.
    static void Shutdown();
    // The frame hook: releases a check whose time has come and waits for its answer.
    static void Tick();

    static std::string EventLogPath();
};

// Shares the analytics service's availability: one check readies both.
class CrashReporter {
public:
    static bool Log(std::string_view line);
    static bool RecordException(const std::exception& e);
    static bool SetCustomKey(std::string_view key, std::string_view value);

    static std::string ReportPath();
};

}  // namespace spider
