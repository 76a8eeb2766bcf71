// The card's part of the touch input: held, carried, dropped, tapped, put back, shaken,
// and handed to a power-up.
#include <algorithm>
#include <vector>

#include "foundation/SoundController.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/TappedMoves.h"
#include "platform/physics2d.h"
#include "platform/tween.h"

namespace spider {
namespace {

ReferencesGame* Refs() { return ReferencesGame::Inst(); }

bool PowerUpOpen() {
    MainGameController* game = GameController();
    return game && game->IsPowerUpOpen();
}

const Vec3 kShakePunch{0.3f, 0, 0};
constexpr float kShakeVibrato = 100;
constexpr float kShakeElasticity = 1;

}  // namespace

void Card::Hold(Vec3 inputPosition) {
    if (PowerUpOpen()) return;
    // The offset between touch and card is kept so that Move carries the card without a jump:
    // grabbed at x 3 with the card at 2.5, it stores 0.5, and a touch at 4 then puts the card at
    // 3.5.
    holdPosition = inputPosition - transform().position();
}

void Card::Move(Vec3 inputPosition) {
    if (PowerUpOpen()) return;
    // Only the first Move of a drag tests the run and lifts the card; later ones reuse the verdict
    // until Drop or Tapped clears `once`.
    if (!once) {
        CanIMove(*this);
        once = true;
        if (!_canIMove) return;
        // Lifted out of the column's stack, carrying the cards on it.
        if (MainGameController* game = GameController(); game && game->Table)
            transform().SetParent(&game->Table->transform(), true);
        SetSortingLayer("MostFront");
        if (Column* column = CurrentColumn.get()) column->HandleHoldPositions(this);
    }
    if (!_canIMove) return;
    const Vec3 at = transform().position();
    transform().SetPosition({inputPosition.x - holdPosition.x, inputPosition.y - holdPosition.y, at.z});
}

int Card::GetOverlapColliders() {
    // Cleared first because Drop takes a null slot as the end of the hits.
    std::fill(_overlapColliders.begin(), _overlapColliders.end(), nullptr);
    if (!_cardCollider) return 0;
    return Physics2D::OverlapCollider(*_cardCollider, _contactFilter, _overlapColliders);
}

// The first hit that accepts the card wins: a Column object, or the last card of a column when the
// values match. With no such hit the card goes back to its own column.
void Card::Drop() {
    if (PowerUpOpen()) return;
    once = false;
    if (!_canIMove) return;
    MainGameController* game = GameController();
    const int found = GetOverlapColliders();
    for (int k = 0; k < found && game; ++k) {
        BoxCollider2D* hit = _overlapColliders[static_cast<size_t>(k)];
        if (!hit) break;
        GameObject& obj = hit->gameObject();
        if (obj.CompareTag("Column")) {
            if (Column* column = obj.GetComponent<Column>()) {
                RecordedCardMove(*this, *column);
                return;
            }
            continue;
        }
        const Card* other = obj.GetComponent<Card>();
        if (!other || other == this) continue;
        Column* column = other->CurrentColumn.get();
        if (column && game->ControlCardsValuesMatch(this, other) && column->AmILastCard(*other)) {
            RecordedCardMove(*this, *column);
            return;
        }
    }
    TapDropped();
}

void Card::Tapped() {
    if (PowerUpOpen()) return;
    once = false;
    if (!_canIMove) {
        CanIMove(*this);
        if (!_canIMove) {
            Feedback();
            return;
        }
    }
    // Spent here, so the next touch has to test the run again.
    _canIMove = false;
    auto* refs = Refs();
    if (refs && refs->HintCont)
        refs->HintCont->GetHintToMoveCard(*this);
    else
        TapDropped();
}

// Puts the card and those on it back by taking them out and adding them again, which rebuilds
// parents, drawing orders and positions. They must leave first, as AddCard refuses a card the
// column still holds.
void Card::TapDropped() {
    Column* column = CurrentColumn.get();
    if (!column) return;
    std::vector<Card*> group = column->DepartCard(this);
    if (!group.empty()) column->AddCardGroup(group);
}

void Card::Feedback() {
    if (Column* column = CurrentColumn.get()) {
        // The column stays closed through the shake; the arrangement that TapDropped starts opens
        // it again.
        column->IsAvailable = false;
        column->NormalizeSortingLayer();
    }
    if (auto* sound = SoundController::Inst()) sound->PlayGameSound(SoundClip::Error);
    // Checked in the callback, since the card may be gone before the shake ends.
    Ref<Card> self(this);
    Tweens::PunchPosition(transform(), kShakePunch, _shakeCard, kShakeVibrato, kShakeElasticity).OnComplete([self] {
        if (Card* card = self.get()) card->TapDropped();
    });
}

void Card::SwapClick() {
    auto* refs = Refs();
    if (refs && refs->InputCont && refs->InputCont->swapCardClicked) refs->InputCont->swapCardClicked(*this);
}

void Card::PreviewClick() {
    auto* refs = Refs();
    Column* column = CurrentColumn.get();
    if (column && refs && refs->InputCont && refs->InputCont->previewColumnClicked)
        refs->InputCont->previewColumnClicked(*column);
}

}  // namespace spider
