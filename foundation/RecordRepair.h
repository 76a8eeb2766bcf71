#pragma once
// Values read from the save file are outside input: what the game uses as an index, a count
// or a mode is brought into range before anything relies on it.
#include <string>
#include <vector>

#include "foundation/PlayerSaveData.h"

namespace spider {

// Brings the record's values into range; returns one line per value changed, for the log.
// The game in progress is checked against its table by the game itself.
std::vector<std::string> RepairRecordValues(PlayerSaveData& d);

}  // namespace spider
