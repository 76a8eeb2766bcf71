/*
 * Reaches the open scene's game controller through the scene registry; without one, the suit count
 * comes from the session, and failing that is Suit_1.
 */
#include "game/ReferencesGame.h"

#include "foundation/SessionDataContainer.h"
#include "game/MainGameController.h"

namespace spider {

MainGameController* GameController() {
    auto* refs = ReferencesGame::Inst();
    return refs ? refs->MainGameCont.get() : nullptr;
}

GameType RunningGameType() {
    if (const MainGameController* game = GameController()) return game->TempType();
    const auto* session = SessionDataContainer::Inst();
    return session ? session->CurrentGameType : GameType::Suit_1;
}

}  // namespace spider
