#pragma once
// The stock: the pile of undealt cards, drawn as one stock image per deal left.
#include <vector>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/sprite_renderer.h"

namespace spider {

class CornerCard : public Component {
public:
    int32_t SortingOrder = 0;
    std::string SortingLayer;
    Ref<SpriteRenderer> BgBackRenderer;
    Ref<GameObject> _cardLight;
    Ref<SortingGroup> CardSortGroup;
    Ref<Animation> _animation;

    void InitializeCard();
    void ChangeCardBackground(SpriteRef newBackground);
    void OpenLightFrame();
    void CloseLightFrame();
    void SetSortingLayer(const std::string& layer);
    void SetSortingOrder(int32_t order);
};

class Corner : public Component {
public:
    Vec3 _positionOffset{0, -0.1f, -0.01f};
    int32_t CardCount = 5;
    std::vector<CornerCard*> CornerCards;
    float _distributionDelay = 0.01f;
    float _disableWaiter = 0.3f;
    float _distributionDelayUndo = 0.2f;
    float _generalWaiter = 0.01f;
    int32_t distributionCounter = 0;
    int32_t _startcardCount = 5;
    int32_t _columnCount = 10;

    void Describe(Dump& out) const override;

protected:
    void Awake() override;
};

}  // namespace spider
