#pragma once
// Debug log lines with an optional eye-catching prefix.
#include <cstdint>
#include <string_view>

namespace spider {

class QelDebug {
public:
    enum class LogStyle : int32_t { Default = 0, Lines = 1, Stars = 2 };

    // The prefix of a style; an unknown style has none.
    static std::string_view StylePrefix(LogStyle style);

    static void Log(std::string_view logMsg, LogStyle style = LogStyle::Default);
    static void LogWarning(std::string_view logMsg, LogStyle style = LogStyle::Default);
    static void LogError(std::string_view logMsg, LogStyle style = LogStyle::Default);
};

}  // namespace spider
