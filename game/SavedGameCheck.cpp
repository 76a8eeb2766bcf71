/*
 * Decides whether a record describes a whole table, and separately filters its undo history. The
 * table check goes from the mode to the storage shapes, the deck and the stock position, then
 * ticks off each card id met in the columns, the completed sets and the stock. The order matters,
 * because later steps index with values that earlier ones have bounded.
 */
#include "game/SavedGameCheck.h"

#include "foundation/Constants.h"
#include "foundation/PlayerSaveData.h"
#include "game/TableRecord.h"

namespace spider {

bool SavedGameIsWhole(const PlayerSaveData& d, std::string& why) {
    // The comma expression stores the reason and then yields false, so each failed test leaves
    // with why filled in.
    if (d.savedGameMode != 0 && d.savedGameMode != 1) return why = "unknown mode", false;
    if (d.savedGameType < 0 || d.savedGameType > 3) return why = "unknown suit count", false;
    const bool spider = d.savedGameMode == 0;
    const int32_t n = spider ? Constants::TWO_DECK_COUNT : Constants::ONE_DECK_COUNT;
    const int32_t columns = spider ? Constants::COLUMN_COUNT_SPIDER : Constants::COLUMN_COUNT_SPIDERETTE;
    const int32_t split = spider ? Constants::SPIDER_SPLIT_INDEX : Constants::SPIDERETTE_SPLIT_INDEX;
    const int32_t deals = spider ? Constants::CORNER_COUNT_SPIDER : Constants::CORNER_COUNT_SPIDERETTE;
    const int32_t sets = spider ? Constants::SET_COUNT_SPIDER : Constants::SET_COUNT_SPIDERETTE;
    if (!d.GameStorageIsWellFormed()) return why = "the storage has the wrong shape", false;
    if (!IsPermutation(d.SavedDeck, n)) return why = "the deck is not a whole deck", false;
    // Checked before the subtraction, which a position near the bottom of int32 would overflow.
    // Spiderette's last row is short, so after it the position (split + deals x columns) lies
    // past the deck.
    if (d.InPileIndex < split || d.InPileIndex > split + deals * columns) return why = "the stock position is not a deal", false;
    // With ten columns an offset of 20 means two deals done, while 25 lies inside a row and is
    // refused.
    const int32_t offset = d.InPileIndex - split;
    if (offset < 0 || offset % columns != 0 || offset / columns > deals) return why = "the stock position is not a deal", false;
    // The full number of sets is refused too: a table with all its sets complete has no game in
    // progress.
    if (d.CompletedSetCount < 0 || d.CompletedSetCount >= sets) return why = "the completed sets are out of range", false;

    std::vector<bool> seen(static_cast<size_t>(n), false);
    int32_t placed = 0;
    // Ticks off one id. The range test stands before the lookup because it guards the index into
    // seen.
    auto place = [&](int32_t id) {
        if (id < 0 || id >= n || seen[static_cast<size_t>(id)]) return false;
        seen[static_cast<size_t>(id)] = true;
        ++placed;
        return true;
    };
    for (int32_t c = 0; c < 10; ++c) {
        const int32_t count = d.ColumnsCardCount[static_cast<size_t>(c)];
        const int32_t closed = d.ColumnsClosedCardCount[static_cast<size_t>(c)];
        // The face-down count of a hidden column needs no test of its own: the next line holds it
        // between 0 and the card count, here 0.
        if (c >= columns && count != 0) return why = "a hidden column holds cards", false;
        if (count < 0 || count > n || closed < 0 || closed > count) return why = "a column's counts are out of range", false;
        for (int32_t k = 0; k < count; ++k)
            if (!place(d.CardsInColumns.at(c, k))) return why = "a card id in a column is out of range or repeated", false;
    }
    for (const int32_t id : CompletedSetIds(d))
        if (!place(id)) return why = "a completed card is out of range or repeated", false;
    // An id is a place in the deal, so the stock is the ids from InPileIndex to the end. A
    // position past the deck leaves nothing to tick off.
    for (int32_t k = d.InPileIndex; k < n; ++k)
        if (!place(k)) return why = "a stock card is also on the table", false;
    // No id was ticked twice, so n ticks prove that each card has its place.
    if (placed != n) return why = "cards are missing from the table", false;
    return true;
}

namespace {

// Returns an empty text when the record fits. The kind is a number from the record, so one outside
// the enum passes the switch and reaches the last return.
std::string UndoRecordMisfit(const Move& m, int32_t columns, int32_t deck) {
    auto column = [&](int32_t c) { return c >= 0 && c < columns; };
    switch (m._moveType) {
        case MoveType::Distribution: return {};
        case MoveType::CompletedSet: return column(m._baseColumn) ? "" : "its column is not on the table";
        case MoveType::Card:
            if (!column(m._baseColumn) || !column(m._targetColumn) || m._baseColumn == m._targetColumn)
                return "its columns are not on the table";
            if (!m._cardGroup || m._cardGroup->empty()) return "it holds no card";
            for (int32_t id : *m._cardGroup)
                if (id < 0 || id >= deck) return "card " + std::to_string(id) + " is not in the deck";
            return {};
    }
    return "its kind " + std::to_string(static_cast<int32_t>(m._moveType)) + " is unknown";
}

}  // namespace

std::vector<std::string> DropUndoRecordsThatDoNotFit(PlayerSaveData& d) {
    const bool spider = d.savedGameMode != 1;
    const int32_t columns = spider ? Constants::COLUMN_COUNT_SPIDER : Constants::COLUMN_COUNT_SPIDERETTE;
    const int32_t deck = spider ? Constants::TWO_DECK_COUNT : Constants::ONE_DECK_COUNT;
    std::vector<std::string> dropped;
    std::vector<Move> kept;
    kept.reserve(d.savedMoveList.size());
    for (size_t i = 0; i < d.savedMoveList.size(); ++i) {
        const std::string why = UndoRecordMisfit(d.savedMoveList[i], columns, deck);
        if (why.empty())
            kept.push_back(d.savedMoveList[i]);
        else
            dropped.push_back("Undo record " + std::to_string(i) + " fits no table and was dropped: " + why);
    }
    // The numbers in the lines are the places before removal; the records kept stay in their old
    // order.
    if (!dropped.empty()) d.savedMoveList = std::move(kept);
    return dropped;
}

}  // namespace spider
