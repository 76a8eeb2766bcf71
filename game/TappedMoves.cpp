#include "game/TappedMoves.h"

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SoundController.h"
#include "game/BotController.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/HintController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/rules/Game.h"
#include "platform/log.h"

namespace spider {

bool RecordedCardMove(Card& card, Column& target) {
    Column* source = card.CurrentColumn.get();
    if (!source) {
        Debug::LogWarning("A card outside every column cannot be moved");
        return false;
    }
    auto* refs = ReferencesGame::Inst();
    MainGameController* game = refs ? refs->MainGameCont.get() : nullptr;
    if (source == &target || !game) {
        // Put back where it lay: no change of the game.
        std::vector<Card*> group = source->DepartCard(&card);
        if (group.empty()) return false;
        target.AddCardGroup(group);
        return true;
    }
    const rules::Place at = rules::FindCard(game->InProgress().table, card.Id);
    const rules::Change change = at.column == source->ColumnID
        ? game->ChangeGame([&](rules::Game& g) { return rules::PlayMove(g, at.column, at.index, target.ColumnID); })
        : rules::Change{};
    if (!change.done) {
        // The rules refuse it: the run goes back to its place.
        Debug::LogWarning("A move the rules refuse was asked: card " + std::to_string(card.Id) + " onto column " +
                          std::to_string(target.ColumnID));
        card.TapDropped();
        return false;
    }
    if (auto* sound = SoundController::Inst()) sound->PlayGameSound(SoundClip::Card_Draw);
    std::vector<Card*> group = source->DepartCard(&card);
    target.AddCardGroup(group);
    source->OpenTheLastCard();
    // The target searched the hints before the source turned its new last card; search
    // again so a tap on that card finds its moves.
    if (change.turned && refs->HintCont && !BotController::IsBotActive()) refs->HintCont->SearchForHint();
    return true;
}

void HintController::TappedCardMoves(Card& card, Column& newColumn) { RecordedCardMove(card, newColumn); }

}  // namespace spider
