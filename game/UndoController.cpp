#include "game/UndoController.h"

#include "foundation/UltimateScript.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"

namespace spider {
namespace {
MainGameController* Game() {
    auto* refs = ReferencesGame::Inst();
    return refs ? refs->MainGameCont.get() : nullptr;
}
}  // namespace

void UndoController::AddNewCardMove(int32_t baseCol, int32_t targetCol, const std::vector<int32_t>& cardGroup,
                                    bool isLastCardOpened) {
    _moveList.push_back(Move{MoveType::Card, baseCol, targetCol, std::make_shared<std::vector<int32_t>>(cardGroup),
                             isLastCardOpened});
    if (auto* g = Game()) g->SaveData();
}

void UndoController::AddNewDistributionMove() {
    _moveList.push_back(Move{MoveType::Distribution, 0, 0, nullptr, false});
    if (auto* g = Game()) g->SaveData();
}

void UndoController::AddNewCompletedSetMove(int32_t baseCol, bool isLastCardOpened) {
    if (!_moveList.empty()) _moveList.push_back(Move{MoveType::CompletedSet, baseCol, 0, nullptr, isLastCardOpened});
    auto* g = Game();
    if (!g) return;
    UltimateScript::Inst()->PlayerData().CompletedSetCount = g->completedSets + 1;
    g->SaveData();
    g->SaveCompletedSets();
}

void UndoController::Undo(bool) {}

void UndoController::SaveMoves() { UltimateScript::Inst()->PlayerData().savedMoveList = _moveList; }

void UndoController::LoadMoves() { _moveList = UltimateScript::Inst()->PlayerData().savedMoveList; }

}  // namespace spider
