#pragma once
// One playing card on the table: value, suit, colour, face state, the card lying on it,
// its column and place, its drawing order, highlight and dark overlay.
#include <string>
#include <vector>

#include "foundation/CardType.h"
#include "foundation/Constants.h"
#include "game/rules/Table.h"
#include "platform/object.h"
#include "platform/physics2d.h"
#include "platform/sprite_renderer.h"

namespace spider {

class Column;
struct CardDesign;

class Card : public Component {
public:
    int32_t Id = 0;
    int32_t Value = 0;
    CardType Type = CardType::Spades;
    CardColor Color = CardColor::Black;
    int32_t SortingOrder = 0;
    std::string SortingLayer;
    bool IsOpened = false;
    bool InCollected = false;
    float _cardRotateTime = Constants::CARD_ROTATE;
    Ref<SpriteRenderer> BgFrontRenderer;
    Ref<SpriteRenderer> BgBackRenderer;
    Ref<SpriteRenderer> IconRenderer;
    Ref<SpriteRenderer> SmallIconRenderer;
    Ref<GameObject> FrontFace;
    Ref<GameObject> BackFace;
    Ref<GameObject> _cardLight;
    Ref<GameObject> _darkPanel;
    Ref<SortingGroup> CardSortGroup;
    Ref<Card> ChildCard;
    Ref<Column> CurrentColumn;
    int32_t CurrentColumnID = -1;
    int32_t OrderInColumn = 0;
    Vec3 RestingPosition;
    Ref<WorldText> _cardName;
    Ref<BoxCollider2D> _cardCollider;
    ContactFilter2D _contactFilter;
    std::vector<BoxCollider2D*> _overlapColliders = std::vector<BoxCollider2D*>(10, nullptr);
    bool _canIMove = false;
    Vec3 holdPosition;
    float _shakeCard = Constants::SHAKE_CARD;
    Vec3 _closeRotate{0, -90, 0};
    Vec3 _closeRotation{0, -90, 0};
    Vec3 _openRotation{0, 0, 0};
    bool once = false;
    // The catalogue ids of the back and design it wears, for the dump.
    int32_t BackId = 0;
    int32_t DesignId = 0;

    // Set-up.
    void InitializeCard(CardType cardType, CardColor cardColor, int32_t cardId, int32_t cardValue);
    void SetCardId(int32_t id) { Id = id; }
    void ChangeCardText();
    static std::string RankText(int32_t value);

    // Appearance.
    void ChangeCardTheme(const CardDesign& deckTheme);
    void ChangeCardBackground(SpriteRef newBackground);

    // Face state.
    void OpenTheCard();
    void CloseTheCard();
    void OpenTheCardInstant();
    void OpenTheCardOnAutoComplete();
    void CloseTheCardInstant();
    bool FrontShown() const;

    // Drawing and touchability.
    void SetSortingOrder(int32_t order);
    void SetSortingLayer(const std::string& layer);
    void SetCollider(bool newValue);
    void OpenLightFrame();
    void CloseLightFrame();
    void OpenDarkPanel();
    void CloseDarkPanel();

    // Rules.
    bool CanIMove(Card& card);
    // Shows this card's hint: ghosts of it and the cards lying on it, then their flight.
    void CheckHintGroup();

    // Touch: press, drag, release and tap of the selected card, the snap-back, the refusal
    // shake, the hand-over to the power-ups and the drop query.
    void Hold(Vec3 inputPosition);
    void Move(Vec3 inputPosition);
    void Drop();
    void Tapped();
    void TapDropped();
    void Feedback();
    void SwapClick();
    void PreviewClick();
    // Fills `_overlapColliders` with what the card overlaps; returns how many were found.
    int GetOverlapColliders();

    // Shrinks the corner index (rank and small suit) toward the card's top corner so it reads
    // whole when only `visibleStrip` units of the top of a card `cardHeight` tall show; full size
    // when it fits.
    void FitCornerIndex(float visibleStrip, float cardHeight);

    // The anchor child that the next card of a column hangs from.
    Transform* Anchor() const;

    void Describe(Dump& out) const override;
    // The card's face or back on screen, whichever shows.
    std::optional<Rect> ScreenRect() const override;

private:
    void RotateBackFaceOpen();
    void RotateFrontFaceOpen();
    void RotateFrontFaceClose();
    void RotateBackFaceClose();
    void LookUpCollider();
    // Stops the half turns of a turn still running.
    void StopTurning();
    // The corner index's own placement, taken the first time it is fitted.
    struct Placement {
        Vec3 position;
        Vec3 scale;
    };
    std::optional<Placement> rankHome_, smallIconHome_;
    float cornerScale_ = 1;
};

// The card as the rules see it, as it shows now: suit, value, face and id.
rules::CardValue ValueOf(const Card& card);
rules::Pile PileOf(const std::vector<Card*>& cards);

}  // namespace spider
