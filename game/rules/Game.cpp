/*
 * Moves, deals and power-ups change the table first and return early when it refuses them. Only
 * then come the history, the count and score where they apply, and last the sets that now lie
 * whole. That order matters, because TakeSets records a set only when the history already holds
 * something. UndoLast walks the same records backwards until it has taken back one that is not a
 * set.
 */
#include "game/rules/Game.h"

#include <algorithm>

#include "foundation/Constants.h"
#include "foundation/Saturating.h"
#include "game/rules/Rules.h"

namespace spider::rules {
namespace {

// The score stops at 0 while scoreStep sums the plain steps: a move at score 0 leaves 0 and gives
// a scoreStep of -1.
void Score(Game& game, Change& change, int32_t step) {
    game.score = AddScore(game.score, step);
    change.scoreStep += step;
}

// Undoing counts as well: away from the limits, a move and its undo leave `moves` two higher and
// the score two lower.
void CountMove(Game& game, Change& change) {
    SaturatingIncrement(game.moves);
    Score(game, change, kMoveScore);
}

// Sets lying whole in the columns leave, each recorded once a record lies before it; the
// game's last set wins it, and a won game is not taken back.
void TakeSets(Game& game, Change& change) {
    const auto sets = static_cast<size_t>(game.table.mode == GameMode::Spider ? Constants::SET_COUNT_SPIDER
                                                                              : Constants::SET_COUNT_SPIDERETTE);
    for (int32_t c = 0; c < static_cast<int32_t>(game.table.columns.size()); ++c) {
        // The copy has to come before CompleteSet takes the cards away, and only once, so that
        // with two sets it still shows both in place.
        if (CompletedSetStart(game.table.columns[static_cast<size_t>(c)]) >= 0 && !change.beforeSets)
            change.beforeSets = game.table;
        if (auto record = CompleteSet(game.table, c)) {
            change.sets.push_back({c, record->_isLastCardOpened});
            Score(game, change, kSetScore);
            // CompleteSet has already added this set to `completed`, so the last one brings the
            // size up to `sets` and gets no record. The record is moved from here, so its flag is
            // read above.
            if (!game.history.empty() && game.table.completed.size() < sets) game.history.push_back(std::move(*record));
        }
    }
}

}  // namespace

int32_t AddScore(int32_t score, int32_t step) { return std::max(0, SaturatingAdd(score, step)); }

Place FindCard(const Table& table, int32_t id) {
    for (size_t c = 0; c < table.columns.size(); ++c)
        for (size_t k = 0; k < table.columns[c].size(); ++k)
            if (table.columns[c][k].id == id) return {static_cast<int32_t>(c), static_cast<int32_t>(k)};
    return {};
}

Change PlayMove(Game& game, int32_t from, int32_t index, int32_t to) {
    Change change;
    auto record = MoveRun(game.table, from, index, to);
    if (!record) return change;
    change.done = true;
    change.turned = record->_isLastCardOpened;
    // Pushed before TakeSets, which would otherwise leave a set made by the game's first move
    // unrecorded.
    game.history.push_back(std::move(*record));
    CountMove(game, change);
    TakeSets(game, change);
    return change;
}

Change DealRow(Game& game, bool ontoEmptyColumns) {
    Change change;
    change.deal = Deal(game.table, ontoEmptyColumns);
    if (change.deal != DealResult::Dealt) return change;
    change.done = true;
    // There is no CountMove here: a deal costs neither a move nor score, though its undo costs
    // both.
    game.history.push_back(Move{MoveType::Distribution, 0, 0, nullptr, false});
    TakeSets(game, change);
    return change;
}

Change CompleteSets(Game& game) {
    Change change;
    TakeSets(game, change);
    change.done = !change.sets.empty();
    return change;
}

// With a history of deal, set, set, one call takes back both sets and then the deal, for a
// scoreStep of -100 - 100 - 1 = -201.
Change UndoLast(Game& game) {
    Change change;
    for (bool again = true; again;) {
        again = false;
        // Runs again on each pass, since taking back a set changes the table that the next record
        // must fit.
        while (!game.history.empty()) {
            std::string why = CheckUndo(game.table, game.history.back());
            if (why.empty()) break;
            change.dropped.push_back(std::move(why));
            game.history.pop_back();
        }
        if (game.history.empty()) break;
        Move move = game.history.back();
        game.history.pop_back();
        Undo(game.table, move);
        change.done = true;
        if (move._moveType == MoveType::CompletedSet) {
            Score(game, change, -kSetScore);
            again = true;
        } else {
            CountMove(game, change);
        }
        change.undone.push_back(std::move(move));
    }
    return change;
}

// Faces and order of the cards do not matter, only the counts: with setCount 8, seven completed
// sets, an empty stock and 13 cards in the columns. No undo record is written.
Change FinishLastSet(Game& game, int32_t setCount) {
    Change change;
    Pile last;
    for (const Pile& column : game.table.columns) last.insert(last.end(), column.begin(), column.end());
    if (static_cast<int32_t>(game.table.completed.size()) != setCount - 1 || !game.table.stock.empty() ||
        static_cast<int>(last.size()) != kSetSize)
        return change;
    std::stable_sort(last.begin(), last.end(), [](const CardValue& a, const CardValue& b) { return a.value > b.value; });
    for (CardValue& card : last) card.faceUp = true;
    for (Pile& column : game.table.columns) column.clear();
    game.table.completed.push_back(std::move(last));
    change.done = true;
    Score(game, change, kSetScore);
    return change;
}

Change Swap(Game& game, int32_t columnA, int32_t indexA, int32_t columnB, int32_t indexB) {
    Change change;
    if (!SwapCards(game.table, columnA, indexA, columnB, indexB)) return change;
    change.done = true;
    // Cleared before TakeSets, so that sets made by the swap find an empty history and get no
    // record either.
    game.history.clear();
    TakeSets(game, change);
    return change;
}

Change Open(Game& game, int32_t column) {
    Change change;
    // A column with nothing face down is a refusal, and the history survives it.
    if (OpenColumn(game.table, column) == 0) return change;
    change.done = true;
    game.history.clear();
    TakeSets(game, change);
    return change;
}

}  // namespace spider::rules
