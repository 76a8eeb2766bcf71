/*
 * Carries a run of cards from one column to another and does the bookkeeping for it.
 * RecordedCardMove lifts the run, lands it, turns the source's last card, then updates the hints,
 * the move count and the undo list. HintController's tap handler goes through the same path.
 */
#include "game/TappedMoves.h"

#include <cstdint>
#include <vector>

#include "foundation/SoundController.h"
#include "game/BotController.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/HintController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/UndoController.h"
#include "platform/log.h"

namespace spider {

bool RecordedCardMove(Card& card, Column& target) {
    Column* source = card.CurrentColumn.get();
    if (!source) {
        Debug::LogWarning("A card outside every column cannot be moved");
        return false;
    }
    // A run put back on its own column still departs and lands again, but without sound, move
    // count or undo record.
    const bool moved = source != &target;
    if (moved)
        if (auto* sound = SoundController::Inst()) sound->PlayGameSound(SoundClip::Card_Draw);
    std::vector<Card*> group = source->DepartCard(&card);
    if (group.empty()) return false;
    target.AddCardGroup(group);
    const bool turned = source->OpenTheLastCard();
    auto* refs = ReferencesGame::Inst();
    // The target searched the hints before the source turned its new last card; search
    // again so a tap on that card finds its moves.
    if (turned && refs && refs->HintCont && !BotController::IsBotActive()) refs->HintCont->SearchForHint();
    if (!moved) return true;

    std::vector<int32_t> ids;
    ids.reserve(group.size());
    for (const Card* c : group) ids.push_back(c->Id);
    if (!refs) return true;
    if (MainGameController* game = refs->MainGameCont.get()) {
        game->IsThereAnyChange = true;
        game->IncreaseMoves();
    }
    // Comes last, because recording the move copies the game into the record, which should see the
    // changes above.
    if (UndoController* undo = refs->UndoController.get())
        undo->AddNewCardMove(source->ColumnID, target.ColumnID, ids, turned);
    return true;
}

void HintController::TappedCardMoves(Card& card, Column& newColumn) { RecordedCardMove(card, newColumn); }

}  // namespace spider
