#pragma once
// The rules of the game as functions on the table value: runs, placement, sets, the
// empty-column rule, the rows of the stock, the hint search and its display order.
#include <cstdint>
#include <span>
#include <vector>

#include "game/rules/Table.h"

namespace spider::rules {

// ---- Runs and placement ----

// `above` continues a run from `below`: the same suit and one lower.
bool Follows(const CardValue& below, const CardValue& above);
// Every card continues the run from the one below it (bottom first). One card is a run.
bool IsRun(std::span<const CardValue> cards);
// Where the column's movable run begins: the top card and, below it, each face-up card it
// continues. The column's size when it is empty.
int32_t MovableRunStart(const Pile& column);
// The same for cards held elsewhere: `size` cards bottom first, card i read as `card(i)`.
template <class CardAt>
int32_t MovableRunStartOf(int32_t size, CardAt card) {
    if (size <= 0) return 0;
    int32_t start = size - 1;
    while (start > 0) {
        const CardValue below = card(start - 1);
        if (!below.faceUp || !Follows(below, card(start))) break;
        --start;
    }
    return start;
}
int32_t MovableRunLength(const Pile& column);
// A card may lie on `target` when the target is one higher, whatever its suit.
bool FitsOn(const CardValue& card, const CardValue& target);
// A run headed by `head` may go onto the column: onto its top card, or into it when empty.
bool CanPlace(const CardValue& head, const Pile& target);

// ---- Sets ----

// Where a completed set (thirteen cards of a run) lies at the end of the column; -1 for none.
int32_t CompletedSetStart(const Pile& column);

// ---- The table as a whole ----

int32_t FirstEmptyColumn(const Table& table);
// No column holds a face-down card.
bool AllColumnsOpen(const Table& table);
// The empty-column rule: while a column is empty and the table holds at least as many cards
// as there are columns, every column could be given a card first, so a row deal is refused.
bool EmptyColumnRuleRefuses(const Table& table);

// ---- The stock ----

// The cards of deal number `dealIndex` (from 0): one per column, but Spiderette's last
// deal gives three.
int32_t RowSize(GameMode mode, int32_t columns, int32_t dealIndex);
// The next row's size; 0 when the stock has no whole row left.
int32_t NextRowSize(const Table& table);
// The size of the row dealt last; 0 when none was dealt.
int32_t LastRowSize(const Table& table);

// ---- Hints ----

// A legal move: the card at `index` of `column`, with the cards on it, onto each of `targets`.
struct Hint {
    int32_t column = 0;
    int32_t index = 0;
    std::vector<int32_t> targets;

    bool operator==(const Hint&) const = default;
};

// Every legal move, in the search order: source columns ascending, within a column the
// run's head first, targets in column order. An empty column takes only a whole run.
std::vector<Hint> FindHints(const Table& table);
// The number of hints a cycle shows: each (card, target) pair, and one more for the stock
// while a deal is left.
int32_t HintCount(const Table& table, const std::vector<Hint>& hints);
// Which target tap-to-move takes for a card of `suit`: the same-suit target with the
// longest run, else the longest run, the first listed on a tie or when all are empty
// columns. -1 when the list names no column of the table.
int32_t ChooseTarget(const Table& table, CardType suit, const std::vector<int32_t>& targets);
// The display order of the hints, as positions in `hints`, each once; puts each hint's best
// join first in its target list. A one-suit game shows the uncovering moves first, other
// games the best join first.
std::vector<int32_t> SortHints(const Table& table, std::vector<Hint>& hints, bool oneSuit);

}  // namespace spider::rules
