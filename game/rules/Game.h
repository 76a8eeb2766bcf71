#pragma once
// The game in progress as one value: the table, the undo history, moves, score and clock. Every
// change of a game goes through the functions here; each says what it changed, so the scene
// can show it, and where it refused or repaired something, why (the caller logs).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Move.h"
#include "game/rules/Changes.h"
#include "game/rules/Table.h"

namespace spider::rules {

// The score a new game starts with.
inline constexpr int32_t kStartScore = 1000;
// What a move and each undo of a move or a deal adds to the score.
inline constexpr int32_t kMoveScore = -1;

struct Game {
    Table table;
    // One record per move, row deal and completed set, oldest first, without limit.
    std::vector<Move> history;
    int32_t moves = 0;
    // Never below 0; a change's steps are added one after another.
    int32_t score = 0;
    // Seconds of play; it stops at the win.
    float clock = 0;
};

// Adds one step to the score; it never falls below 0.
int32_t AddScore(int32_t score, int32_t step);

// What one change did.
struct Change {
    // False: the change was refused and nothing changed.
    bool done = false;
    // The move's source turned its new top card face up.
    bool turned = false;
    // Each set that left its column with this change, in the order they left.
    struct Set {
        int32_t column = 0;
        // The card under the set turned face up.
        bool turned = false;
    };
    std::vector<Set> sets;
    // The table as the change left it before its sets went: a record written of it keeps
    // those cards in their column's entries past its count, as the record always has.
    std::optional<Table> beforeSets;
    // The records an undo took back, in the order it took them back.
    std::vector<Move> undone;
    // Records that no longer fit the table and were removed, each with why.
    std::vector<std::string> dropped;
    // What the change adds to the score.
    int32_t scoreStep = 0;
    // A deal refused: no row left, or the empty-column rule.
    DealResult deal = DealResult::Dealt;
};

// The run from `index` of column `from` onto column `to`, counted and recorded for undo; a set
// it completes leaves at once.
Change PlayMove(Game& game, int32_t from, int32_t index, int32_t to);
// The next row of the stock, recorded for undo; sets it completes leave at once.
Change DealRow(Game& game, bool ontoEmptyColumns);
// Every set lying whole at the end of a column leaves it, in column order. A set is recorded
// for undo only when a record lies before it (after a power-up none does).
Change CompleteSets(Game& game);
// Takes back the last record; a completed set is taken back with the record before it, which
// made it. Records that no longer fit the table are removed first. Refused when none is left.
Change UndoLast(Game& game);
// The cards left on the table are the last set (the stock dealt out, one set to go): they go
// to the completed sets, king first. Refused unless exactly one set's cards are left.
Change FinishLastSet(Game& game, int32_t setCount);
// The power-ups: no undo past them, and neither counts as a move.
Change Swap(Game& game, int32_t columnA, int32_t indexA, int32_t columnB, int32_t indexB);
Change Open(Game& game, int32_t column);

// Where the card with this id lies in the columns; column -1 when in none.
struct Place {
    int32_t column = -1;
    int32_t index = -1;
};
Place FindCard(const Table& table, int32_t id);

}  // namespace spider::rules
