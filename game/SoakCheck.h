#pragma once
// The checks a long unattended run makes after every action of the game: that the table
// is one a game can reach, that the record holds that table, and that the screen shows it.
// Each returns what differed, one line per fault; empty when everything holds.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Move.h"
#include "game/rules/Table.h"

namespace spider {

struct PlayerSaveData;
class MainGameController;

namespace soak {

// Every card of the deck exactly once (columns, stock, completed sets) and every value of
// a suit as often as the others, `suits` suits; in each column the face-down cards lie under
// the face-up ones and the top card is face up; the stock lies face down and its size fits
// the deals left; each completed set is thirteen cards of one suit, king to ace.
std::vector<std::string> CheckTable(const rules::Table& table, int32_t suits);

// The counters and undo history that belong with the table.
struct Counters {
    int32_t moves = 0;
    int32_t score = 0;
    const std::vector<Move>* undo = nullptr;  // not compared when absent
};

// The record's game in progress against the table: columns and faces, stock position,
// completed sets, the deck's values, the move count, score and undo history.
std::vector<std::string> CompareRecord(const PlayerSaveData& record, const rules::Table& table, const Counters& counters);

// What the screen shows against the table: which cards hang over each column in which
// order and face, the kings on the completed pile, the stock images left, and the move,
// score and set labels. Only meaningful when no card is moving.
std::vector<std::string> CompareScene(const MainGameController& game, const rules::Table& table, const Counters& counters);

// Whether some card of the game is still being moved by a tween.
bool AnyCardMoving(const MainGameController& game);

}  // namespace soak
}  // namespace spider
