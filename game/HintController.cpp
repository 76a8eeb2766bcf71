#include "game/HintController.h"

#include <algorithm>
#include <stdexcept>

#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/TableState.h"
#include "game/rules/Rules.h"
#include "game/UIElementController.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

// The column of a target id, or nothing when the id names no column of the table.
Column* ColumnAt(const MainGameController& game, int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(game.Columns.size())) return nullptr;
    return game.Columns[static_cast<size_t>(id)];
}

}  // namespace

// ---- The hint map ----

bool HintMap::Add(int32_t cardId, std::vector<int32_t> targets) {
    if (Find(cardId)) return false;
    entries_.emplace_back(cardId, std::move(targets));
    return true;
}

const std::vector<int32_t>* HintMap::Find(int32_t cardId) const {
    for (const Entry& e : entries_)
        if (e.first == cardId) return &e.second;
    return nullptr;
}

std::vector<int32_t>* HintMap::Find(int32_t cardId) {
    return const_cast<std::vector<int32_t>*>(static_cast<const HintMap&>(*this).Find(cardId));
}

// ---- The search ----

void HintController::ReportSkip(const std::string& log, const std::string& what) {
    Debug::LogWarning("Hint search: " + log);
    if (auto* fc = FirebaseController::Instance()) {
        fc->SetCrashlyticsLog(log);
        fc->SendException(std::out_of_range(what));
    }
}

void HintController::SearchForHint() {
    _hints.Clear();
    _givenHintNumber = 0;
    _givenHintIndex = 0;
    _givenHintIndexInList = 0;
    _emptyColumn = -1;
    MainGameController* game = GameController();
    _hintCount = game && game->corner && game->corner->CardCount >= 1 ? 1 : 0;
    if (!game) return;
    game->GetColumnsCardStatus();
    const rules::Table table = TableOf(*game);
    _emptyColumn = rules::FirstEmptyColumn(table);
    std::vector<rules::Hint> hints = rules::FindHints(table);
    _hintCount = rules::HintCount(table, hints);
    for (rules::Hint& hint : hints) {
        const int32_t id = table.columns[static_cast<size_t>(hint.column)][static_cast<size_t>(hint.index)].id;
        if (!_hints.Add(id, std::move(hint.targets))) {
            const std::string what = "card " + std::to_string(id) + " is listed twice";
            ReportSkip(what + " - " + std::to_string(id), what);
        }
    }
}

// ---- Tap-to-move ----

int HintController::ChooseTarget(const Card& card, const std::vector<int32_t>& targets) const {
    MainGameController* game = GameController();
    return game ? rules::ChooseTarget(TableOf(*game), card.Type, targets) : -1;
}

void HintController::GetHintToMoveCard(Card& card) {
    MainGameController* game = GameController();
    auto* refs = ReferencesGame::Inst();
    if (!game || !card.CurrentColumn) return;
    const std::vector<int32_t>* targets = _hints.Find(card.Id);
    Column* target = targets ? ColumnAt(*game, ChooseTarget(card, *targets)) : nullptr;
    if (!target) {
        Column* empty = ColumnAt(*game, _emptyColumn);
        if (empty && empty != card.CurrentColumn.get()) {
            TappedCardMoves(card, *empty);
            return;
        }
        if (refs && refs->uiElementController) refs->uiElementController->GiveFeedback(FeedbackType::NoTap);
        card.Feedback();
        return;
    }
    if (target->IsAvailable && target != card.CurrentColumn.get()) {
        TappedCardMoves(card, *target);
        return;
    }
    // No move after all: a card lifted by a short drag goes back to its place.
    card.TapDropped();
}

void HintController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("hints", _hints.Count());
    out.Set("hintCount", _hintCount);
    out.Set("emptyColumn", _emptyColumn);
}

}  // namespace spider
