#include "game/UndoController.h"

#include <algorithm>
#include <string>

#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/TableState.h"
#include "game/UIElementController.h"
#include "game/rules/Changes.h"
#include "platform/log.h"

namespace spider {
namespace {

PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }

Column* ColumnAt(MainGameController& game, int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(game.Columns.size())) return nullptr;
    return game.Columns[static_cast<size_t>(id)];
}

Card* CardWithId(MainGameController& game, int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(game.GameCards.size())) return nullptr;
    return game.GameCards[static_cast<size_t>(id)];
}

bool Won(const MainGameController& game) {
    return game.SetCount() > 0 && game.completedSets + game.setsBeingRemoved >= game.SetCount();
}

}  // namespace

// ---- Appends ----

void UndoController::AddNewCardMove(int32_t baseCol, int32_t targetCol, const std::vector<int32_t>& cardGroup,
                                    bool isLastCardOpened) {
    _moveList.push_back(Move{MoveType::Card, baseCol, targetCol, std::make_shared<std::vector<int32_t>>(cardGroup),
                             isLastCardOpened});
    if (auto* g = GameController()) g->SaveData();
}

void UndoController::AddNewDistributionMove() {
    _moveList.push_back(Move{MoveType::Distribution, 0, 0, nullptr, false});
    if (auto* g = GameController()) g->SaveData();
}

void UndoController::AddNewCompletedSetMove(int32_t baseCol, bool isLastCardOpened) {
    // A set with nothing before it (right after a power-up) cannot be taken back.
    if (!_moveList.empty()) _moveList.push_back(Move{MoveType::CompletedSet, baseCol, 0, nullptr, isLastCardOpened});
    auto* g = GameController();
    if (!g) return;
    // The sets in flight include this one; counting them keeps two sets of one action apart.
    Record().CompletedSetCount = g->completedSets + g->setsBeingRemoved;
    g->SaveData();
    g->SaveCompletedSets();
}

// ---- Undo ----

std::string UndoController::CheckUndoable(const Move& move) const {
    MainGameController* game = GameController();
    if (!game) return "no game";
    // The stock checks its own images as well as the row.
    if (move._moveType == MoveType::Distribution) return game->corner ? game->corner->CheckRowUndo() : "no stock";
    if (std::string why = rules::CheckUndo(TableOf(*game), move); !why.empty()) return why;
    if (move._moveType == MoveType::Card && !CardWithId(*game, move._cardGroup->front())) return "the move's card is not in the deck";
    return {};
}

void UndoController::Undo(bool canControlInput) {
    MainGameController* game = GameController();
    if (!game || !game->CheckAllColumnsAvailable()) return;
    auto* refs = ReferencesGame::Inst();
    if (canControlInput && (!refs->InputCont || !refs->InputCont->canGetInput)) return;
    // A won game is over; nothing of it is taken back.
    if (Won(*game)) return;
    // A record that does not fit the table can never be taken back: it is removed, so undo
    // goes on with the records below it instead of stopping there for the rest of the game.
    bool removed = false;
    while (!_moveList.empty()) {
        const std::string why = CheckUndoable(_moveList.back());
        if (why.empty()) break;
        Debug::LogError("An undo record that cannot be taken back was removed: " + why);
        _moveList.pop_back();
        removed = true;
    }
    if (removed) game->SaveData();
    if (_moveList.empty()) {
        if (refs->uiElementController) refs->uiElementController->GiveFeedback(FeedbackType::NoUndo);
        return;
    }
    // The column takes a set back only while input is allowed; the record waits.
    if (_moveList.back()._moveType == MoveType::CompletedSet && (!refs->InputCont || !refs->InputCont->canGetInput))
        return;
    if (refs->HintCont) refs->HintCont->StopHintAnimation();
    game->IsThereAnyChange = true;
    if (auto* sound = SoundController::Inst()) sound->PlayGameSound(SoundClip::Undo);
    const Move move = _moveList.back();
    _moveList.pop_back();
    switch (move._moveType) {
        case MoveType::Card: UndoCard(move); break;
        case MoveType::Distribution: UndoDistribution(); break;
        case MoveType::CompletedSet: UndoCompletedSet(move); break;
    }
}

void UndoController::UndoCard(const Move& move) {
    MainGameController* game = GameController();
    if (!game || !move._cardGroup || move._cardGroup->empty()) return;
    Column* source = ColumnAt(*game, move._baseColumn);
    Column* target = ColumnAt(*game, move._targetColumn);
    Card* first = CardWithId(*game, move._cardGroup->front());
    if (!source || !target || !first) return;
    if (move._isLastCardOpened) source->CloseTheLastCard();
    source->AddCardGroup(target->DepartCard(first));
    target->HandleLeftedColumnPositions();
    // Counted before the copy, so the record's move count matches the table.
    game->IncreaseMoves();
    game->SaveData();
}

void UndoController::UndoDistribution() {
    MainGameController* game = GameController();
    if (!game || !game->corner) return;
    if (!game->corner->DistributeCardsUndo()) {
        // Refused whole: the record stays, so the deal can still be taken back later.
        _moveList.push_back(Move{MoveType::Distribution, 0, 0, nullptr, false});
        return;
    }
    // The stock's routine copies the game into the record when the row is back.
    game->IncreaseMoves();
}

void UndoController::UndoCompletedSet(const Move& move) {
    MainGameController* game = GameController();
    if (!game) return;
    Column* column = ColumnAt(*game, move._baseColumn);
    if (!column) return;
    if (move._isLastCardOpened) column->CloseTheLastCard();
    // Takes the set back, lowers the set count and takes back the record before it.
    column->SetIsDoneUndo();
    Record().CompletedSetCount = game->completedSets;
    game->SetCompletedSetUI();
    game->SaveCompletedSets();
    if (auto* refs = ReferencesGame::Inst(); refs->uiElementController) refs->uiElementController->UpdateScore(-rules::kSetScore);
}

void UndoController::SaveMoves() { Record().savedMoveList = _moveList; }

void UndoController::LoadMoves() { _moveList = Record().savedMoveList; }

}  // namespace spider
