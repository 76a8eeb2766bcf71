/*
 * Fits panels to the device's safe area by turning screen pixels into anchors relative to the
 * parent. SafeArea refits when the screen generation changes, while SafeAreaPowerUps replaces that
 * test with its own watch on the landscape side. ScreenFill does the opposite and stretches its
 * rectangle back over the whole screen from inside a smaller parent.
 */
#include "meta/SafeArea.h"

#include "platform/dump.h"

namespace spider {

// The parent's size must not be zero. For a parent of 1000 by 2000 at the origin and a safe area
// of 1000 by 1800 starting at y 100, the anchors are (0, 0.05) and (1, 0.95).
std::pair<Vec2, Vec2> SafeArea::AnchorsFor(SafeRect safe, SafeRect parent) {
    return {{(safe.x - parent.x) / parent.width, (safe.y - parent.y) / parent.height},
            {(safe.x + safe.width - parent.x) / parent.width, (safe.y + safe.height - parent.y) / parent.height}};
}

namespace {
// Where the parent lays this panel out, in screen pixels from the bottom left: the whole
// screen for a parent that fills it, less where the parent already keeps to the safe area.
SafeRect ParentOnScreen(const Transform& t) {
    const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
    const Transform* p = t.parent();
    if (!p) return {0, 0, w, h};
    if (const Canvas* canvas = p->gameObject().GetComponent<Canvas>()) {
        const Rect r = canvas->ContentRect();
        const float sf = canvas->scaleFactor();
        // The content rectangle is measured from the screen's centre in canvas units. On a screen
        // 2000 wide with scale factor 2, x -500 and width 1000 become 1000 - 1000 = 0 and 2000
        // pixels.
        return {w / 2 + r.x * sf, h / 2 + r.y * sf, r.width * sf, r.height * sf};
    }
    if (const auto* rt = p->gameObject().GetComponent<RectTransform>()) {
        // Corner 0 is the bottom left and corner 2 the top right; their difference is the size.
        const auto c = rt->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    return {0, 0, w, h};
}
}  // namespace

void SafeArea::SetSafeArea() {
    rectTransform = gameObject().GetComponent<RectTransform>();
    safeArea = Device::GetSafeArea();
    fittedGeneration_ = Device::ScreenGeneration();
    const SafeRect parent = ParentOnScreen(transform());
    // A parent not laid out yet would mean dividing by zero, so the panel keeps its present
    // anchors.
    if (parent.width <= 0 || parent.height <= 0) return;
    std::tie(minAnchor, maxAnchor) = AnchorsFor(safeArea, parent);
    if (!rectTransform) return;
    rectTransform->anchorMin = minAnchor;
    rectTransform->anchorMax = maxAnchor;
    // With no extra size and no offset the rectangle is exactly what the anchors span.
    rectTransform->sizeDelta = {0, 0};
    rectTransform->SetAnchoredPosition({0, 0});
}

void SafeArea::Awake() { SetSafeArea(); }

void SafeArea::Update() {
    if (Device::ScreenGeneration() != fittedGeneration_) SetSafeArea();
}

void SafeArea::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("minAnchor", std::vector<double>{minAnchor.x, minAnchor.y});
    out.Set("maxAnchor", std::vector<double>{maxAnchor.x, maxAnchor.y});
}

void SafeAreaPowerUps::Awake() {
    isLeftThis = Device::Orientation() == ScreenOrientation::LandscapeLeft;
    // The base Awake is not called, so even the first fit waits for Refit's three frame ends.
    StartCoroutine(Refit());
}

void SafeAreaPowerUps::Update() {
    const ScreenOrientation now = Device::Orientation();
    // Only a change to the opposite landscape side counts. Turning from left to portrait matches
    // neither branch, and going on to right then starts a single refit.
    if (isLeftThis && now == ScreenOrientation::LandscapeRight) {
        StartCoroutine(Refit());
        isLeftThis = false;
    } else if (!isLeftThis && now == ScreenOrientation::LandscapeLeft) {
        StartCoroutine(Refit());
        isLeftThis = true;
    }
}

Routine SafeAreaPowerUps::Refit() {
    // The turned screen reports its new safe area only after the frame in which it turned.
    co_await EndOfFrame();
    co_await EndOfFrame();
    co_await EndOfFrame();
    SetSafeArea();
    ++refits_;
}

void SafeAreaPowerUps::Describe(Dump& out) const {
    SafeArea::Describe(out);
    out.Set("isLeftThis", isLeftThis);
    out.Set("refits", refits_);
}

// Repeated in LateUpdate so that a parent refitted during the frame is followed.
void ScreenFill::Fill() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    auto* parentObj = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    auto* parent = parentObj ? parentObj->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = parentObj ? parentObj->GetComponentInParent<Canvas>() : nullptr;
    if (!rt || !parent || !canvas) return;
    // The parent's corners and the screen's, both in the canvas's units.
    const float sf = canvas->scaleFactor();
    const auto corners = parent->GetWorldCorners();
    const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
    const Vec2 parentSize{(corners[2].x - corners[0].x) / sf, (corners[2].y - corners[0].y) / sf};
    const Vec2 parentCentre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    // The anchors already give the parent's size, so only the difference is added. On a screen
    // 2000 wide with scale 2, a parent from x 100 to 2000 is 950 units wide: 50 are added, and the
    // centre moves by (1000 - 1050) / 2 = -25.
    rt->sizeDelta = {w / sf - parentSize.x, h / sf - parentSize.y};
    rt->SetAnchoredPosition({(w / 2 - parentCentre.x) / sf, (h / 2 - parentCentre.y) / sf});
}

}  // namespace spider
