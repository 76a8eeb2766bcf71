#pragma once
// Saved games prepared for the app tests: one-suit Spider with the deck in identity order
// (id k is the value k % 13 + 1, so ids 13n to 13n + 12 are a set, ace first).
#include <string>
#include <vector>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider::testing {

// The record with a game in progress whose first `completedSets` sets lie on the completed
// pile and whose stock begins at `inPileIndex`; the columns are left empty for the test.
inline PlayerSaveData IdentityDeckGame(PlayerSaveData d, int completedSets, int inPileIndex) {
    d.anyOngoingGame = true;
    d.savedGameMode = 0;
    d.savedGameType = 0;
    d.SavedDeck.resize(104);
    for (int k = 0; k < 104; ++k) d.SavedDeck[static_cast<size_t>(k)] = k;
    d.InPileIndex = inPileIndex;
    d.CompletedSetCount = completedSets;
    for (int i = 0; i < 13 * completedSets; ++i) d.SavedCompletedSet[static_cast<size_t>(i)] = i;
    d.ColumnsCardCount.assign(10, 0);
    d.ColumnsClosedCardCount.assign(10, 0);
    d.savedMoveList.clear();
    return d;
}

// Lays the ids, bottom first and face up, on one column of the record.
inline void PutColumn(PlayerSaveData& d, int column, const std::vector<int32_t>& ids) {
    for (size_t k = 0; k < ids.size(); ++k) d.CardsInColumns.at(column, static_cast<int32_t>(k)) = ids[k];
    d.ColumnsCardCount[static_cast<size_t>(column)] = static_cast<int32_t>(ids.size());
}

// The ids from `from` down to `to`.
inline std::vector<int32_t> Descending(int32_t from, int32_t to) {
    std::vector<int32_t> ids;
    for (int32_t id = from; id >= to; --id) ids.push_back(id);
    return ids;
}

inline bool WriteRecord(const AppRunner& app, const PlayerSaveData& d) {
    std::string error;
    return Files::WriteAtomic((app.DataDir() / "ss.dat").string(), EncodePlayerSaveData(d), error);
}

}  // namespace spider::testing
