// The automatic completion of the last set: the game value takes it at once, then its
// cards fly to the completed pile one after another.
#include "game/MainGameController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/GameDynamics.h"
#include "game/InputGate.h"
#include "game/InputController.h"
#include "game/ReferencesGame.h"
#include "game/UIElementController.h"
#include "game/rules/Rules.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace spider {
namespace {

InputController* InputCont() {
    auto* refs = ReferencesGame::Inst();
    return refs ? refs->InputCont.get() : nullptr;
}

}  // namespace

bool MainGameController::CanAutoComplete() const {
    return !HasEnded() && !autoCompleting_ && completedSets == setCount_ - 1 && setsBeingRemoved == 0 &&
           (!corner || corner->CardCount == 0);
}

void MainGameController::AutoComplete() {
    if (!CanAutoComplete() || !CheckAllColumnsAvailable()) return;
    if (!rules::FinishLastSet(inProgress_, setCount_).done) {
        Debug::LogWarning("Auto-complete was asked but the cards on the table are no last set");
        return;
    }
    sceneCheckDue_ = true;
    std::vector<Card*> cards;
    for (Column* c : Columns) {
        cards.insert(cards.end(), c->_cards.begin(), c->_cards.end());
        // The cards leave the table for good: the game is won.
        c->_cards.clear();
        c->SetColumnEmpty(true);
    }
    std::stable_sort(cards.begin(), cards.end(), [](const Card* a, const Card* b) { return a->Value < b->Value; });
    autoCompleting_ = true;
    // Counted as a set in flight, so the input gate and undo see the game as won from now on.
    ++setsBeingRemoved;
    if (auto* input = InputCont()) input->canGetInput = false;
    StartCoroutine(WaitAutoComplete(std::move(cards)));
}

Routine MainGameController::WaitAutoComplete(std::vector<Card*> cards) {
    InputHold hold = InputGate::Hold();
    if (auto* refs = ReferencesGame::Inst(); refs && refs->uiElementController)
        refs->uiElementController->UpdateScore(GameDynamics::perSetCompleteScore);
    OnWin();
    Transform* pile = CompletedPile ? &CompletedPile->transform() : nullptr;
    const Vec3 target = pile ? pile->position() + _positionOffsetCompleted * static_cast<float>(completedSets)
                             : transform().position();
    for (Card* card : cards) {
        if (pile) card->transform().SetParent(pile, true);
        card->CloseDarkPanel();
        card->OpenTheCardOnAutoComplete();
        card->FitCornerIndex(CardSizeVertical, CardSizeVertical);
    }
    // Each landing hides the card that landed before it, so only the king stays in view.
    auto landed = std::make_shared<size_t>(0);
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i];
        card->SetSortingLayer("Front");
        card->SetSortingOrder(static_cast<int32_t>(i));
        Ref<Card> ref(card);
        Tweens::Jump(card->transform(), target, -2.0f, 1, _autoDelay).OnComplete([cards, landed, ref] {
            if (*landed > 0 && *landed - 1 < cards.size()) cards[*landed - 1]->gameObject().SetActive(false);
            ++*landed;
            if (Card* c = ref.get()) {
                c->InCollected = true;
                c->SetCollider(false);
            }
        });
        co_await Wait(_autoDelayAnother);
    }
    co_await Wait(_autoDelay);
    ++completedSets;
    --setsBeingRemoved;
    autoCompleting_ = false;
    // Won: input stays off (the gate keeps it so when the hold goes), and the win panel follows.
    OnSetComplete();
}

}  // namespace spider
