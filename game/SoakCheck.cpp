/*
 * Holds three views of one game against each other: the rules table, the saved record and the
 * screen. CheckTable tests the table by the rules of the game alone; CompareRecord and
 * CompareScene then take that table as the reference. They only read and share no state, so they
 * can run in any order, but CompareScene needs AnyCardMoving to be false first. Faults are
 * gathered instead of stopping at the first, except where one would make the next comparison
 * meaningless.
 */
#include "game/SoakCheck.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "foundation/PlayerSaveData.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/UIElementController.h"
#include "game/rules/Rules.h"
#include "game/TableRecord.h"
#include "platform/rich_text.h"
#include "platform/tween.h"

namespace spider::soak {
namespace {

// A card hangs over a column when it is this close to the column's middle (world units).
constexpr float kOverColumn = 0.5f;

int32_t DeckSize(GameMode mode) { return mode == GameMode::Spiderette ? 52 : 104; }
// Five full rows for Spider; Spiderette has four deals, the last of them a short row.
int32_t DealCount(GameMode mode) { return mode == GameMode::Spiderette ? 4 : 5; }

std::string IdsText(const std::vector<int32_t>& ids) {
    std::string s;
    for (int32_t id : ids) s += (s.empty() ? "" : " ") + std::to_string(id);
    return s.empty() ? "(none)" : s;
}

std::vector<int32_t> Ids(const rules::Pile& pile) {
    std::vector<int32_t> ids;
    ids.reserve(pile.size());
    for (const rules::CardValue& c : pile) ids.push_back(c.id);
    return ids;
}

// Counts from the bottom card up to the first face-up one, the same way WriteColumn fills the
// record, so the two numbers can be compared. A face-down card higher up is not counted;
// CheckFaces reports that one.
int32_t FaceDownPrefix(const rules::Pile& pile) {
    int32_t n = 0;
    while (n < static_cast<int32_t>(pile.size()) && !pile[static_cast<size_t>(n)].faceUp) ++n;
    return n;
}

std::string Differs(const std::string& what, const std::string& a, const std::string& b) {
    return what + ": " + a + " against " + b;
}

void CheckCards(const rules::Table& table, int32_t suits, std::vector<std::string>& out) {
    const int32_t deck = DeckSize(table.mode);
    std::vector<int32_t> seen(static_cast<size_t>(deck), 0);
    // Suit, then value, then how many such cards there are; the ordered map puts the lowest value
    // first.
    std::map<CardType, std::map<int32_t, int32_t>> values;
    auto count = [&](const rules::CardValue& c, const char* where) {
        // A card outside the deck is reported and left out of both tallies, so the id it should
        // have had also turns up below as missing.
        if (c.id < 0 || c.id >= deck) {
            out.push_back(std::string("a card ") + where + " has the id " + std::to_string(c.id) + ", outside the deck");
            return;
        }
        ++seen[static_cast<size_t>(c.id)];
        ++values[c.suit][c.value];
    };
    for (const rules::Pile& column : table.columns)
        for (const rules::CardValue& c : column) count(c, "in a column");
    for (const rules::CardValue& c : table.stock) count(c, "in the stock");
    for (const rules::Pile& set : table.completed)
        for (const rules::CardValue& c : set) count(c, "in a completed set");
    for (int32_t id = 0; id < deck; ++id)
        if (seen[static_cast<size_t>(id)] != 1)
            out.push_back("card " + std::to_string(id) + " is on the table " + std::to_string(seen[static_cast<size_t>(id)]) +
                          " times");
    if (static_cast<int32_t>(values.size()) != suits)
        out.push_back(std::to_string(values.size()) + " suits on the table, not " + std::to_string(suits));
    // Counts are compared within a suit, not between suits. In a three-suit Spider game each heart
    // value appears four times but each spade and club value twice, and that is correct. A suit
    // must also have thirteen different values, starting at the ace.
    for (const auto& [suit, byValue] : values) {
        const int32_t first = byValue.empty() ? 0 : byValue.begin()->second;
        bool even = byValue.size() == rules::kSetSize && byValue.begin()->first == 1;
        for (const auto& [value, n] : byValue) even = even && n == first;
        if (!even) out.push_back(std::string("the values of ") + CardTypeName(suit) + " are not all there equally often");
    }
}

void CheckFaces(const rules::Table& table, std::vector<std::string>& out) {
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const rules::Pile& column = table.columns[c];
        const int32_t down = FaceDownPrefix(column);
        // The card at down, if there is one, is face up, so a face-down card found from there on
        // lies above it. One line for each column is enough, hence the break.
        for (size_t k = static_cast<size_t>(down); k < column.size(); ++k)
            if (!column[k].faceUp) {
                out.push_back("column " + std::to_string(c) + ": card " + std::to_string(column[k].id) +
                              " lies face down over a face-up card");
                break;
            }
        // A column with no face-up card at all passes the loop above, as down equals its size;
        // this test is the one that finds it.
        if (!column.empty() && !column.back().faceUp)
            out.push_back("column " + std::to_string(c) + ": its top card " + std::to_string(column.back().id) + " is face down");
    }
    for (const rules::CardValue& c : table.stock)
        if (c.faceUp) out.push_back("stock card " + std::to_string(c.id) + " is face up");
    for (const rules::Pile& set : table.completed)
        for (const rules::CardValue& c : set)
            if (!c.faceUp) out.push_back("completed card " + std::to_string(c.id) + " is face down");
}

void CheckStock(const rules::Table& table, std::vector<std::string>& out) {
    const int32_t deals = DealCount(table.mode);
    // The row sum below starts at dealsDone, so it would mean nothing when the two counts do not
    // add up.
    if (table.dealsDone < 0 || table.dealsLeft < 0 || table.dealsDone + table.dealsLeft != deals) {
        out.push_back("deals done " + std::to_string(table.dealsDone) + " and left " + std::to_string(table.dealsLeft) +
                      " do not make " + std::to_string(deals));
        return;
    }
    // The rows still to come are added one by one because the last Spiderette row is short. With
    // seven columns and two deals done, 7 + 3 = 10 cards must be left, not 14.
    int32_t rows = 0;
    for (int32_t k = table.dealsDone; k < deals; ++k)
        rows += rules::RowSize(table.mode, static_cast<int32_t>(table.columns.size()), k);
    if (rows != static_cast<int32_t>(table.stock.size()))
        out.push_back("the stock holds " + std::to_string(table.stock.size()) + " cards for " +
                      std::to_string(table.dealsLeft) + " deals, not " + std::to_string(rows));
}

void CheckSets(const rules::Table& table, std::vector<std::string>& out) {
    for (size_t s = 0; s < table.completed.size(); ++s) {
        const rules::Pile& set = table.completed[s];
        bool ok = set.size() == rules::kSetSize;
        // The first card must be 13 - 0, a king, and the thirteenth 13 - 12, an ace. A set of the
        // wrong size, even an empty one, never enters the loop, so set[0] exists when it is read.
        for (size_t k = 0; ok && k < set.size(); ++k)
            ok = set[k].suit == set[0].suit && set[k].value == rules::kSetSize - static_cast<int32_t>(k);
        if (!ok) out.push_back("completed set " + std::to_string(s) + " is not king to ace of one suit: " + IdsText(Ids(set)));
    }
}

// The four-iterator form of equal also fails on different lengths. A missing card group and an
// empty one count as the same, and the groups are dereferenced only when both hold cards.
bool SameMoves(const std::vector<Move>& a, const std::vector<Move>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Move& x, const Move& y) {
        const bool xCards = x._cardGroup && !x._cardGroup->empty(), yCards = y._cardGroup && !y._cardGroup->empty();
        return x._moveType == y._moveType && x._baseColumn == y._baseColumn && x._targetColumn == y._targetColumn &&
               x._isLastCardOpened == y._isLastCardOpened && xCards == yCards && (!xCards || *x._cardGroup == *y._cardGroup);
    });
}

// A missing label reads as "(none)", which matches no number, so it is reported as a difference.
std::string Label(const Text* text) { return text ? text->text : "(none)"; }

}  // namespace

// The checks do not depend on each other; their order only sets the order of the lines.
std::vector<std::string> CheckTable(const rules::Table& table, int32_t suits) {
    std::vector<std::string> out;
    CheckCards(table, suits, out);
    CheckFaces(table, out);
    CheckStock(table, out);
    CheckSets(table, out);
    return out;
}

std::vector<std::string> CompareRecord(const PlayerSaveData& d, const rules::Table& table, const Counters& counters) {
    std::vector<std::string> out;
    if (!d.anyOngoingGame) out.push_back("the record holds no game in progress");
    if (d.savedGameMode != (table.mode == GameMode::Spiderette ? 1 : 0))
        out.push_back("the record's mode is " + std::to_string(d.savedGameMode));
    const int32_t deck = DeckSize(table.mode);
    for (size_t c = 0; c < table.columns.size(); ++c) {
        std::string why;
        // ReadColumn refuses bad counts, foreign ids and repeats by itself. Such a column gets one
        // line with its reason, and the others are still compared.
        const auto saved = ReadColumn(d, static_cast<int32_t>(c), deck, why);
        const rules::Pile& column = table.columns[c];
        if (!saved) {
            out.push_back("column " + std::to_string(c) + " of the record cannot be read: " + why);
            continue;
        }
        // Face-down counts are compared only when the ids agree, since over different cards they
        // would say nothing more.
        if (saved->ids != Ids(column))
            out.push_back(Differs("column " + std::to_string(c) + " (record, table)", IdsText(saved->ids), IdsText(Ids(column))));
        else if (saved->faceDown != FaceDownPrefix(column))
            out.push_back(Differs("face-down cards of column " + std::to_string(c) + " (record, table)",
                                  std::to_string(saved->faceDown), std::to_string(FaceDownPrefix(column))));
    }
    // For a table of seven columns this looks at entries 7 and up, which WriteGame sets to 0
    // through ClearUnusedColumns.
    for (size_t c = table.columns.size(); c < d.ColumnsCardCount.size(); ++c)
        if (d.ColumnsCardCount[c] != 0) out.push_back("unused column " + std::to_string(c) + " of the record holds cards");
    if (d.InPileIndex != StockPosition(table))
        out.push_back(Differs("stock position (record, table)", std::to_string(d.InPileIndex),
                              std::to_string(StockPosition(table))));
    // The table keeps a set king first and the record ace first, so each set is walked backwards
    // to match what WriteCompletedSets stores.
    std::vector<int32_t> setIds;
    for (const rules::Pile& set : table.completed)
        for (auto card = set.rbegin(); card != set.rend(); ++card) setIds.push_back(card->id);
    // The count is tested beside the ids because CompletedSetIds cuts its list to the storage and
    // turns a negative count into an empty list, which could hide a wrong count.
    if (d.CompletedSetCount != static_cast<int32_t>(table.completed.size()) || CompletedSetIds(d) != setIds)
        out.push_back(Differs("completed sets (record, table)",
                              std::to_string(d.CompletedSetCount) + ": " + IdsText(CompletedSetIds(d)),
                              std::to_string(table.completed.size()) + ": " + IdsText(setIds)));
    // A card's id is its place in the deal; the record's deck says which card lies there.
    auto checkValue = [&](const rules::CardValue& c) {
        // An id outside the deck is left to CheckCards, and a deck of the wrong length gets its
        // own line below.
        if (c.id < 0 || static_cast<size_t>(c.id) >= d.SavedDeck.size()) return;
        // Identity 70 gives 70 % 13 + 1 = 6, a six. Only the value is compared here, not the suit.
        const int32_t value = d.SavedDeck[static_cast<size_t>(c.id)] % rules::kSetSize + 1;
        if (value != c.value)
            out.push_back("card " + std::to_string(c.id) + " is a " + std::to_string(c.value) + " on the table and a " +
                          std::to_string(value) + " in the record's deck");
    };
    if (static_cast<int32_t>(d.SavedDeck.size()) != deck) out.push_back("the record's deck holds " + std::to_string(d.SavedDeck.size()) + " cards");
    for (const rules::Pile& column : table.columns) std::for_each(column.begin(), column.end(), checkValue);
    std::for_each(table.stock.begin(), table.stock.end(), checkValue);
    if (d.savedGameMoves != counters.moves)
        out.push_back(Differs("moves (record, game)", std::to_string(d.savedGameMoves), std::to_string(counters.moves)));
    if (d.savedGameScore != counters.score)
        out.push_back(Differs("score (record, game)", std::to_string(d.savedGameScore), std::to_string(counters.score)));
    // On a difference the line gives just the two lengths, so equal numbers mean that the contents
    // of some record differ.
    if (counters.undo && !SameMoves(d.savedMoveList, *counters.undo))
        out.push_back(Differs("undo records (record, game)", std::to_string(d.savedMoveList.size()),
                              std::to_string(counters.undo->size())));
    return out;
}

// Places cards by where they stand on screen and not by the columns' own lists, so a card that is
// listed correctly but drawn elsewhere is still found.
std::vector<std::string> CompareScene(const MainGameController& game, const rules::Table& table, const Counters& counters) {
    std::vector<std::string> out;
    struct Shown {
        float y;
        int32_t id;
        bool front;
    };
    std::vector<std::vector<Shown>> columns(game.Columns.size());
    const GameObject* pile = game.CompletedPile.get();
    std::vector<int32_t> kings;
    for (const Card* card : game.GameCards) {
        // Each active card must either be a child of the completed pile or hang over a column, so
        // stock cards and the lower cards of finished sets have to be inactive.
        if (!card || !card->gameObject().activeInHierarchy()) continue;
        const Transform* parent = card->transform().parent();
        if (pile && parent == &pile->transform()) {
            kings.push_back(card->Id);
            continue;
        }
        const Vec3 p = card->transform().position();
        // The column count serves as "none found". As best starts at the limit, a column wins only
        // when it is closer than 0.5 and closer than those before it.
        size_t nearest = columns.size();
        float best = kOverColumn;
        for (size_t c = 0; c < game.Columns.size(); ++c) {
            const float dx = std::fabs(game.Columns[c]->transform().position().x - p.x);
            if (dx < best) best = dx, nearest = c;
        }
        if (nearest == columns.size()) {
            out.push_back("card " + std::to_string(card->Id) + " shows over no column");
            continue;
        }
        columns[nearest].push_back({p.y, card->Id, card->FrontShown()});
    }
    for (size_t c = 0; c < columns.size() && c < table.columns.size(); ++c) {
        // A column hangs down the screen, its bottom card highest.
        std::stable_sort(columns[c].begin(), columns[c].end(), [](const Shown& a, const Shown& b) { return a.y > b.y; });
        // The faces become strings such as "ddu", bottom card first, and are compared only once
        // the ids agree.
        std::vector<int32_t> shownIds;
        std::string faces, modelFaces;
        for (const Shown& s : columns[c]) shownIds.push_back(s.id), faces += s.front ? 'u' : 'd';
        for (const rules::CardValue& v : table.columns[c]) modelFaces += v.faceUp ? 'u' : 'd';
        const std::vector<int32_t> modelIds = Ids(table.columns[c]);
        if (shownIds != modelIds)
            out.push_back(Differs("column " + std::to_string(c) + " (screen, table)", IdsText(shownIds), IdsText(modelIds)));
        else if (faces != modelFaces)
            out.push_back(Differs("faces of column " + std::to_string(c) + " (screen, table)", faces, modelFaces));
    }
    // The front card of a set is its king, the one card of the set expected to show on the pile.
    std::vector<int32_t> modelKings;
    for (const rules::Pile& set : table.completed)
        if (!set.empty()) modelKings.push_back(set.front().id);
    // Both lists are sorted, so the order in which the sets were completed does not matter.
    std::sort(kings.begin(), kings.end());
    std::sort(modelKings.begin(), modelKings.end());
    if (kings != modelKings)
        out.push_back(Differs("kings on the completed pile (screen, table)", IdsText(kings), IdsText(modelKings)));
    if (const Corner* stock = game.corner.get()) {
        // The corner shows one active image for each deal left, whatever the number of cards in
        // that deal.
        const auto images = std::count_if(stock->CornerCards.begin(), stock->CornerCards.end(),
                                          [](const CornerCard* c) { return c && c->gameObject().activeSelf(); });
        if (images != table.dealsLeft)
            out.push_back(Differs("stock images (screen, deals left)", std::to_string(images), std::to_string(table.dealsLeft)));
    }
    if (Label(game._moveText.get()) != std::to_string(counters.moves))
        out.push_back(Differs("move label (screen, game)", Label(game._moveText.get()), std::to_string(counters.moves)));
    // Without the registry or the interface controller the score label is passed over, not
    // reported.
    if (auto* refs = ReferencesGame::Inst(); refs && refs->uiElementController) {
        const Text* score = refs->uiElementController->_scoreTextInGame.get();
        if (Label(score) != std::to_string(counters.score))
            out.push_back(Differs("score label (screen, game)", Label(score), std::to_string(counters.score)));
    }
    if (const WorldText* sets = game._completedSetCounter.get()) {
        // With three of eight sets complete the counter must read 3/8.
        const std::string want = std::to_string(table.completed.size()) + "/" + std::to_string(game.SetCount());
        if (sets->text != want) out.push_back(Differs("set counter (screen, table)", sets->text, want));
    }
    return out;
}

// Asks all the game's cards, including those in no column, which TableAtRest does not look at; in
// return it knows nothing of pending sets or held input.
bool AnyCardMoving(const MainGameController& game) {
    return std::any_of(game.GameCards.begin(), game.GameCards.end(),
                       [](const Card* c) { return c && Tweens::IsTweening(c->transform()); });
}

}  // namespace spider::soak
