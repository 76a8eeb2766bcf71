#pragma once
// The player record in the save file's binary object stream, and back.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/PlayerSaveData.h"

namespace spider {

// The stream of the record's whole object graph, laid out as the .NET binary formatter
// lays it out, so that either side reads the other's files.
std::vector<uint8_t> EncodePlayerSaveData(const PlayerSaveData& data);

struct DecodeResult {
    std::optional<PlayerSaveData> data;
    std::string error;  // why the bytes hold no record, when data is empty
    int32_t droppedEntries = 0;  // null entries of the undo and task lists left out
};

// Reads a record. Members the stored record lacks get their zero value; members it has and
// we do not know are skipped; a member of another type, another root class or a damaged
// stream give an error. Null elements of the undo and task lists are dropped.
DecodeResult DecodePlayerSaveData(std::span<const uint8_t> bytes);

}  // namespace spider
