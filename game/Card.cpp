#include "game/Card.h"

#include <algorithm>
#include <string>

#include "foundation/Constants.h"
#include "game/CardFace.h"
#include "game/Column.h"
#include "game/HintController.h"
#include "game/ReferencesGame.h"
#include "game/ThemePack.h"
#include "game/rules/Rules.h"
#include "platform/dump.h"
#include "platform/tween.h"

namespace spider {
namespace {

// The longest chain of cards lying on each other that a table can hold.
constexpr int kMaxChain = Constants::TWO_DECK_COUNT;

void Show(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace

// ---- Set-up ----

void Card::InitializeCard(CardType cardType, CardColor cardColor, int32_t cardId, int32_t cardValue) {
    Type = cardType;
    Color = cardColor;
    Id = cardId;
    Value = cardValue;
    ChangeCardText();
    CurrentColumnID = -1;
    CardSortGroup = gameObject().GetComponent<SortingGroup>();
    _cardCollider = gameObject().GetComponent<BoxCollider2D>();
    // The drop query sees only table objects, triggers included.
    _contactFilter = ContactFilter2D{};
    _contactFilter.SetLayerMask({"Playing Card"});
    _contactFilter.useTriggers = true;
}

std::string Card::RankText(int32_t value) {
    switch (value) {
        case 1: return "A";
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        default: return std::to_string(value);
    }
}

void Card::ChangeCardText() {
    if (_cardName) _cardName->text = RankText(Value);
}

// ---- Appearance ----

void Card::ChangeCardTheme(const CardDesign& deckTheme) {
    DressCardFace({IconRenderer.get(), _cardName.get(), BgFrontRenderer.get(), SmallIconRenderer.get()}, deckTheme, Type,
                  Color, Value);
}

void Card::ChangeCardBackground(SpriteRef newBackground) {
    if (auto* back = BgBackRenderer.get()) back->sprite = std::move(newBackground);
}

// ---- Face state ----
//
// A turn is two halves of `_cardRotateTime`: the shown face turns edge-on, then the other
// face is shown and turns flat. A new turn stops the half turns of an earlier one, so a
// late half can never flip the card back.

void Card::LookUpCollider() {
    if (!_cardCollider) _cardCollider = gameObject().GetComponent<BoxCollider2D>();
}

void Card::StopTurning() {
    if (FrontFace) Tweens::Kill(FrontFace->transform());
    if (BackFace) Tweens::Kill(BackFace->transform());
}

bool Card::FrontShown() const { return FrontFace && FrontFace->activeSelf(); }

void Card::OpenTheCard() {
    IsOpened = true;
    LookUpCollider();
    StopTurning();
    RotateBackFaceOpen();
}

void Card::RotateBackFaceOpen() {
    if (!BackFace) {
        RotateFrontFaceOpen();
        return;
    }
    Tweens::LocalRotate(BackFace->transform(), _closeRotate, _cardRotateTime).OnComplete([this] { RotateFrontFaceOpen(); });
}

void Card::RotateFrontFaceOpen() {
    Show(BackFace, false);
    Show(FrontFace, true);
    if (!FrontFace) {
        SetCollider(true);
        return;
    }
    // The collider waits for the face to lie flat: a turning card cannot be touched.
    Tweens::LocalRotate(FrontFace->transform(), Vec3::zero(), _cardRotateTime).OnComplete([this] { SetCollider(true); });
}

void Card::CloseTheCard() {
    LookUpCollider();
    SetCollider(false);
    IsOpened = false;
    StopTurning();
    RotateFrontFaceClose();
}

void Card::RotateFrontFaceClose() {
    if (!FrontFace) {
        RotateBackFaceClose();
        return;
    }
    Tweens::LocalRotate(FrontFace->transform(), _closeRotate, _cardRotateTime).OnComplete([this] { RotateBackFaceClose(); });
}

void Card::RotateBackFaceClose() {
    Show(FrontFace, false);
    Show(BackFace, true);
    if (BackFace) Tweens::LocalRotate(BackFace->transform(), Vec3::zero(), _cardRotateTime);
}

void Card::OpenTheCardOnAutoComplete() {
    IsOpened = true;
    StopTurning();
    if (BackFace) {
        BackFace->transform().SetLocalEulerAngles(_closeRotation);
        BackFace->SetActive(false);
    }
    if (FrontFace) {
        FrontFace->SetActive(true);
        FrontFace->transform().SetLocalEulerAngles(_openRotation);
    }
}

void Card::OpenTheCardInstant() {
    LookUpCollider();
    OpenTheCardOnAutoComplete();
    SetCollider(true);
}

void Card::CloseTheCardInstant() {
    LookUpCollider();
    SetCollider(false);
    IsOpened = false;
    StopTurning();
    // Set outright rather than turned from where the faces stand: the same rest state as
    // an animated turn face down, even for a card caught mid-turn or already face down.
    if (FrontFace) {
        FrontFace->transform().SetLocalEulerAngles(_closeRotate);
        FrontFace->SetActive(false);
    }
    if (BackFace) {
        BackFace->SetActive(true);
        BackFace->transform().SetLocalEulerAngles(Vec3::zero());
    }
}

// ---- Drawing and touchability ----

void Card::SetSortingOrder(int32_t order) {
    SortingOrder = order;
    if (auto* g = CardSortGroup.get()) g->sortingOrder = order;
}

void Card::SetSortingLayer(const std::string& layer) {
    SortingLayer = layer;
    if (auto* g = CardSortGroup.get()) g->sortingLayerName = layer;
}

void Card::SetCollider(bool newValue) {
    LookUpCollider();
    if (auto* c = _cardCollider.get()) c->SetEnabled(newValue);
}

void Card::OpenLightFrame() { Show(_cardLight, true); }
void Card::CloseLightFrame() { Show(_cardLight, false); }

void Card::OpenDarkPanel() {
    Show(_darkPanel, true);
    SetCollider(false);
}

void Card::CloseDarkPanel() {
    Show(_darkPanel, false);
    SetCollider(true);
}

// ---- Rules ----

bool Card::CanIMove(Card& card) {
    // The card and the chain of cards lying on it; a chain longer than any table holds can
    // only be a loop, and is no run.
    std::vector<rules::CardValue> chain;
    for (const Card* c = &card; c && static_cast<int>(chain.size()) <= kMaxChain; c = c->ChildCard.get())
        chain.push_back(ValueOf(*c));
    _canIMove = static_cast<int>(chain.size()) <= kMaxChain && rules::IsRun(chain);
    return _canIMove;
}

void Card::FitCornerIndex(float visibleStrip, float cardHeight) {
    // The index needs this much of the card's top to read whole; below it, it shrinks with
    // the strip, but never past the point where a rank stops being a rank.
    constexpr float kIndexStrip = 0.44f;
    constexpr float kSmallest = 0.38f;
    const float scale = std::clamp(visibleStrip / kIndexStrip, kSmallest, 1.0f);
    if (scale == cornerScale_) return;
    cornerScale_ = scale;
    const float top = cardHeight / 2;
    auto fit = [&](Transform& t, std::optional<Placement>& home, float leftEdge) {
        if (!home) home = Placement{t.localPosition(), t.localScale()};
        const Vec3 p = home->position;
        t.SetLocalPosition({leftEdge + (p.x - leftEdge) * scale, top - (top - p.y) * scale, p.z});
        t.SetLocalScale({home->scale.x * scale, home->scale.y * scale, home->scale.z});
    };
    if (WorldText* rank = _cardName.get()) {
        const float leftEdge = (rankHome_ ? rankHome_->position.x : rank->transform().localPosition().x) - rank->areaSize.x / 2;
        fit(rank->transform(), rankHome_, leftEdge);
    }
    if (SpriteRenderer* small = SmallIconRenderer.get()) {
        const float x = smallIconHome_ ? smallIconHome_->position.x : small->transform().localPosition().x;
        fit(small->transform(), smallIconHome_, x);
    }
}

Transform* Card::Anchor() const {
    Transform& t = transform();
    return t.childCount() > 0 ? t.GetChild(0) : &t;
}

std::optional<Rect> Card::ScreenRect() const {
    if (BgFrontRenderer && BgFrontRenderer->gameObject().activeInHierarchy()) return BgFrontRenderer->ScreenRect();
    if (BgBackRenderer && BgBackRenderer->gameObject().activeInHierarchy()) return BgBackRenderer->ScreenRect();
    return std::nullopt;
}

void Card::CheckHintGroup() {
    Column* column = CurrentColumn.get();
    if (!column || column->LastGroupCards().empty()) return;
    auto* refs = ReferencesGame::Inst();
    HintController* hints = refs ? refs->HintCont.get() : nullptr;
    if (!hints) return;
    const std::vector<Card*>& run = column->LastGroupCards();
    int ghost = -1;
    for (size_t k = run.size(); k-- > 0;) {
        if (ghost < 0 && run[k] && run[k]->Id == Id) ghost = 0;
        if (ghost >= 0) hints->CloneCardsToGhostCards(run[k], ghost++);
    }
    hints->MoveGhostHintCards();
}

void Card::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("id", Id);
    out.Set("value", Value);
    out.Set("rank", RankText(Value));
    out.Set("suit", CardTypeName(Type));
    out.Set("face", IsOpened ? "up" : "down");
    out.Set("column", CurrentColumnID);
    out.Set("order", OrderInColumn);
    out.Set("sortingLayer", SortingLayer);
    out.Set("sortingOrder", SortingOrder);
    if (InCollected) out.Set("collected", true);
    if (_darkPanel && _darkPanel->activeSelf()) out.Set("dark", true);
    if (_cardLight && _cardLight->activeSelf()) out.Set("light", true);
    out.Set("back", BackId);
    out.Set("design", DesignId);
    out.Set("touchable", _cardCollider && _cardCollider->enabled() && gameObject().activeInHierarchy());
}

rules::CardValue ValueOf(const Card& card) { return {card.Type, card.Value, card.IsOpened, card.Id}; }

rules::Pile PileOf(const std::vector<Card*>& cards) {
    rules::Pile pile;
    pile.reserve(cards.size());
    for (const Card* card : cards) pile.push_back(ValueOf(*card));
    return pile;
}

}  // namespace spider
