#pragma once
// The game scene's touch input and its gate: reads the first touch every frame and turns it
// into a press, a drag and a release on the table: a card is held, carried, dropped or
// tapped, a press on the stock deals a row, and while a power-up is open a press on a card
// selects it for that power-up.
#include <functional>

#include "foundation/Constants.h"
#include "platform/object.h"

namespace spider {

class BoxCollider2D;
class Card;
class Column;

class InputController : public Component {
public:
    // A release closer than this to its press (world units) is a tap, else a drop.
    static constexpr float TAP_THRESHOLD = Constants::TAP_THRESHOLD;

    // The first touch's screen position this frame.
    Vec2 _touch;
    Ref<GameObject> _selected;
    Ref<BoxCollider2D> _target;
    Vec3 _inputPosition;
    // Off while dealing, completing a set, auto-completing, swapping and while the in-game
    // menu is open.
    bool canGetInput = false;
    Vec3 _firstInputPosition;
    bool isMoving = false;

    // Set by the screens and power-ups that own them; each may be left empty.
    // The idle-hint timer of the in-game screen.
    std::function<void()> stopHintTimer;
    std::function<void()> startHintTimer;
    // The swap power-up: whether it waits for a card, and the card it is handed.
    std::function<bool()> isSwapOpen;
    std::function<void(Card&)> swapCardClicked;
    // The open-column power-up: whether it waits for a column, and the column it is handed.
    std::function<bool()> isPreviewOpen;
    std::function<void(Column&)> previewColumnClicked;

    bool IsPointerOverUIObject() const;
    bool IsSwapOpen() const { return isSwapOpen && isSwapOpen(); }
    bool IsPreviewOpen() const { return isPreviewOpen && isPreviewOpen(); }

    // The three phases of a touch and the tap of a release; the frame's poll calls them.
    void OnInputDown();
    void OnInputMoving();
    void OnInputEnded();
    void Tapped();

    void Describe(Dump& out) const override;

protected:
    void Update() override;

private:
    void StopHintTimer() const;
    void StartHintTimer() const;
    // The selected object's card, or nothing when no card is selected.
    Card* SelectedCard() const;
    void Forget();
};

}  // namespace spider
