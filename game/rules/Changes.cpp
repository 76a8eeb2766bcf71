/*
 * Applies moves, deals, completed sets and power-ups to a Table in place, and reverses the first
 * three. Each change checks its arguments before its first write, so a refusal leaves the table as
 * it was. Cards are tracked by id, and a Move also remembers whether a card was turned face up,
 * which is what Undo needs to hide it again. Undo runs CheckUndo first and relies on its answer.
 * Records fit the table only when taken back newest first, since they describe the ends of the
 * columns.
 */
#include "game/rules/Changes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "game/rules/Rules.h"

namespace spider::rules {
namespace {

// The pointer goes into table.columns, so it holds only while that vector is not resized.
Pile* ColumnAt(Table& table, int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(table.columns.size())) return nullptr;
    return &table.columns[static_cast<size_t>(id)];
}

// The cast selects the overload above; without it this function would call itself. That overload
// only computes an address, and the result is const again.
const Pile* ColumnAt(const Table& table, int32_t id) { return ColumnAt(const_cast<Table&>(table), id); }

// Turns the top card face up; true when it was face down.
bool TurnTopUp(Pile& column) {
    // The result goes into the move record: false for an empty column or an already open card
    // means undo has nothing to turn back down.
    if (column.empty() || column.back().faceUp) return false;
    column.back().faceUp = true;
    return true;
}

int32_t IndexOfId(const Pile& column, int32_t id) {
    for (size_t i = 0; i < column.size(); ++i)
        if (column[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace

std::optional<Move> MoveRun(Table& table, int32_t from, int32_t index, int32_t to) {
    Pile* source = ColumnAt(table, from);
    Pile* target = ColumnAt(table, to);
    // Equal columns are refused also because the insert below must not copy a vector's range into
    // itself.
    if (!source || !target || from == to || index < 0 || index >= static_cast<int32_t>(source->size())) return std::nullopt;
    const auto first = source->begin() + index;
    if (!first->faceUp || !IsRun(std::span<const CardValue>(&*first, static_cast<size_t>(source->end() - first))) ||
        !CanPlace(*first, *target))
        return std::nullopt;
    // The ids are collected before the erase, which invalidates `first`. With source ids 40 (face
    // down), 7, 8 and index 1, the record gets {7, 8}, and 40 is then turned up, so `turned` is
    // true.
    auto ids = std::make_shared<std::vector<int32_t>>();
    for (auto it = first; it != source->end(); ++it) ids->push_back(it->id);
    target->insert(target->end(), first, source->end());
    source->erase(first, source->end());
    const bool turned = TurnTopUp(*source);
    return Move{MoveType::Card, from, to, std::move(ids), turned};
}

DealResult Deal(Table& table, bool ontoEmptyColumns) {
    const int32_t count = NextRowSize(table);
    // Tested before the empty-column rule, so an exhausted stock is reported as NoRowLeft even
    // when a column is empty.
    if (count == 0) return DealResult::NoRowLeft;
    if (!ontoEmptyColumns && EmptyColumnRuleRefuses(table)) return DealResult::EmptyColumn;
    for (int32_t j = 0; j < count; ++j) {
        // The next row lies at the front of the stock, and stock card j goes to column j. Undo
        // depends on this pairing to rebuild the stock in the same order.
        CardValue card = table.stock[static_cast<size_t>(j)];
        card.faceUp = true;
        table.columns[static_cast<size_t>(j)].push_back(card);
    }
    table.stock.erase(table.stock.begin(), table.stock.begin() + count);
    // Both counters move together with the stock: dealsDone selects the size of the next row and
    // also locates the ids of the last one.
    ++table.dealsDone;
    --table.dealsLeft;
    return DealResult::Dealt;
}

std::optional<Move> CompleteSet(Table& table, int32_t column) {
    Pile* pile = ColumnAt(table, column);
    if (!pile) return std::nullopt;
    const int32_t start = CompletedSetStart(*pile);
    if (start < 0) return std::nullopt;
    // Copied out before the erase. The record needs no card ids, because undo takes the cards from
    // the back of table.completed.
    table.completed.emplace_back(pile->begin() + start, pile->end());
    pile->erase(pile->begin() + start, pile->end());
    const bool turned = TurnTopUp(*pile);
    return Move{MoveType::CompletedSet, column, 0, nullptr, turned};
}

std::string CheckUndo(const Table& table, const Move& move) {
    switch (move._moveType) {
        case MoveType::Card: {
            const Pile* source = ColumnAt(table, move._baseColumn);
            const Pile* target = ColumnAt(table, move._targetColumn);
            if (!source || !target || source == target) return "the move's columns are not on the table";
            if (!move._cardGroup || move._cardGroup->empty()) return "the move holds no card";
            // Only the first card of the group is looked up; Undo then carries back everything
            // from that card to the end of the column.
            if (IndexOfId(*target, move._cardGroup->front()) < 0)
                return "the moved card is no longer in column " + std::to_string(move._targetColumn);
            return {};
        }
        case MoveType::Distribution: {
            const int32_t count = LastRowSize(table);
            if (count == 0) return "no dealt row, deals done " + std::to_string(table.dealsDone);
            if (count > static_cast<int32_t>(table.columns.size())) return "the row is wider than the table";
            // Card j of the row must still lie on top of column j: taking it from under other
            // cards would carry them to the stock.
            const auto firstId = table.split + (table.dealsDone - 1) * static_cast<int32_t>(table.columns.size());
            for (int32_t j = 0; j < count; ++j) {
                const Pile& column = table.columns[static_cast<size_t>(j)];
                if (column.empty() || column.back().id != firstId + j)
                    return "the card is not on top of column " + std::to_string(j);
            }
            return {};
        }
        case MoveType::CompletedSet:
            if (!ColumnAt(table, move._baseColumn)) return "the set's column is not on the table";
            if (table.completed.empty()) return "no completed set to take back";
            return {};
    }
    return "unknown record kind";
}

bool Undo(Table& table, const Move& move) {
    if (!CheckUndo(table, move).empty()) return false;
    switch (move._moveType) {
        case MoveType::Card: {
            // CheckUndo has already established that both columns exist and the card is found, so
            // the pointers and the index are used without another test.
            Pile& source = *ColumnAt(table, move._baseColumn);
            Pile& target = *ColumnAt(table, move._targetColumn);
            // Must come before the insert: now the source's last card is the one the move
            // uncovered, afterwards it would be a returned card.
            if (move._isLastCardOpened && !source.empty()) source.back().faceUp = false;
            const auto first = target.begin() + IndexOfId(target, move._cardGroup->front());
            source.insert(source.end(), first, target.end());
            target.erase(first, target.end());
            return true;
        }
        case MoveType::Distribution: {
            // Read before dealsDone is lowered, since the row size depends on it.
            const int32_t count = LastRowSize(table);
            Pile row;
            for (int32_t j = 0; j < count; ++j) {
                Pile& column = table.columns[static_cast<size_t>(j)];
                row.push_back(column.back());
                row.back().faceUp = false;
                column.pop_back();
            }
            // Collected from column 0 upward and put back at the front, so the next deal gives
            // each column the same card again.
            table.stock.insert(table.stock.begin(), row.begin(), row.end());
            --table.dealsDone;
            ++table.dealsLeft;
            return true;
        }
        case MoveType::CompletedSet: {
            Pile& column = *ColumnAt(table, move._baseColumn);
            // As with a card move, the uncovered card is turned down before the set covers it.
            if (move._isLastCardOpened && !column.empty()) column.back().faceUp = false;
            column.insert(column.end(), table.completed.back().begin(), table.completed.back().end());
            table.completed.pop_back();
            return true;
        }
    }
    return false;
}

bool SwapCards(Table& table, int32_t columnA, int32_t indexA, int32_t columnB, int32_t indexB) {
    Pile* a = ColumnAt(table, columnA);
    Pile* b = ColumnAt(table, columnB);
    if (!a || !b || indexA < 0 || indexB < 0 || indexA >= static_cast<int32_t>(a->size()) ||
        indexB >= static_cast<int32_t>(b->size()))
        return false;
    CardValue& first = (*a)[static_cast<size_t>(indexA)];
    CardValue& second = (*b)[static_cast<size_t>(indexB)];
    if (!first.faceUp || !second.faceUp) return false;
    // The whole values change places, ids included, so a card keeps its identity in its new
    // column.
    std::swap(first, second);
    return true;
}

int32_t OpenColumn(Table& table, int32_t column) {
    Pile* pile = ColumnAt(table, column);
    // A missing column and one with nothing face down both give 0.
    if (!pile) return 0;
    int32_t turned = 0;
    for (CardValue& card : *pile)
        if (!card.faceUp) {
            card.faceUp = true;
            ++turned;
        }
    return turned;
}

}  // namespace spider::rules
