// The left-hand mirror: the stock, the completed pile and the columns change sides.
#include "game/MainGameController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include "foundation/UltimateScript.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/ReferencesGame.h"
#include "game/UIElementController.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }

}  // namespace

// Flips the world x about zero, so two calls cancel out; a null object is skipped, which lets
// callers pass optional parts unchecked.
void MainGameController::MirrorX(GameObject* obj) {
    if (!obj) return;
    Vec3 p = obj->transform().position();
    obj->transform().SetPosition({-p.x, p.y, p.z});
}

// Compares the saved hand setting with the side the container stands on and moves the layout only
// when they disagree, so repeated calls do not flip it back.
void MainGameController::TryChangeHand() {
    GameObject* container = _columnContainer.get();
    if (!container || Columns.empty()) return;
    const bool left = Record().LeftHanded;
    const float x = container->transform().position().x;
    // Left-handed play keeps the container at positive x, right-handed at negative x; at exactly 0
    // neither setting moves anything.
    if (left ? !(x < 0) : !(x > 0)) return;  // already in the chosen layout
    // The pile's holder when it has one, else the pile itself; the set counter and frame go
    // with it when they stand on their own.
    GameObject* pileHolder = nullptr;
    if (GameObject* pile = CompletedPile.get()) {
        Transform* parent = pile->transform().parent();
        pileHolder = parent ? &parent->gameObject() : pile;
    }
    std::vector<GameObject*> mirrored{corner ? &corner->gameObject() : nullptr, pileHolder, container};
    // The search for duplicates matters: an object listed twice would be flipped twice and end
    // where it began.
    for (GameObject* extra : {_completedSetFrame.get(), _completedSetCounter ? &_completedSetCounter->gameObject() : nullptr})
        if (extra && !extra->transform().parent() && std::find(mirrored.begin(), mirrored.end(), extra) == mirrored.end())
            mirrored.push_back(extra);
    for (GameObject* g : mirrored) MirrorX(g);
    const float dist = static_cast<float>(_distanceToContainer);
    // The columns are shifted, not negated, so their order from left to right stays the same. With
    // a distance of 1, local x of 1, 2, 3 becomes -3, -2, -1 here, and the other branch turns that
    // back into 1, 2, 3.
    if (left) {
        const float lastX = Columns.back()->transform().localPosition().x;
        for (Column* c : Columns) {
            Vec3 p = c->transform().localPosition();
            c->transform().SetLocalPosition({(p.x - lastX) - dist, p.y, p.z});
        }
    } else {
        const float firstX = Columns.front()->transform().localPosition().x;
        for (auto it = Columns.rbegin(); it != Columns.rend(); ++it) {
            Vec3 p = (*it)->transform().localPosition();
            (*it)->transform().SetLocalPosition({(p.x - firstX) + dist, p.y, p.z});
        }
    }
    if (auto* refs = ReferencesGame::Inst(); refs && refs->uiElementController)
        refs->uiElementController->ChangeLayoutPowerUps(left);
    // Reached only after a real change of side, since the early returns above skip it.
    if (auto* fc = FirebaseController::Instance())
        fc->SendCustomEvent("left_layout", left ? "active" : "deactive", AnalyticsNoValue::String, AnalyticsNoValue::Double,
                            AnalyticsNoValue::Int);
}

}  // namespace spider
