#pragma once
// The two power-ups of the game scene and the gold side of their offer panels.
// Open column: the player chooses a column and its face-down cards turn up.
// Swap: the player selects two face-up cards and they change places.
// Each clears the undo history, keeps moves and score, and copies the changed game into
// the record at once; one bought with gold is paid in the same change.
#include <cstdint>

#include "platform/object.h"

namespace spider {

class Card;
class Column;

class PreviewController : public Component {
public:
    Ref<GameObject> _darkPanel;
    bool IsPreviewOpen = false;
    bool GoldOwed = false;  // the mode was bought with gold, paid when a column opens
    Ref<GameObject> _openColumnPanel;

    void PreviewButton();
    // Starts the mode on the scene's controller; false when it could not start.
    static bool TryPreview();
    bool StartPreview();
    void ActivatePreview(Column& column);
    void ClosedCardsGoFront();
    void ClosedCardsGoBack();

    void Describe(Dump& out) const override;
};

class SwapController : public Component {
public:
    bool IsSwapOpen = false;
    bool GoldOwed = false;  // the mode was bought with gold, paid when the cards change places
    Ref<Card> _firstSwapCard;
    Ref<Card> _secondSwapCard;
    Ref<GameObject> _swapPanel;

    void SwapButton();
    static bool TrySwap();
    bool InitializeSwap();
    void CardClicked(Card& card);
    void FirstCardSelected(Card& card);
    void SecondCardSelected(Card& card);
    void FirstCardCanceled();
    void SecondCardCanceled();
    void Swap();

    void Describe(Dump& out) const override;
};

// The gold button of an offer panel: 0 the open column, any other value the swap.
class PowerUpPopup : public Component {
public:
    Ref<GameObject> _goldPurchaseButton;
    Ref<GameObject> notEnoughGoldText;
    int32_t powerUpType = 0;

    // The cost is checked at the press; the gold is taken only when the effect lands.
    void OnPowerUpPurchased(int32_t type);

protected:
    void OnEnable() override;

private:
    void ShowAffordable();
};

}  // namespace spider
