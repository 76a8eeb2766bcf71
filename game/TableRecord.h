#pragma once
// Where the game meets the player record: the table value read from and written into the
// record's game fields. The record comes from a file: reads check every count and id before use.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/GameType.h"
#include "game/rules/Game.h"
#include "game/rules/Table.h"

namespace spider {

struct PlayerSaveData;

// Writes one column's card count, face-down count and card ids; entries past its cards keep
// what they held. False (and nothing written) when the column does not fit the record.
bool WriteColumn(const rules::Pile& column, int32_t columnId, PlayerSaveData& record);

// The record's columns from `usedColumns` on belong to no column of the table (Spiderette
// uses seven of ten): their counts are set to 0. A count found there is stale, left by a
// game of the other mode; one line per column changed, for the log.
std::vector<std::string> ClearUnusedColumns(int32_t usedColumns, PlayerSaveData& record);

// One column as the record holds it: its card ids bottom first and how many lie face down.
struct SavedColumn {
    std::vector<int32_t> ids;
    int32_t faceDown = 0;
};
// Reads one column; nothing (with `why`) when its entries do not fit a deck of `deckSize`.
std::optional<SavedColumn> ReadColumn(const PlayerSaveData& record, int32_t columnId, int32_t deckSize, std::string& why);

// Writes the completed sets' ids, each set ace first as its cards land on the pile; entries
// past them keep what they held.
void WriteCompletedSets(const rules::Table& table, PlayerSaveData& record);
// The ids of the record's completed sets in that order, as many as its set count names and
// its list holds.
std::vector<int32_t> CompletedSetIds(const PlayerSaveData& record);

// The record's stock position: the id of the next card to deal.
int32_t StockPosition(const rules::Table& table);

// The suit of a deck identity (suit slot * 13 + value - 1, plus 52 for Spider's second deck)
// for the game's suit count, and its value.
CardType DeckSuit(GameType type, int32_t identity);
inline int32_t DeckValue(int32_t identity) { return identity % rules::kSetSize + 1; }

// The game in progress as the record holds it: the deck in the record's order, the columns,
// the stock from the stock position, the completed sets, the undo history, moves, score, clock.
// Nothing (with `why`) when it does not fit a table of the mode; run SavedGameIsWhole first.
std::optional<rules::Game> ReadGame(const PlayerSaveData& record, GameMode mode, GameType type, std::string& why);
// The game in progress into the record: the columns (unused ones cleared), the stock
// position, the completed sets, the undo history, moves, score and clock. One line per fault,
// for the log.
std::vector<std::string> WriteGame(const rules::Game& game, PlayerSaveData& record);

}  // namespace spider
