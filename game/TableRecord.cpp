/*
 * Translates between the rules game and the flat fields of the record, in both directions. A card
 * is stored as its place in the deal, and the deck says which card lies there, so the ids mean
 * nothing without SavedDeck. WriteGame stores columns, stock position, sets and counters; ReadGame
 * reads them back, works out the deals from the stock position and stops at the first
 * contradiction. CompletedSetIds and ReadColumn are the bounded reads that the checks elsewhere
 * use as well.
 */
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
    // The grid keeps its values in one run whose length must equal rows times columns. A grid that
    // breaks this is replaced whole instead of resized, so no old value ends up under another
    // column.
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
    // Tested before anything is touched, so a false return leaves the record as it was.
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

// Clears from usedColumns to the end, entries 7 to 9 for a game of seven columns. The ids stay in
// the grid but are out of reach, because ReadColumn goes no further than the count.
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
    // A negative columnId is refused before it is cast to an index. The row test also rules out a
    // negative row count before the product, and max does the same for the columns, where a cast
    // would give a huge size.
    if (columnId < 0 || static_cast<size_t>(columnId) >= d.ColumnsCardCount.size() ||
        static_cast<size_t>(columnId) >= d.ColumnsClosedCardCount.size() || columnId >= grid.rows ||
        grid.values.size() != static_cast<size_t>(grid.rows) * static_cast<size_t>(std::max(grid.cols, 0))) {
        why = "the record has no entry for it";
        return std::nullopt;
    }
    const int32_t count = d.ColumnsCardCount[static_cast<size_t>(columnId)];
    const int32_t closed = d.ColumnsClosedCardCount[static_cast<size_t>(columnId)];
    // The count must fit the grid as well as the deck, since it bounds both the reserve and the
    // reads below.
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
    // Finds repeats within this column only; a card shared with another column, the stock or a set
    // is caught by place in ReadGame.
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

// Stores each set ace first, one after the other: with two sets, slots 0 to 12 hold the first and
// 13 to 25 the second. Slots beyond keep their old ids, so CompletedSetCount must be stored with
// them.
void WriteCompletedSets(const rules::Table& table, PlayerSaveData& d) {
    size_t at = 0;
    for (const rules::Pile& set : table.completed)
        for (auto card = set.rbegin(); card != set.rend() && at < d.SavedCompletedSet.size(); ++card)
            d.SavedCompletedSet[at++] = card->id;
}

// A count of 2 gives the first 26 ids. A negative count gives none, and one too large is cut to
// the storage.
std::vector<int32_t> CompletedSetIds(const PlayerSaveData& d) {
    const auto count = std::min(static_cast<size_t>(std::max(d.CompletedSetCount, 0)) * rules::kSetSize, d.SavedCompletedSet.size());
    return {d.SavedCompletedSet.begin(), d.SavedCompletedSet.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Each run of thirteen identities shares a slot, and the second deck repeats the first. Identity
// 70 gives 70 % 52 = 18 and 18 / 13 = 1, so it is a spade with two suits and a club with three or
// four. The identity must not be negative, or the index would fall before the row.
CardType DeckSuit(GameType type, int32_t identity) {
    static constexpr CardType kSlots[4][4] = {
        {CardType::Spades, CardType::Spades, CardType::Spades, CardType::Spades},
        {CardType::Spades, CardType::Spades, CardType::Hearts, CardType::Hearts},
        {CardType::Spades, CardType::Clubs, CardType::Hearts, CardType::Hearts},
        {CardType::Spades, CardType::Clubs, CardType::Hearts, CardType::Diamonds},
    };
    const int t = type == GameType::Suit_2 ? 1 : type == GameType::Suit_3 ? 2 : type == GameType::Suit_4 ? 3 : 0;
    return kSlots[t][(identity % 52) / rules::kSetSize];
}

// Mode and suit count come from the caller and are not read from the record. On failure why holds
// the reason and no part of the game is returned.
std::optional<rules::Game> ReadGame(const PlayerSaveData& d, GameMode mode, GameType type, std::string& why) {
    const bool spider = mode == GameMode::Spider;
    const int32_t deck = spider ? Constants::TWO_DECK_COUNT : Constants::ONE_DECK_COUNT;
    const int32_t columns = spider ? Constants::COLUMN_COUNT_SPIDER : Constants::COLUMN_COUNT_SPIDERETTE;
    if (static_cast<int32_t>(d.SavedDeck.size()) < deck) {
        why = "the deck has " + std::to_string(d.SavedDeck.size()) + " cards";
        return std::nullopt;
    }
    // Card k of the game is the deck's identity SavedDeck[k].
    std::vector<rules::CardValue> cards;
    for (int32_t k = 0; k < deck; ++k) {
        const int32_t identity = d.SavedDeck[static_cast<size_t>(k)];
        cards.push_back({DeckSuit(type, identity), DeckValue(identity), false, k});
    }
    std::vector<bool> placed(static_cast<size_t>(deck), false);
    // Shared by columns, stock and sets, so a card can be dealt out only once among them. It does
    // not test the range: the callers pass ids already known to lie in the deck.
    auto place = [&](int32_t id, bool faceUp) -> std::optional<rules::CardValue> {
        if (placed[static_cast<size_t>(id)]) {
            why = "card id " + std::to_string(id) + " lies in two places";
            return std::nullopt;
        }
        placed[static_cast<size_t>(id)] = true;
        rules::CardValue card = cards[static_cast<size_t>(id)];
        card.faceUp = faceUp;
        return card;
    };

    rules::Game game;
    rules::Table& t = game.table;
    t.mode = mode;
    t.split = spider ? Constants::SPIDER_SPLIT_INDEX : Constants::SPIDERETTE_SPLIT_INDEX;
    for (int32_t c = 0; c < columns; ++c) {
        const auto saved = ReadColumn(d, c, deck, why);
        if (!saved) {
            why = "column " + std::to_string(c) + ": " + why;
            return std::nullopt;
        }
        rules::Pile& pile = t.columns.emplace_back();
        for (size_t k = 0; k < saved->ids.size(); ++k) {
            // With six cards and five of them face down, only index 5 comes out face up.
            auto card = place(saved->ids[k], static_cast<int32_t>(k) >= saved->faceDown);
            if (!card) return std::nullopt;
            pile.push_back(*card);
        }
    }
    // The deals left and done follow from the stock position; Spiderette's last row has three.
    if (spider) {
        t.dealsLeft = (deck - d.InPileIndex) / columns;
        t.dealsDone = Constants::CORNER_COUNT_SPIDER - t.dealsLeft;
    } else {
        // With seven columns and a last row of three, position 49 gives q = 0, so one deal is left
        // and three are done. Position 56, after the last deal, gives q = -1: none left, four
        // done.
        const int32_t q = (deck - d.InPileIndex - rules::kLastSpideretteRow) / columns;
        t.dealsLeft = q + 1;
        t.dealsDone = Constants::CORNER_COUNT_SPIDERETTE - 1 - q;
    }
    // Starts from the position worked back from the deals, which equals InPileIndex at a deal
    // boundary. Past the deck the stock stays empty.
    for (int32_t k = StockPosition(t); k >= 0 && k < deck; ++k) {
        auto card = place(k, false);
        if (!card) return std::nullopt;
        t.stock.push_back(*card);
    }
    const std::vector<int32_t> done = CompletedSetIds(d);
    // Only whole sets are taken; ids left over after the last full thirteen are ignored.
    for (size_t first = 0; first + rules::kSetSize <= done.size(); first += rules::kSetSize) {
        rules::Pile set;
        // The record holds each set ace first, as its cards landed.
        for (size_t k = first + rules::kSetSize; k-- > first;) {
            if (done[k] < 0 || done[k] >= deck) {
                why = "completed card id " + std::to_string(done[k]) + " is not in the deck";
                return std::nullopt;
            }
            auto card = place(done[k], true);
            if (!card) return std::nullopt;
            set.push_back(*card);
        }
        t.completed.push_back(std::move(set));
    }
    // The history is copied without a look at its contents; DropUndoRecordsThatDoNotFit is the
    // filter for it.
    game.history = d.savedMoveList;
    game.moves = d.savedGameMoves;
    game.score = std::max(0, d.savedGameScore);
    game.clock = d.savedGameTime;
    return game;
}

// Leaves the deck, the mode and the suit count alone, so these must already be those of this game.
// A column that does not fit keeps its old entry and adds a fault, while the rest is still
// written.
std::vector<std::string> WriteGame(const rules::Game& game, PlayerSaveData& d) {
    std::vector<std::string> faults;
    const rules::Table& t = game.table;
    d.savedGameMoves = game.moves;
    d.savedGameScore = game.score;
    d.savedGameTime = game.clock;
    d.InPileIndex = StockPosition(t);
    for (size_t c = 0; c < t.columns.size(); ++c)
        if (!WriteColumn(t.columns[c], static_cast<int32_t>(c), d))
            faults.push_back("Column " + std::to_string(c) + " cannot be saved: it does not fit the record");
    // The table is written whole: columns this mode does not use hold nothing.
    ClearUnusedColumns(static_cast<int32_t>(t.columns.size()), d);
    d.savedMoveList = game.history;
    d.CompletedSetCount = static_cast<int32_t>(t.completed.size());
    WriteCompletedSets(t, d);
    return faults;
}

// After Spiderette's last, short row this exceeds the deck size, so it must be bounded before it
// is used as an index.
int32_t StockPosition(const rules::Table& table) {
    return table.split + table.dealsDone * static_cast<int32_t>(table.columns.size());
}

}  // namespace spider
