#pragma once
// Checks of the saved game read from the record, which is outside input.
#include <cstdint>
#include <string>
#include <vector>

namespace spider {

// Every identity 0..n-1 exactly once.
inline bool IsPermutation(const std::vector<int32_t>& deck, int32_t n) {
    if (static_cast<int32_t>(deck.size()) != n) return false;
    std::vector<bool> seen(static_cast<size_t>(n), false);
    for (int32_t id : deck) {
        if (id < 0 || id >= n || seen[static_cast<size_t>(id)]) return false;
        seen[static_cast<size_t>(id)] = true;
    }
    return true;
}

struct PlayerSaveData;

// Whether the record's game in progress describes a whole table of its mode: a proper deck,
// a stock position a deal boundary, column counts in range, the completed sets in range,
// and every card in exactly one place (a column, the completed pile or the stock).
// On failure `why` says what is wrong.
bool SavedGameIsWhole(const PlayerSaveData& d, std::string& why);

// Removes the undo records that fit no table of the record's mode (an unknown kind, a column
// the mode does not have, a card outside the deck); one line per record removed, for the log.
std::vector<std::string> DropUndoRecordsThatDoNotFit(PlayerSaveData& d);

}  // namespace spider
