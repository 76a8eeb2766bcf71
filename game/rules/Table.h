#pragma once
// The table as a plain value: every column's cards (suit, value, face), the stock still to
// deal, how many rows were dealt and the completed sets. The rules of the game are functions
// on it (Rules.h); the table's components ask them for each decision and animate the answer.
#include <cstdint>
#include <vector>

#include "foundation/CardType.h"
#include "foundation/GameType.h"

namespace spider::rules {

// A completed set is a king-to-ace run of one suit.
inline constexpr int kSetSize = 13;
// What a completed set adds to the score, and what its undo takes away.
inline constexpr int32_t kSetScore = 100;
// Spiderette's last deal gives only this many cards, to the first columns.
inline constexpr int32_t kLastSpideretteRow = 3;

struct CardValue {
    CardType suit = CardType::Spades;
    int32_t value = 0;
    bool faceUp = false;
    // The card's id in the deck (its place in the dealing order); -1 for none.
    int32_t id = -1;

    bool operator==(const CardValue&) const = default;
};

// One column, bottom card first.
using Pile = std::vector<CardValue>;

struct Table {
    GameMode mode = GameMode::Spider;
    std::vector<Pile> columns;
    // The undealt cards in dealing order, the next card first.
    Pile stock;
    // Ids follow the dealing order; the stock began with this id, so row k (from 0) of the
    // stock holds the ids from split + k * columns.
    int32_t split = 0;
    int32_t dealsDone = 0;
    int32_t dealsLeft = 0;
    // Each completed set as it lay in its column, king first.
    std::vector<Pile> completed;

    bool operator==(const Table&) const = default;
};

}  // namespace spider::rules
