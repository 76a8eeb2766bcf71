#include "game/BotController.h"

#include <algorithm>

#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/rules/Rules.h"
#include "platform/log.h"

namespace spider {
namespace {

// How much a move is worth trying, best first; moves that only shift a card from one place
// to another like it come last of all and are left out.
enum Tier : int { kJoinAndUncover, kUncover, kJoin, kTiers, kPointless = kTiers };

Card* CardWithId(const MainGameController& game, int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(game.GameCards.size())) return nullptr;
    return game.GameCards[static_cast<size_t>(id)];
}

Column* ColumnAt(const MainGameController& game, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(game.Columns.size())) return nullptr;
    return game.Columns[static_cast<size_t>(index)];
}

// The head of a column's movable run: its deepest card.
const Card* RunHead(const Column& column) {
    return column.LastGroupCards().empty() ? nullptr : column.LastGroupCards().back();
}

// The suit test of a hint: whether the move joins its suit, and whether it leaves a card to
// turn over or a column empty behind it.
int TierOf(const Card& card, const Column& target) {
    const Column& source = *card.CurrentColumn;
    const bool whole = RunHead(source) == &card;
    const Card* top = target._cards.empty() ? nullptr : target._cards.back();
    const bool join = top && top->Type == card.Type;
    const auto at = std::find(source._cards.begin(), source._cards.end(), &card);
    const Card* below = at == source._cards.begin() ? nullptr : *(at - 1);
    // A run that fills its column gains nothing in another empty column.
    const bool uncovers = whole && (below ? !below->IsOpened : top != nullptr);
    if (uncovers) return join ? kJoinAndUncover : kUncover;
    // Part of a run moved onto a card like the one it leaves changes nothing.
    if (join && whole) return kJoin;
    return kPointless;
}

}  // namespace

const char* BotController::Why(Decision decision) {
    switch (decision) {
        case Decision::Finished: return "no untried move and no deal left";
        case Decision::DealRefused: return "only a deal was left, and an empty column refuses it";
        case Decision::Waiting: return "waiting";
        case Decision::EmptyColumnMove: return "a run into an empty column";
        case Decision::HintMove: return "a hint";
        case Decision::Deal: return "a deal";
    }
    return "";
}

BotController::Decision BotController::BotMoves() {
    auto* refs = ReferencesGame::Inst();
    MainGameController* game = GameController();
    if (!refs || !game || !refs->InputCont || !refs->HintCont || !refs->InputCont->canGetInput) return Decision::Waiting;
    // A deal or a move onto a column still laying itself out would be refused.
    if (!game->CheckAllColumnsAvailable()) return Decision::Waiting;

    refs->HintCont->SearchForHint();
    _targetColumn = 0;
    _baseColumn = 0;
    _index = 0;
    _lastGroups.clear();
    _maxLastGroupList.clear();
    _maxFirstCardList.clear();
    _alreadyAdded_1.clear();
    WalkColumns();

    if (TryEmptyColumnMove()) return Decision::EmptyColumnMove;
    if (TryHintMove()) return Decision::HintMove;

    Corner* stock = game->corner.get();
    if (!stock || stock->CardCount <= 0) {
        Debug::Log("Finished");
        return Decision::Finished;
    }
    // The stock would only show its refusal, every frame again.
    if (!UltimateScript::Inst()->PlayerData().EmptyColumnDistribute && rules::EmptyColumnRuleRefuses(game->InProgress().table))
        return Decision::DealRefused;
    stock->DistributeCards();
    LastMoves.insert("Distribution");
    _valueIndex = 0;
    return Decision::Deal;
}

void BotController::WalkColumns() {
    const MainGameController* game = GameController();
    size_t longest = 0;
    bool anyEmpty = false;
    for (const Column* column : game->Columns) {
        const int32_t i = column->ColumnID;
        if (column->GetCardsCount() == 0) {
            _lastGroups += '_';
            _targetColumn = i;
            anyEmpty = true;
            continue;
        }
        for (const Card* card : column->LastGroupCards()) _lastGroups += std::to_string(card->Id);
        // The longest run so far bounds the walk of the hints.
        if (column->LastGroupCards().size() >= longest) {
            longest = column->LastGroupCards().size();
            _maxLastGroupList.push_back(i);
        }
        if (std::find(_alreadyAdded_1.begin(), _alreadyAdded_1.end(), i) == _alreadyAdded_1.end()) {
            _maxFirstCardList.push_back(i);
            _alreadyAdded_1.push_back(i);
        }
    }
    // Candidates are taken from the end: the run with the highest head first, since a king's
    // run has nowhere else to go, then the longer run.
    std::stable_sort(_maxFirstCardList.begin(), _maxFirstCardList.end(), [game](int32_t a, int32_t b) {
        const Column* ca = ColumnAt(*game, a);
        const Column* cb = ColumnAt(*game, b);
        const int32_t ha = RunHead(*ca)->Value, hb = RunHead(*cb)->Value;
        if (ha != hb) return ha < hb;
        return ca->LastGroupCards().size() < cb->LastGroupCards().size();
    });
    if (!anyEmpty) _targetColumn = -1;
}

bool BotController::TryEmptyColumnMove() {
    MainGameController* game = GameController();
    Column* empty = ColumnAt(*game, _targetColumn);
    if (!empty) return false;
    for (auto it = _maxFirstCardList.rbegin(); it != _maxFirstCardList.rend(); ++it) {
        Column* source = ColumnAt(*game, *it);
        if (!source || source->LastGroupCards().size() >= static_cast<size_t>(source->GetCardsCount())) continue;
        Card* head = source->LastGroupCards().back();
        std::string text = "c/" + std::to_string(head->Id) + "/column" + std::to_string(_targetColumn) + "/" +
                           std::to_string(_lastIndex) + "/" + _lastGroups;
        // Tried on this table already: moving it again would only go round in a circle.
        if (!LastMoves.insert(std::move(text)).second) continue;
        _baseColumn = *it;
        ReferencesGame::Inst()->HintCont->TappedCardMoves(*head, *empty);
        return true;
    }
    return false;
}

bool BotController::TryHintMove() {
    MainGameController* game = GameController();
    HintController& hints = *ReferencesGame::Inst()->HintCont;
    if (hints._hints.Empty()) return false;
    // The walk over target positions stops at the longest run's length, and covers every
    // hint's whole target list.
    int32_t bound = 1;
    if (const Column* longest = _maxLastGroupList.empty() ? nullptr : ColumnAt(*game, _maxLastGroupList.back()))
        bound = std::max<int32_t>(bound, static_cast<int32_t>(longest->LastGroupCards().size()));
    for (const HintMap::Entry& entry : hints._hints.Entries())
        bound = std::max<int32_t>(bound, static_cast<int32_t>(entry.second.size()));

    for (int tier = 0; tier < kTiers; ++tier) {
        for (_valueIndex = 0; _valueIndex < bound; ++_valueIndex) {
            // The map is read by position at each step, so a list that shrank is never read
            // past its end.
            for (_index = 0; _index < hints._hints.Count(); ++_index) {
                const HintMap::Entry& entry = hints._hints.At(_index);
                if (_valueIndex >= static_cast<int32_t>(entry.second.size())) continue;
                const int32_t target = entry.second[static_cast<size_t>(_valueIndex)];
                Card* card = CardWithId(*game, entry.first);
                Column* column = ColumnAt(*game, target);
                if (!card || !column || !card->CurrentColumn || column == card->CurrentColumn.get()) continue;
                if (TierOf(*card, *column) != tier) continue;
                std::string text = "c/" + std::to_string(card->Id) + "/" + std::to_string(target) + "/" + _lastGroups;
                if (!LastMoves.insert(std::move(text)).second) continue;
                // The move goes to the target tried, so each one is tried once per table.
                hints.TappedCardMoves(*card, *column);
                _valueIndex = 0;
                return true;
            }
        }
    }
    _index = 0;
    _valueIndex = 0;
    return false;
}

}  // namespace spider
