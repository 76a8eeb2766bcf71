#pragma once
// What a typed player name may hold.
#include <optional>
#include <string>

namespace spider {

inline constexpr size_t kPlayerNameLimit = 16;  // characters

// The name trimmed, without markup tags, angle brackets or control characters, cut to
// kPlayerNameLimit characters; nothing when no visible character is left.
std::optional<std::string> CleanPlayerName(const std::string& typed);

}  // namespace spider
