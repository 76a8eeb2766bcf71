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
#include "game/UIElementController.h"
#include "game/rules/Changes.h"
#include "platform/log.h"

namespace spider {
namespace {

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

// ---- Undo ----

void UndoController::Undo(bool canControlInput) {
    MainGameController* game = GameController();
    if (!game || !game->CheckAllColumnsAvailable()) return;
    auto* refs = ReferencesGame::Inst();
    if (canControlInput && (!refs->InputCont || !refs->InputCont->canGetInput)) return;
    // A won game is over; nothing of it is taken back.
    if (Won(*game)) return;
    const std::vector<Move>& history = game->InProgress().history;
    // The column takes a set back only while input is allowed; the record waits.
    if (!history.empty() && history.back()._moveType == MoveType::CompletedSet &&
        (!refs->InputCont || !refs->InputCont->canGetInput))
        return;
    // A record that does not fit the table can never be taken back: the rules remove it, so
    // undo goes on with the records below it instead of stopping there for the rest of the game.
    const rules::Change change = game->ChangeGame([](rules::Game& g) { return rules::UndoLast(g); });
    if (!change.done) {
        if (!change.dropped.empty()) {
            for (const std::string& why : change.dropped)
                Debug::LogError("An undo record that cannot be taken back was removed: " + why);
            game->SaveData();
        }
        if (refs->uiElementController) refs->uiElementController->GiveFeedback(FeedbackType::NoUndo);
        return;
    }
    if (refs->HintCont) refs->HintCont->StopHintAnimation();
    if (auto* sound = SoundController::Inst()) sound->PlayGameSound(SoundClip::Undo);
    for (const Move& move : change.undone) {
        switch (move._moveType) {
            case MoveType::Card: UndoCard(move); break;
            case MoveType::Distribution: UndoDistribution(); break;
            case MoveType::CompletedSet: UndoCompletedSet(move); break;
        }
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
}

void UndoController::UndoDistribution() {
    MainGameController* game = GameController();
    if (!game || !game->corner) return;
    game->corner->DistributeCardsUndo();
}

void UndoController::UndoCompletedSet(const Move& move) {
    MainGameController* game = GameController();
    if (!game) return;
    Column* column = ColumnAt(*game, move._baseColumn);
    if (!column) return;
    if (move._isLastCardOpened) column->CloseTheLastCard();
    // The set comes back from the pile and the pile's count goes down.
    column->SetIsDoneUndo();
    game->SetCompletedSetUI();
}

}  // namespace spider
