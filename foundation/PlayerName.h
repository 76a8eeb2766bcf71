#pragma once
// What a player name may hold, whether typed or read from a record.
#include <optional>
#include <string>

namespace spider {

inline constexpr size_t kPlayerNameLimit = 16;  // characters as a reader counts them
inline constexpr const char* kDefaultPlayerName = "Player2804";

// The name trimmed, without markup tags or control characters (a line break or tab reads as
// a space), cut to kPlayerNameLimit characters (grapheme clusters, never one cut in half);
// nothing when no visible character is left. Angle brackets that are not markup stay.
std::optional<std::string> CleanPlayerName(const std::string& typed);

// The name a loaded record may keep: its cleaned form, the default name when nothing of it
// is left, or the empty name as it stands. Returns a line for the log when it changed it.
std::optional<std::string> RepairLoadedPlayerName(std::string& name);

}  // namespace spider
