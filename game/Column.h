#pragma once
// One tableau column: its cards bottom first (face-down ones leading), their links, order,
// resting positions and layout, the movable run, set detection and removal, and its part
// of the saved game.
#include <vector>

#include "foundation/Constants.h"
#include "game/rules/Table.h"
#include "platform/object.h"
#include "platform/physics2d.h"
#include "platform/routine.h"

namespace spider {

class Card;
class CameraAdjuster;
class HintController;
class InputController;
class MainGameController;
class UIElementController;

class Column : public Component {
public:
    int32_t ColumnID = 0;
    bool IsEmpty = true;
    std::vector<Card*> _cards;
    Vec3 _positionOffsetOpened{0, -0.7f, -0.01f};
    Vec3 _positionOffsetClosed{0, -0.2f, -0.01f};
    Vec3 _positionOffsetOpenedInitial{0, -0.7f, -0.01f};
    Vec3 _positionOffsetCompleted{0, 0, -0.01f};
    Vec3 _positionOffsetClosedInitial{0, -0.2f, -0.01f};
    float _totalLenghtOfColumn = 0;
    float _cardSizeVertical = 2.4f;
    Ref<BoxCollider2D> _columnCollider;
    float _completionDelay = Constants::COMPLETION;
    bool IsAvailable = true;
    Ref<GameObject> _lightFrame;

    // The controllers the column works with, handed to it where the table is built; the
    // camera may be missing (the main camera's size bounds the column then).
    void Connect(MainGameController& game, InputController& input, HintController& hints, UIElementController& hud,
                 CameraAdjuster* camera);

    // Queries.
    int GetCardsCount() const { return static_cast<int>(_cards.size()); }
    const std::vector<Card*>& GetAllCards() const { return _cards; }
    // The face-down cards leading the column and the face-up ones after them, as it shows them.
    int GetClosedCardCount() const;
    int GetOpenedCardCount() const { return GetCardsCount() - GetClosedCardCount(); }
    bool HaveClosedCard() const { return GetClosedCardCount() > 0; }
    // The movable run at the end of the column, its last card first.
    std::vector<Card*> LastGroupCards() const;
    bool AmILastCard(const Card& givenCard) const;

    // Building the stack.
    void AddCardInitial(Card* newCard, int order);
    void SetColumnCardParents();
    void AddCard(Card* newCard, bool canArrange, bool canCheckSetIsDone, bool canHandleInput);
    void AddCardGroup(const std::vector<Card*>& groupCards);
    std::vector<Card*> DepartCard(Card* theCard);
    void SetColumnEmpty(bool emptyVal);
    bool OpenTheLastCard();
    void CloseTheLastCard();
    void HandleLeftedColumnPositions();

    // Layout.
    float CalculateTotalLength() const;
    void ArrangeCardOffsets();
    void RefactorCardPositions();
    void RefactorCardPositionsRemoved(bool once);
    void ArrangeCardPositions(bool canCheckSetIsDone, bool canHandleInput);
    void MoveCardsFront();
    void NormalizeSortingLayer();
    void HandleHoldPositions(Card* card);
    Vec3 RestingPositionOf(int index) const;

    // Runs and sets.
    // The game took a set from this column: it flies once the column's cards are at rest.
    void ExpectSet(bool turned);
    int32_t PendingSets() const { return pendingSets_; }
    void CheckSetIsDone();
    void SetIsDone(Card* theCard);
    Routine WaitSetIsDone(Card* theCard);
    void SetIsDoneUndo();

    // Highlighting and the open-column power-up.
    void DarkenImmovableCards();
    void SetAllCollidersActive();
    void SendClosedCardsFront();
    void SendClosedCardsBack();
    void Preview();
    void PlayLightAnimation();

    // A continued game.
    // Lays the column's cards as the game in progress holds them; false (and the column left
    // as it was) when a card is missing or lies in two places.
    bool ColumnOnLoad(const rules::Pile& pile);
    void AddCardOnLoad(Card* newCard);
    void ArrangeColumnOnLoad();
    void ArrangeCardPositionsOnLoad();

    void Describe(Dump& out) const override;

protected:
    void Awake() override;

private:
    // Sets the game took from this column that have not yet flown.
    int32_t pendingSets_ = 0;
    // How many face-down cards the open-column power-up lifted to the front, so that the same
    // cards go back even when one of them has turned meanwhile.
    int32_t liftedClosed_ = 0;
    Ref<MainGameController> game_;
    Ref<InputController> input_;
    Ref<HintController> hints_;
    Ref<UIElementController> hud_;
    Ref<CameraAdjuster> camera_;
    void SetInputGate(bool on);
    void SearchForHint();
    // True (with a log line) when the card is already in this column.
    bool RefuseDuplicate(const Card* card) const;
    // Hangs card `index` on the column or on the anchor of the card below it.
    void ParentTo(Card* card, int index);
    int Append(Card* newCard);
    // The visible height of the table, which a column may not exceed.
    float LengthLimit() const;
    // One compression step, when one can still shorten the column; false when none can.
    bool CompressOnce();
    bool ClosedStepCanRise() const;
    void CompressWhileTooLong();
    // Fits each card's corner index to the strip of it the next card leaves in view.
    void FitCornerIndexes();
};

}  // namespace spider
