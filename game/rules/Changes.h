#pragma once
// The changes of the table value and their undo: a move of a run, a row deal, a completed
// set, and the two power-ups. Each change returns the undo record the game keeps for it.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Move.h"
#include "game/rules/Table.h"

namespace spider::rules {

// Moves the card at `index` of column `from`, with the cards on it, onto column `to` and
// turns the source's new top card face up. Refused (nothing changes) unless the cards form
// a run and may be placed there.
std::optional<Move> MoveRun(Table& table, int32_t from, int32_t index, int32_t to);

enum class DealResult { Dealt, NoRowLeft, EmptyColumn };
// Deals the next row face up, one card onto each of the first columns. Unless
// `ontoEmptyColumns`, refused while the empty-column rule holds.
DealResult Deal(Table& table, bool ontoEmptyColumns);

// Takes the completed set at the end of the column to the completed sets and turns the new
// top card face up; nothing when the column ends in no set.
std::optional<Move> CompleteSet(Table& table, int32_t column);

// Why the record cannot be taken back on the table as it stands; empty when it can.
std::string CheckUndo(const Table& table, const Move& move);
// Takes the record back; false, changing nothing, when it does not fit the table.
bool Undo(Table& table, const Move& move);

// Exchanges two face-up cards; every other card keeps its column and place.
bool SwapCards(Table& table, int32_t columnA, int32_t indexA, int32_t columnB, int32_t indexB);
// Turns every face-down card of the column face up; returns how many turned.
int32_t OpenColumn(Table& table, int32_t column);

}  // namespace spider::rules
