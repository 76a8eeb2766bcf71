#include "game/Corner.h"

#include "foundation/UltimateScript.h"
#include "platform/dump.h"

namespace spider {

void CornerCard::InitializeCard() { CardSortGroup = gameObject().GetComponent<SortingGroup>(); }

void CornerCard::ChangeCardBackground(SpriteRef newBackground) {
    if (BgBackRenderer) BgBackRenderer->sprite = std::move(newBackground);
}

void CornerCard::OpenLightFrame() {
    if (_animation) _animation->Stop();
    if (_cardLight) _cardLight->SetActive(true);
    if (_animation) _animation->Play("CornerCardHint");
}

void CornerCard::CloseLightFrame() {
    if (_animation) _animation->Stop();
    if (_cardLight) _cardLight->SetActive(false);
}

void CornerCard::SetSortingLayer(const std::string& layer) {
    SortingLayer = layer;
    if (CardSortGroup) CardSortGroup->sortingLayerName = layer;
}

void CornerCard::SetSortingOrder(int32_t order) {
    SortingOrder = order;
    if (CardSortGroup) CardSortGroup->sortingOrder = order;
}

void Corner::Awake() {
    bool spiderette = UltimateScript::Inst() && UltimateScript::Inst()->PlayerData().savedGameMode == 1;
    _startcardCount = spiderette ? 4 : 5;
    _columnCount = spiderette ? 7 : 10;
    CardCount = _startcardCount;
    _disableWaiter = 0.2f + 0.01f * static_cast<float>(_columnCount);
    CornerCards.assign(static_cast<size_t>(_startcardCount), nullptr);
}

void Corner::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("dealsLeft", CardCount);
    out.Set("dealsDone", distributionCounter);
}

}  // namespace spider
