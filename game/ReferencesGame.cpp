/*
 * Looks up the scene's game controller, giving null when no registry exists.
 */
#include "game/ReferencesGame.h"

#include "game/MainGameController.h"

namespace spider {

MainGameController* GameController() {
    auto* refs = ReferencesGame::Inst();
    return refs ? refs->MainGameCont.get() : nullptr;
}

}  // namespace spider
