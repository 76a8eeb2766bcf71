/*
 * Answers questions about a table without changing it; the functions keep no state, and only
 * SortHints alters an argument, the hint list. Nearly everything rests on MovableRunStart, which
 * splits a column into the part that can move and the part that cannot: sets, hints and target
 * choice are all read from it. FindHints makes the list that HintCount counts and SortHints
 * orders, so all three must be given the same unchanged table.
 */
#include "game/rules/Rules.h"

#include <algorithm>

#include "foundation/Constants.h"

namespace spider::rules {
namespace {

// ColumnOf indexes without a check, so column ids that come in from a caller's list are tested
// here first.
bool ValidColumn(const Table& table, int32_t id) { return id >= 0 && id < static_cast<int32_t>(table.columns.size()); }

const Pile& ColumnOf(const Table& table, int32_t id) { return table.columns[static_cast<size_t>(id)]; }

// The deepest card of the column's movable run; the column must hold a card.
const CardValue& RunHead(const Pile& column) { return column[static_cast<size_t>(MovableRunStart(column))]; }

}  // namespace

// ---- Runs and placement ----

bool Follows(const CardValue& below, const CardValue& above) {
    return below.suit == above.suit && below.value == above.value + 1;
}

// Faces are not looked at, and an empty span also counts as a run.
bool IsRun(std::span<const CardValue> cards) {
    for (size_t i = 1; i < cards.size(); ++i)
        if (!Follows(cards[i - 1], cards[i])) return false;
    return true;
}

// For a face-up 9 of hearts, 6 of spades and 5 of spades, bottom first, the 5 continues the 6 but
// the 6 does not continue the 9, so the run starts at 1.
int32_t MovableRunStart(const Pile& column) {
    return MovableRunStartOf(static_cast<int32_t>(column.size()),
                             [&column](int32_t i) -> const CardValue& { return column[static_cast<size_t>(i)]; });
}

// An empty column gives 0 - 0 = 0, and any other column at least 1, as the top card counts by
// itself.
int32_t MovableRunLength(const Pile& column) { return static_cast<int32_t>(column.size()) - MovableRunStart(column); }

bool FitsOn(const CardValue& card, const CardValue& target) { return target.value == card.value + 1; }

// Only the head is compared; that the cards on it form a run is not tested here.
bool CanPlace(const CardValue& head, const Pile& target) { return target.empty() || FitsOn(head, target.back()); }

// ---- Sets ----

int32_t CompletedSetStart(const Pile& column) {
    // Thirteen cards of one run are always king to ace.
    if (MovableRunLength(column) < kSetSize) return -1;
    // With 15 cards and a run of 13 on top, the set starts at 15 - 13 = 2, and cards 0 and 1 stay
    // behind.
    return static_cast<int32_t>(column.size()) - kSetSize;
}

// ---- The table as a whole ----

int32_t FirstEmptyColumn(const Table& table) {
    for (size_t i = 0; i < table.columns.size(); ++i)
        if (table.columns[i].empty()) return static_cast<int32_t>(i);
    return -1;
}

// Empty columns count as open.
bool AllColumnsOpen(const Table& table) {
    return std::none_of(table.columns.begin(), table.columns.end(), [](const Pile& column) {
        return std::any_of(column.begin(), column.end(), [](const CardValue& c) { return !c.faceUp; });
    });
}

// With ten columns, one of them empty, 12 cards refuse the deal. Nine cards do not, because they
// could never cover all ten columns and the stock would be locked for good.
bool EmptyColumnRuleRefuses(const Table& table) {
    size_t total = 0;
    for (const Pile& column : table.columns) total += column.size();
    return FirstEmptyColumn(table) >= 0 && total >= table.columns.size();
}

// ---- The stock ----

int32_t RowSize(GameMode mode, int32_t columns, int32_t dealIndex) {
    // `dealIndex` counts from 0, so the last deal is the count less one.
    if (mode == GameMode::Spiderette && dealIndex == Constants::CORNER_COUNT_SPIDERETTE - 1) return kLastSpideretteRow;
    return columns;
}

// `dealsDone` is also the index of the next row. A stock smaller than that row gives 0, so a row
// is never dealt in part.
int32_t NextRowSize(const Table& table) {
    if (table.dealsLeft <= 0) return 0;
    const int32_t count = RowSize(table.mode, static_cast<int32_t>(table.columns.size()), table.dealsDone);
    return count > 0 && count <= static_cast<int32_t>(table.stock.size()) ? count : 0;
}

int32_t LastRowSize(const Table& table) {
    if (table.dealsDone <= 0) return 0;
    return RowSize(table.mode, static_cast<int32_t>(table.columns.size()), table.dealsDone - 1);
}

// ---- Hints ----

std::vector<Hint> FindHints(const Table& table) {
    std::vector<Hint> hints;
    const auto columns = static_cast<int32_t>(table.columns.size());
    for (int32_t i = 0; i < columns; ++i) {
        const Pile& source = ColumnOf(table, i);
        if (source.empty()) continue;
        const int32_t head = MovableRunStart(source);
        // Each card of the run can be picked up with those on it. In a run 8, 7, 6 the 7 may go
        // onto another 8, but only the 8 may go into an empty column.
        for (auto index = head; index < static_cast<int32_t>(source.size()); ++index) {
            const CardValue& card = source[static_cast<size_t>(index)];
            Hint hint{i, index, {}};
            for (int32_t j = 0; j < columns; ++j) {
                if (j == i) continue;
                const Pile& target = ColumnOf(table, j);
                // Only a whole run moves into an empty column.
                if (target.empty() ? index == head : FitsOn(card, target.back())) hint.targets.push_back(j);
            }
            if (!hint.targets.empty()) hints.push_back(std::move(hint));
        }
    }
    return hints;
}

// Two hints with two targets and one target make 3, or 4 while a deal is left.
int32_t HintCount(const Table& table, const std::vector<Hint>& hints) {
    int32_t count = table.dealsLeft >= 1 ? 1 : 0;
    for (const Hint& hint : hints) count += static_cast<int32_t>(hint.targets.size());
    return count;
}

// Returns a column, not a position in `targets`. For runs of 4 in another suit, then 2 and 3 in
// the same suit, the choice goes from the first to the second to the third.
int32_t ChooseTarget(const Table& table, CardType suit, const std::vector<int32_t>& targets) {
    int best = -1;
    int32_t bestRun = 0;
    bool sameSuit = false;
    for (size_t k = 0; k < targets.size(); ++k) {
        if (!ValidColumn(table, targets[k])) continue;
        // The first valid target is the fallback. Empty columns never get past the check below, so
        // one is returned only when no valid target holds a card.
        if (best < 0) best = static_cast<int>(k);
        const Pile& column = ColumnOf(table, targets[k]);
        if (column.empty()) continue;
        const int32_t run = MovableRunLength(column);
        const bool suits = column.back().suit == suit;
        // The first same-suit target beats any earlier one; after that only a longer run of
        // the same suit does.
        if (suits && !sameSuit) {
            sameSuit = true;
            best = static_cast<int>(k);
            bestRun = run;
        } else if ((suits || !sameSuit) && run > bestRun) {
            best = static_cast<int>(k);
            bestRun = run;
        }
    }
    return best < 0 ? -1 : targets[static_cast<size_t>(best)];
}

// The hints must come from this table: RunHead reads the source column of each one and needs a
// card there.
std::vector<int32_t> SortHints(const Table& table, std::vector<Hint>& hints, bool oneSuit) {
    std::vector<int32_t> order;
    if (hints.empty()) return order;
    const auto positions = static_cast<int32_t>(hints.size());

    // Moves of a whole run that uncover a card beneath it.
    std::vector<int32_t> uncovering;
    for (int32_t p = 0; p < positions; ++p) {
        const Hint& hint = hints[static_cast<size_t>(p)];
        const Pile& source = ColumnOf(table, hint.column);
        // An index of 0 means the run is the whole column, so moving it uncovers nothing.
        if (hint.index == MovableRunStart(source) && hint.index > 0) uncovering.push_back(p);
    }

    // The best join: a run onto a higher run head of its own suit, the highest head first,
    // then the longer target run.
    int32_t bestValue = 0;
    // Stays 0 when no hint joins a higher head of its suit, so the first hint found then takes the
    // best join's place.
    int32_t bestPosition = 0;
    for (int32_t p = 0; p < positions; ++p) {
        Hint& hint = hints[static_cast<size_t>(p)];
        const CardValue& sourceHead = RunHead(ColumnOf(table, hint.column));
        size_t bestIndex = 0;
        for (size_t k = 0; k < hint.targets.size(); ++k) {
            if (!ValidColumn(table, hint.targets[k])) continue;
            const Pile& target = ColumnOf(table, hint.targets[k]);
            if (target.empty()) continue;
            const CardValue& targetHead = RunHead(target);
            // Both heads are compared, not the moved card and the card it lands on, so a hint for
            // part of a run is judged by its whole column run.
            if (targetHead.suit != sourceHead.suit || sourceHead.value >= targetHead.value) continue;
            const int32_t bestRun =
                ValidColumn(table, hint.targets[bestIndex]) ? MovableRunLength(ColumnOf(table, hint.targets[bestIndex])) : 0;
            if (targetHead.value > bestValue || (targetHead.value == bestValue && MovableRunLength(target) > bestRun)) {
                bestValue = targetHead.value;
                bestIndex = k;
                bestPosition = p;
            }
        }
        // This reorders the caller's list; the target that was first takes the vacated place.
        if (bestIndex != 0) std::swap(hint.targets[0], hint.targets[bestIndex]);
    }

    std::vector<bool> taken(static_cast<size_t>(positions), false);
    // A hint can be both uncovering and the best join, so `taken` keeps its first place and drops
    // the repeat.
    auto add = [&](int32_t p) {
        if (taken[static_cast<size_t>(p)]) return;
        taken[static_cast<size_t>(p)] = true;
        order.push_back(p);
    };
    // With four hints, 1 and 3 uncovering and 2 the best join, one suit gives 1, 3, 2, 0 and other
    // games 2, 1, 3, 0.
    if (oneSuit) {
        for (int32_t p : uncovering) add(p);
        add(bestPosition);
    } else {
        add(bestPosition);
        for (int32_t p : uncovering) add(p);
    }
    for (int32_t p = 0; p < positions; ++p) add(p);
    return order;
}

}  // namespace spider::rules
