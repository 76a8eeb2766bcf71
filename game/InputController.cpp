/*
 * Follows one touch from press to release and passes it on to the card or stock under the finger.
 * The press stores what it hit in _selected, and the drag and release act on that alone, so Forget
 * makes the rest of the touch do nothing to the table. Update drives the phases while canGetInput
 * is on. Column availability is checked again in each phase, because a column can become busy
 * while a card is held. The hint timer stops on a press and starts again when a held card is
 * released.
 */
#include "game/InputController.h"

#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/HintController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "platform/camera.h"
#include "platform/dump.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/ui.h"

namespace spider {
namespace {

ReferencesGame* Refs() { return ReferencesGame::Inst(); }

}  // namespace

void InputController::Update() {
    if (canGetInput && Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        _touch = touch.position;
        // Without a main camera the last world position stays in use.
        if (Camera* cam = Camera::main()) _inputPosition = cam->ScreenToWorldPoint({_touch.x, _touch.y, 0});
        switch (touch.phase) {
            case TouchPhase::Began: OnInputDown(); break;
            case TouchPhase::Moved: OnInputMoving(); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: OnInputEnded(); break;
            case TouchPhase::Stationary: break;
        }
        return;
    }
    // A gate closed in the middle of a drag ends the drag where the finger last was.
    if (!canGetInput && isMoving) OnInputEnded();
}

bool InputController::IsPointerOverUIObject() const { return EventSystem::IsPointerOverGameObject(); }

void InputController::OnInputDown() {
    // A press on a button or panel must not reach the cards behind it, nor stop the hint.
    if (IsPointerOverUIObject()) return;
    if (auto* refs = Refs(); refs && refs->HintCont && refs->HintCont->_hintAnimationIsPlaying)
        refs->HintCont->StopHintAnimation();
    StopHintTimer();

    BoxCollider2D* hit = Physics2D::OverlapPoint({_inputPosition.x, _inputPosition.y});
    _target = hit;
    _selected = hit ? &hit->gameObject() : nullptr;
    GameObject* selected = _selected.get();
    if (!selected) return;

    Card* card = selected->CompareTag("Card") ? selected->GetComponent<Card>() : nullptr;
    // Swap is asked first, so it takes the press if both power-ups are open.
    if (card && IsSwapOpen()) {
        card->SwapClick();
        // The power-up has used this press; without forgetting the card, the release would also
        // tap or drop it.
        Forget();
        return;
    }
    if (card && IsPreviewOpen()) {
        Column* column = card->CurrentColumn.get();
        // A column without a closed card has nothing to reveal, so PreviewClick is not called for
        // it.
        if (!column || column->GetClosedCardCount() < 1) return;
        card->PreviewClick();
        Forget();
        return;
    }
    if (card) {
        // A card of a busy column is not picked up, and its release must not count as a
        // tap of a card that was never held.
        if (!card->CurrentColumn || !card->CurrentColumn->IsAvailable) {
            Forget();
            return;
        }
        card->Hold(_inputPosition);
        // Kept for the release, which measures its distance from here to tell a tap from a drop.
        _firstInputPosition = _inputPosition;
        return;
    }
    if (selected->CompareTag("Corner")) {
        if (MainGameController* game = GameController(); game && game->corner && game->corner->CardCount > 0)
            game->corner->DistributeCards();
        Forget();
    }
}

void InputController::OnInputMoving() {
    // Set even when nothing is selected, so Update can end the drag if the gate closes before the
    // finger lifts.
    isMoving = true;
    if (!_selected) {
        _target = nullptr;
        return;
    }
    Card* card = SelectedCard();
    if (card && card->CurrentColumn && card->CurrentColumn->IsAvailable) card->Move(_inputPosition);
}

void InputController::OnInputEnded() {
    isMoving = false;
    if (_selected) {
        Card* card = SelectedCard();
        // The column became busy, or the card lost it, while the card was held: the release then
        // neither drops nor taps it.
        if (card && (!card->CurrentColumn || !card->CurrentColumn->IsAvailable)) {
            Forget();
            return;
        }
        if (card) {
            // Only the distance between the press and release points counts, so a card carried
            // away and brought back is a tap. A distance equal to the threshold is a drop.
            if (Vec3::Distance(_inputPosition, _firstInputPosition) < TAP_THRESHOLD)
                Tapped();
            else
                card->Drop();
        }
        StartHintTimer();
        _selected = nullptr;
    }
    _target = nullptr;
}

void InputController::Tapped() {
    // While a power-up waits for its target, a tap must not also play the card.
    if (IsSwapOpen() || IsPreviewOpen()) return;
    if (Card* card = SelectedCard()) card->Tapped();
    StartHintTimer();
}

void InputController::StopHintTimer() const {
    if (stopHintTimer) stopHintTimer();
}

void InputController::StartHintTimer() const {
    if (startHintTimer) startHintTimer();
}

Card* InputController::SelectedCard() const {
    GameObject* selected = _selected.get();
    if (!selected || !selected->CompareTag("Card")) return nullptr;
    return selected->GetComponent<Card>();
}

void InputController::Forget() {
    _selected = nullptr;
    _target = nullptr;
}

void InputController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("canGetInput", canGetInput);
    out.Set("isMoving", isMoving);
    if (GameObject* selected = _selected.get()) out.Set("selected", selected->name());
}

}  // namespace spider
