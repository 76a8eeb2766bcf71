#include "game/HintController.h"

#include <algorithm>
#include <stdexcept>

#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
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

std::string Flag(bool b) { return b ? "True" : "False"; }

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
    _emptyColumn = game->GetEmptyColumn();

    const int columns = static_cast<int>(game->Columns.size());
    for (int i = 0; i < columns; ++i) {
        const Column* source = game->Columns[static_cast<size_t>(i)];
        if (!source || source->GetCardsCount() == 0) continue;
        const std::vector<Card*>& run = source->LastGroupCards;
        const int runLength = static_cast<int>(run.size());
        for (int d = runLength - 1; d >= 0; --d) {
            const Card* card = run[static_cast<size_t>(d)];
            if (!card) {
                ReportSkip("run of column " + std::to_string(i) + " has no card at " + std::to_string(d),
                           "missing run card");
                continue;
            }
            std::vector<int32_t> targets;
            for (int j = 0; j < columns; ++j) {
                if (j == i) continue;
                const Column* other = game->Columns[static_cast<size_t>(j)];
                if (!other) continue;
                if (other->IsEmpty) {
                    // Only a whole run moves into an empty column.
                    if (d == runLength - 1) targets.push_back(j);
                    continue;
                }
                const std::vector<Card*>& otherRun = other->LastGroupCards;
                if (otherRun.empty() || !otherRun.front()) {
                    // A column marked as holding cards but with no top card: skip it, say why.
                    const std::string what = "column " + std::to_string(j) + " has no top card";
                    ReportSkip(what + " i " + std::to_string(i) + " k " + std::to_string(d) + " - " +
                                   std::to_string(j) + " " + Flag(other->IsEmpty) + " i " +
                                   std::to_string(runLength) + " z " + std::to_string(otherRun.size()) + "  ",
                               what);
                    continue;
                }
                if (game->ControlCardsValuesMatch(card, otherRun.front())) targets.push_back(j);
            }
            if (targets.empty()) continue;
            _hintCount += static_cast<int32_t>(targets.size());
            if (!_hints.Add(card->Id, std::move(targets))) {
                const std::string what = "card " + std::to_string(card->Id) + " is listed twice";
                ReportSkip(what + " - " + std::to_string(card->Id), what);
            }
        }
    }
}

// ---- Tap-to-move ----

int HintController::ChooseTarget(const Card& card, const std::vector<int32_t>& targets) const {
    MainGameController* game = GameController();
    if (!game) return -1;
    int best = -1;
    size_t bestRun = 0;
    bool sameSuit = false;
    for (size_t k = 0; k < targets.size(); ++k) {
        const Column* column = ColumnAt(*game, targets[k]);
        if (!column) continue;
        if (best < 0) best = static_cast<int>(k);
        const std::vector<Card*>& run = column->LastGroupCards;
        if (run.empty() || !run.front()) continue;
        const bool suits = run.front()->Type == card.Type;
        if (!sameSuit) {
            if (suits) {
                sameSuit = true;
                best = static_cast<int>(k);
                bestRun = run.size();
            } else if (run.size() > bestRun) {
                best = static_cast<int>(k);
                bestRun = run.size();
            }
        } else if (suits && run.size() > bestRun) {
            best = static_cast<int>(k);
            bestRun = run.size();
        }
    }
    return best < 0 ? -1 : targets[static_cast<size_t>(best)];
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
