/*
 * Makes the reusable pieces of the prize screens: the multiplier spinner, the gold counter and the
 * coin fly-in. The functions build their objects under a given parent, wire the finished parts
 * into a component and return it, except CoinTemplate, which returns a factory. AddCoinFlyIn finds
 * the counter's coin by the name AddGoldCounter gave it, so the two must agree on that name.
 */
#include "scenes/PrizeParts.h"

#include <cmath>

#include "meta/GoldAnimator.h"
#include "meta/GoldPanel.h"
#include "meta/MiniGame.h"
#include "scenes/UiBuild.h"
#include "scenes/art/ArtCommon.h"
#include "scenes/art/EffectArt.h"
#include "scenes/art/UiArt.h"

namespace spider {

MiniGame* AddSpinner(GameObject* parent, Vec2 pos) {
    using namespace art;
    // The dial's hub sits at `pos`: the dial hangs its half disc above it.
    GameObject* root = build::Rect("Spinner", parent, {0.5f, 0.5f}, pos, {600, 330});
    // The pivot is moved onto the hub so that placing the root at `pos` places the hub there. The
    // hub is measured from the top of the art while pivots count from the bottom, hence 1 - y /
    // height.
    root->GetComponent<RectTransform>()->pivot = {kDialHubX / 600, 1 - kDialHubY / 330};
    root->GetComponent<RectTransform>()->SetAnchoredPosition(pos);
    build::AddImage(root, SpinnerDial())->raycastTarget = false;
    struct Zone {
        const char* text;
        float degrees;
    };
    // Degrees are counted from straight up, positive to the left: 0 puts x5 at the top, and 70
    // puts x2 at about 0.94 r to the left and 0.34 r above the hub.
    for (const Zone z : {Zone{"x2", 70}, Zone{"x3", 30}, Zone{"x5", 0}, Zone{"x3", -30}, Zone{"x2", -70}}) {
        const float a = z.degrees * 3.14159265f / 180, r = kDialRadius * 0.72f;
        GameObject* label = build::Rect("Zone", root, {kDialHubX / 600, 1 - kDialHubY / 330},
                                        {-r * std::sin(a), r * std::cos(a)}, {90, 54});
        build::AddLabel(label, z.text, 40, Hex(0xFFFFFF), true);
    }
    GameObject* arrow = build::Rect("Arrow", root, {kDialHubX / 600, 1 - kDialHubY / 330}, {0, 0}, {48, 250});
    // The arrow turns about a point 24 units above its lower end, which is laid on the hub; a
    // centred pivot would swing it around its middle.
    arrow->GetComponent<RectTransform>()->pivot = {0.5f, 24.0f / 250};
    arrow->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    build::AddImage(arrow, SpinnerArrow())->raycastTarget = false;
    // The multiplier stands centred on its plate just under the hub (kMultiplierDrop below it).
    GameObject* shown = build::Rect("Multiplier", root, {kDialHubX / 600, 1 - kDialHubY / 330}, {0, -kMultiplierDrop}, {200, 86});
    shown->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    shown->GetComponent<RectTransform>()->SetAnchoredPosition({0, -kMultiplierDrop});
    auto* spinner = root->AddComponent<MiniGame>();
    spinner->_arrow = arrow;
    // The starting text matches the zone at 0 degrees, straight above the hub.
    spinner->_multiplierTMP = build::AddLabel(shown, "x5", 64, Hex(0xFFE07A), true);
    return spinner;
}

GoldPanel* AddGoldCounter(GameObject* parent, Vec2 anchor, Vec2 pos) {
    GameObject* root = build::Rect("GoldPanel", parent, anchor, pos, {300, 84});
    art::PanelStyle style;
    // The radius is half the height, so both ends are half circles, and a width of 96 leaves 12
    // flat units between them.
    style.width = 96, style.height = 84, style.radius = 42;
    style.top = art::Hex(0x2B2140, 0.92f), style.bottom = art::Hex(0x17112A, 0.92f);
    style.border = art::Hex(0xE8B64A), style.borderWidth = 3;
    build::AddImage(root, art::RoundedPanel("GoldPanelBack", style))->raycastTarget = false;
    GameObject* coin = build::Rect("GoldIcon", root, {0, 0.5f}, {8, 0}, {76, 76});
    coin->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    coin->GetComponent<RectTransform>()->SetAnchoredPosition({8, 0});
    build::AddImage(coin, art::GoldCoin())->raycastTarget = false;
    // The box runs from 90 to 290 of the 300 wide counter, just clear of the coin, which ends at
    // 84.
    GameObject* amount = build::Rect("GoldText", root, {0.5f, 0.5f}, {40, 0}, {200, 70});
    auto* panel = root->AddComponent<GoldPanel>();
    panel->GoldText = build::AddLabel(amount, "", 44, art::Hex(0xFFF3C4), true, TextAnchor::MiddleLeft);
    return panel;
}

// Returns a maker instead of a coin: a call creates a new coin under the parent it is given, and
// placing it is up to the caller.
std::function<GameObject*(Transform&)> CoinTemplate() {
    return [](Transform& parent) {
        GameObject* coin = GameObject::Create("Coin", &parent);
        coin->AddComponent<RectTransform>()->sizeDelta = {72, 72};
        build::AddImage(coin, art::GoldCoin())->raycastTarget = false;
        return coin;
    };
}

GoldAnimator* AddCoinFlyIn(GameObject* canvas, GameObject* from, GoldPanel* counter) {
    auto* animator = canvas->AddComponent<GoldAnimator>();
    animator->_gold = CoinTemplate();
    animator->_initialGoldPosition = from;
    // Without a counter the landing place is left unset. If the counter has no GoldIcon child, the
    // counter itself is the target.
    if (counter) {
        // The coins land on the counter's coin.
        Transform* icon = counter->gameObject().transform().Find("GoldIcon");
        animator->_lastGoldPosition = icon ? &icon->gameObject() : &counter->gameObject();
    }
    animator->_parentCanvas = canvas;
    return animator;
}

}  // namespace spider
