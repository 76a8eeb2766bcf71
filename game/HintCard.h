#pragma once
// A ghost card of the hint display: a copy of a card's face that rises over the darkened
// table and flies onto the hint's target.
#include <cstdint>

#include "foundation/CardType.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/sprite_renderer.h"

namespace spider {

struct CardDesign;

class HintCard : public Component {
public:
    static constexpr const char* kFadeClip = "HCF";

    int32_t Value = 0;
    CardType Type = CardType::Spades;
    CardColor Color = CardColor::Black;
    int32_t SortingOrder = 0;
    Ref<SpriteRenderer> BgFrontRenderer;
    Ref<SpriteRenderer> IconRenderer;
    Ref<SpriteRenderer> SmallIconRenderer;
    Ref<SpriteRenderer> _cardLight;
    Ref<SortingGroup> CardSortGroup;
    Ref<WorldText> _cardName;
    Ref<Animation> _hintAnimation;
    spider::Color normalColor{1, 1, 1, 1};
    // The catalogue id of the design it wears, for the dump.
    int32_t designId = 0;

    void InitializeCard(CardType cardType, CardColor cardColor, int32_t cardValue);
    // New values, then the saved card design.
    void ChangeGhostCardValues(CardType cardType, CardColor cardColor, int32_t cardValue);
    void ChangeCardText();
    void ChangeCardTheme(const CardDesign& deckTheme);
    void FadeAnimate();
    void StopAnimations();
    void NormalizeCard();
    void SetSortingOrder(int32_t order);
    // The fade clip's hold on the ghost: every renderer and the rank at this alpha.
    void SetAlpha(float alpha);

    void Describe(Dump& out) const override;
    std::optional<Rect> ScreenRect() const override;
};

}  // namespace spider
