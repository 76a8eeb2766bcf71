#pragma once
// The stock: the pile of undealt cards, drawn as one stock image per deal left; it deals a
// row onto the columns, takes the last row back for undo, and lights up as the deal hint.
#include <string>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/GameType.h"
#include "game/InputGate.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite_renderer.h"

namespace spider {

class Card;

class CornerCard : public Component {
public:
    int32_t SortingOrder = 0;
    std::string SortingLayer;
    Ref<SpriteRenderer> BgBackRenderer;
    Ref<GameObject> _cardLight;
    Ref<SortingGroup> CardSortGroup;
    Ref<Animation> _animation;
    int32_t BackId = 0;  // the catalogue id of the back it wears

    void InitializeCard();
    void ChangeCardBackground(SpriteRef newBackground);
    void OpenLightFrame();
    void CloseLightFrame();
    void SetSortingLayer(const std::string& layer);
    void SetSortingOrder(int32_t order);
    void Describe(Dump& out) const override;
};

class Corner : public Component {
public:
    Vec3 _positionOffset{0, -0.1f, -0.01f};
    int32_t CardCount = 5;
    std::vector<CornerCard*> CornerCards;
    float _distributionDelay = Constants::DISTRIBUTION;
    float _disableWaiter = 0.3f;
    float _distributionDelayUndo = Constants::DISTRIBUTION_UNDO;
    float _generalWaiter = Constants::GENERAL_WAITER;
    int32_t distributionCounter = 0;
    int32_t _startcardCount = 5;
    int32_t _columnCount = 10;

    // The deal request from a tap on the stock or the auto-player. Ignored while the table
    // is busy or input is off, refused (nothing changes) on an empty stock, refused with the
    // empty-column feedback while an empty column could still be filled.
    void DistributeCards();
    // Shows the last dealt row going back to the stock, once the game has taken it back.
    // Returns false, changing nothing on screen, when the scene has no such row to show.
    bool DistributeCardsUndo();
    // The stock hint: lights the front stock image; false when no deal is left.
    bool Hinted();
    void BreakHint();
    void SetSortingLayerHint();
    void SetSortingLayerFront();

    // The deck indexes of the game's next row, first and count; count 0 when there is none.
    struct RowSpan {
        int32_t first = 0;
        int32_t count = 0;
    };
    RowSpan NextRow() const;
    // Why the scene cannot show the row going back to the stock; empty when it can.
    std::string CheckRowShown(RowSpan row) const;

    void Describe(Dump& out) const override;

protected:
    void Awake() override;

private:
    Routine WaitDistributeCards(RowSpan row, InputHold hold);
    Routine WaitDistributeCardsUndo(RowSpan row, InputHold hold);
    bool IsSpiderette() const;
    GameMode Mode() const;
    void SetAllSortingLayers(const std::string& layer);
};

}  // namespace spider
