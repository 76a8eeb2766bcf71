/*
 * Puts a style's prefix in front of a message and passes the line to the platform log at the
 * chosen severity.
 */
#include "foundation/QelDebug.h"

#include <array>
#include <string>

#include "platform/log.h"

namespace spider {
namespace {

// Indexed by the LogStyle value, so the order must follow the enum.
constexpr std::array<std::string_view, 3> kStyleStrings = {
    "",
    "////////////////////-------------------- ",
    "////////////////////******************** ",
};

std::string Line(std::string_view logMsg, QelDebug::LogStyle style) {
    return std::string(QelDebug::StylePrefix(style)) + std::string(logMsg);
}

}  // namespace

std::string_view QelDebug::StylePrefix(LogStyle style) {
    // A negative style turns into a huge size_t, so the one comparison below covers both ends.
    const auto index = static_cast<size_t>(style);
    return index < kStyleStrings.size() ? kStyleStrings[index] : std::string_view();
}

void QelDebug::Log(std::string_view logMsg, LogStyle style) { Debug::Log(Line(logMsg, style)); }
void QelDebug::LogWarning(std::string_view logMsg, LogStyle style) { Debug::LogWarning(Line(logMsg, style)); }
void QelDebug::LogError(std::string_view logMsg, LogStyle style) { Debug::LogError(Line(logMsg, style)); }

}  // namespace spider
