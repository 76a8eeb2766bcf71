#include "game/TableRecord.h"

#include <algorithm>

#include "foundation/Constants.h"
#include "foundation/PlayerSaveData.h"
#include "platform/log.h"

namespace spider {
namespace {

constexpr int32_t kRecordColumns = Constants::COLUMN_COUNT_SPIDER;
constexpr int32_t kMaxCards = Constants::TWO_DECK_COUNT;

// Gives the record's column fields their proper shapes before writing into them, so a
// damaged record cannot make a write land out of range.
void EnsureColumnShapes(PlayerSaveData& d) {
    bool repaired = false;
    if (d.ColumnsCardCount.size() != static_cast<size_t>(kRecordColumns)) {
        d.ColumnsCardCount.resize(static_cast<size_t>(kRecordColumns), 0);
        repaired = true;
    }
    if (d.ColumnsClosedCardCount.size() != static_cast<size_t>(kRecordColumns)) {
        d.ColumnsClosedCardCount.resize(static_cast<size_t>(kRecordColumns), 0);
        repaired = true;
    }
    IntGrid& g = d.CardsInColumns;
    if (g.rows != kRecordColumns || g.cols != kMaxCards ||
        g.values.size() != static_cast<size_t>(kRecordColumns) * static_cast<size_t>(kMaxCards)) {
        g = IntGrid(kRecordColumns, kMaxCards);
        repaired = true;
    }
    if (repaired) Debug::LogWarning("The saved columns had the wrong shape; they are written afresh");
}

}  // namespace

bool WriteColumn(const rules::Pile& column, int32_t columnId, PlayerSaveData& d) {
    if (columnId < 0 || columnId >= kRecordColumns || static_cast<int32_t>(column.size()) > kMaxCards) return false;
    EnsureColumnShapes(d);
    int32_t faceDown = 0;
    while (faceDown < static_cast<int32_t>(column.size()) && !column[static_cast<size_t>(faceDown)].faceUp) ++faceDown;
    const auto col = static_cast<size_t>(columnId);
    d.ColumnsCardCount[col] = static_cast<int32_t>(column.size());
    d.ColumnsClosedCardCount[col] = faceDown;
    for (size_t k = 0; k < column.size(); ++k) d.CardsInColumns.at(columnId, static_cast<int32_t>(k)) = column[k].id;
    return true;
}

std::vector<std::string> ClearUnusedColumns(int32_t usedColumns, PlayerSaveData& d) {
    std::vector<std::string> stale;
    auto clear = [&](std::vector<int32_t>& counts, const char* what) {
        for (size_t c = static_cast<size_t>(std::max(usedColumns, 0)); c < counts.size(); ++c) {
            if (counts[c] == 0) continue;
            stale.push_back("Unused column " + std::to_string(c) + " held the " + what + " " +
                            std::to_string(counts[c]) + "; set to 0");
            counts[c] = 0;
        }
    };
    clear(d.ColumnsCardCount, "card count");
    clear(d.ColumnsClosedCardCount, "face-down count");
    return stale;
}

std::optional<SavedColumn> ReadColumn(const PlayerSaveData& d, int32_t columnId, int32_t deckSize, std::string& why) {
    const IntGrid& grid = d.CardsInColumns;
    if (columnId < 0 || static_cast<size_t>(columnId) >= d.ColumnsCardCount.size() ||
        static_cast<size_t>(columnId) >= d.ColumnsClosedCardCount.size() || columnId >= grid.rows ||
        grid.values.size() != static_cast<size_t>(grid.rows) * static_cast<size_t>(std::max(grid.cols, 0))) {
        why = "the record has no entry for it";
        return std::nullopt;
    }
    const int32_t count = d.ColumnsCardCount[static_cast<size_t>(columnId)];
    const int32_t closed = d.ColumnsClosedCardCount[static_cast<size_t>(columnId)];
    if (count < 0 || count > kMaxCards || count > grid.cols) {
        why = "card count " + std::to_string(count);
        return std::nullopt;
    }
    if (closed < 0 || closed > count) {
        why = "face-down count " + std::to_string(closed);
        return std::nullopt;
    }
    SavedColumn column{{}, closed};
    column.ids.reserve(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        const int32_t id = grid.at(columnId, k);
        if (id < 0 || id >= deckSize) {
            why = "card id " + std::to_string(id) + " is not in the deck";
            return std::nullopt;
        }
        // The same card twice would hang it on itself.
        if (std::find(column.ids.begin(), column.ids.end(), id) != column.ids.end()) {
            why = "card id " + std::to_string(id) + " lies in two places";
            return std::nullopt;
        }
        column.ids.push_back(id);
    }
    return column;
}

void WriteCompletedSets(const rules::Table& table, PlayerSaveData& d) {
    size_t at = 0;
    for (const rules::Pile& set : table.completed)
        for (auto card = set.rbegin(); card != set.rend() && at < d.SavedCompletedSet.size(); ++card)
            d.SavedCompletedSet[at++] = card->id;
}

std::vector<int32_t> CompletedSetIds(const PlayerSaveData& d) {
    const auto count = std::min(static_cast<size_t>(std::max(d.CompletedSetCount, 0)) * rules::kSetSize, d.SavedCompletedSet.size());
    return {d.SavedCompletedSet.begin(), d.SavedCompletedSet.begin() + static_cast<std::ptrdiff_t>(count)};
}

int32_t StockPosition(const rules::Table& table) {
    return table.split + table.dealsDone * static_cast<int32_t>(table.columns.size());
}

}  // namespace spider
