/*
 * Holds a ghost card's suit, colour and rank and passes them on to its text, sprites and sorting
 * group. A ghost is initialised once, then given new values whenever it stands for another card.
 * Unset renderers are skipped, so a partly wired ghost shows what it has.
 */
#include "game/HintCard.h"

#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/CardFace.h"
#include "game/ReferencesGame.h"
#include "game/ThemeController.h"
#include "platform/dump.h"

namespace spider {

void HintCard::InitializeCard(CardType cardType, CardColor cardColor, int32_t cardValue) {
    Type = cardType;
    Color = cardColor;
    Value = cardValue;
    ChangeCardText();
    // SetSortingOrder writes through this group, so a call made before the lookup changes only the
    // stored number.
    CardSortGroup = gameObject().GetComponent<SortingGroup>();
}

void HintCard::ChangeGhostCardValues(CardType cardType, CardColor cardColor, int32_t cardValue) {
    Type = cardType;
    Color = cardColor;
    Value = cardValue;
    ChangeCardText();
    // The new values are stored before the theme controller is called, because ChangeCardTheme
    // dresses the face from these fields.
    if (auto* refs = ReferencesGame::Inst(); refs && refs->ThemeCont) refs->ThemeCont->ChangeHintCardsDesign(*this);
}

void HintCard::ChangeCardText() {
    if (auto* name = _cardName.get()) name->text = Card::RankText(Value);
}

void HintCard::ChangeCardTheme(const CardDesign& deckTheme) {
    DressCardFace({IconRenderer.get(), _cardName.get(), BgFrontRenderer.get(), SmallIconRenderer.get()}, deckTheme, Type,
                  Color, Value);
}

void HintCard::FadeAnimate() {
    if (auto* anim = _hintAnimation.get()) anim->Play(kFadeClip);
}

void HintCard::StopAnimations() {
    if (auto* anim = _hintAnimation.get()) anim->Stop();
}

void HintCard::NormalizeCard() {
    for (SpriteRenderer* r : {BgFrontRenderer.get(), IconRenderer.get(), SmallIconRenderer.get(), _cardLight.get()})
        if (r) r->color = normalColor;
    // Only the alpha is put back: the rank text keeps its own red, green and blue, while the
    // sprites take the whole of normalColor.
    if (auto* name = _cardName.get()) name->color.a = normalColor.a;
}

void HintCard::SetSortingOrder(int32_t order) {
    SortingOrder = order;
    if (auto* group = CardSortGroup.get()) group->sortingOrder = order;
}

void HintCard::SetAlpha(float alpha) {
    for (SpriteRenderer* r : {BgFrontRenderer.get(), IconRenderer.get(), SmallIconRenderer.get(), _cardLight.get()})
        if (r) r->color.a = alpha;
    if (auto* name = _cardName.get()) name->color.a = alpha;
}

void HintCard::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("value", Value);
    out.Set("rank", Card::RankText(Value));
    out.Set("suit", CardTypeName(Type));
    out.Set("sortingOrder", SortingOrder);
    out.Set("design", designId);
}

std::optional<Rect> HintCard::ScreenRect() const {
    // A ghost that is switched off has no place on the screen and reports none.
    if (auto* bg = BgFrontRenderer.get(); bg && bg->gameObject().activeInHierarchy()) return bg->ScreenRect();
    return std::nullopt;
}

}  // namespace spider
