/*
 * Lays out rectangles under a canvas, emits the quads for images and routes the first touch to the
 * handlers under it. A RectTransform derives its size from its parent's rectangle on each call, up
 * to the canvas, which takes its own from the screen and safe area. World coordinates are engine
 * pixels with y up, while quads and screen rectangles are flipped to count down from the top.
 * Graphics and buttons combine the canvas groups found on their ancestors, and graphics also the
 * masks. EventSystem::Process picks its handlers when a touch begins and keeps them in the shared
 * pointer state until it ends.
 */
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/device.h"
#include "platform/dump.h"
#include "platform/engine.h"
#include "platform/engine_state.h"
#include "platform/input.h"
#include "platform/ui_layout.h"

namespace spider {
namespace {
float ScreenH() { return static_cast<float>(Device::ScreenHeight()); }

// Climbs from `g` itself to the root and returns the first active component that implements T, so
// a press on a label inside a button reaches the button. Inactive components are passed over and
// the climb goes on; a null `g` gives null.
template <typename T>
T* FirstUp(GameObject* g) {
    for (; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        for (auto& c : g->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled()) return t;
    return nullptr;
}
}  // namespace

// ---- RectTransform ----

Rect RectTransform::ParentRect() const {
    // The parent's components are remembered but their rectangles are not, so a resized parent is
    // seen on the next call. An object without a parent gets an empty rectangle.
    const ParentLayout& parent = parent_.Get([this] {
        Transform* p = transform().parent();
        if (!p) return ParentLayout{};
        return ParentLayout{p->gameObject().GetComponent<Canvas>(), p->gameObject().GetComponent<RectTransform>()};
    });
    // A canvas's size follows the screen from the start, before it has fitted itself.
    if (Canvas* canvas = parent.canvas) return canvas->ContentRect();
    if (parent.rect) return parent.rect->rect();
    return {};
}

// The rectangle is relative to the object's own pivot. In a parent 400 wide, anchors 0 and 1 with
// sizeDelta.x -20 give a width of 380, and a pivot of 0.5 puts the left edge at -190.
Rect RectTransform::rect() const {
    Rect pr = ParentRect();
    float minX = pr.x + pr.width * anchorMin.x, maxX = pr.x + pr.width * anchorMax.x;
    float minY = pr.y + pr.height * anchorMin.y, maxY = pr.y + pr.height * anchorMax.y;
    float w = maxX - minX + sizeDelta.x, h = maxY - minY + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

// The point in the parent from which the anchored position is measured, at the pivot's fraction
// between the anchors. For a parent from -200 to 200, anchors 0 and 1 and pivot 0.25, x is -100.
Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    float minX = pr.x + pr.width * anchorMin.x, maxX = pr.x + pr.width * anchorMax.x;
    float minY = pr.y + pr.height * anchorMin.y, maxY = pr.y + pr.height * anchorMax.y;
    return {Lerp(minX, maxX, pivot.x), Lerp(minY, maxY, pivot.y)};
}

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition().xy() - AnchorReference(); }

// What is stored is the local position. Changing anchors, pivot or the parent's size afterwards
// leaves the object where it is and alters its anchored position, so set those first. Depth is
// kept.
void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec2 ref = AnchorReference();
    Vec3 lp = transform().localPosition();
    transform().SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

// Inverts the sum in rect(): with a parent 400 wide and anchors 0.25 and 0.75 the span is 200, so
// a width of 250 needs a sizeDelta of 50.
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float sz) {
    Rect pr = ParentRect();
    if (horizontal)
        sizeDelta.x = sz - pr.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = sz - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    // Comes last because the position is computed from the anchors set above.
    SetAnchoredPosition({0, 0});
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    Affine2D m = transform().WorldMatrix();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

// Testing in local space makes a rotated rectangle match its true shape, not the box around it.
// The point is in engine pixels with y up.
bool RectTransform::ContainsScreenPoint(Vec2 enginePx) const {
    Vec2 local = transform().WorldMatrix().Inverse().Apply(enginePx);
    return rect().Contains(local);
}

std::optional<Rect> RectTransform::ScreenRect() const {
    auto c = GetWorldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    // The highest edge becomes the top: on a screen 1000 tall, corners between y 700 and 900 give
    // a y of 100 and a height of 200.
    return Rect{minX, ScreenH() - maxY, maxX - minX, maxY - minY};
}

Canvas* RectTransform::canvas() const {
    return canvas_.Get([this] { return gameObject().GetComponentInParent<Canvas>(); });
}

// Anchored positions must be read while the old screen is still in force, then written back once
// the canvases fit the new one. An element 20 inside the right edge of a parent 400 wide has local
// x 180; when the parent grows to 600 it belongs at 280, and its stored local position would not
// move by itself.
void ChangeScreen(int width, int height, SafeRect safeArea, ScreenOrientation orientation) {
    // Parents come before their children in hierarchy order, so each child is placed in a
    // parent that already stands where it will.
    std::vector<std::pair<RectTransform*, Vec2>> placed;
    Engine::Get().ForEachObject([&](GameObject& g, int) {
        // Canvases are left out because Fit sets their position from the screen.
        if (g.GetComponent<Canvas>()) return;
        if (auto* rt = g.GetComponent<RectTransform>()) placed.emplace_back(rt, rt->anchoredPosition());
    });
    Device::SetScreen(width, height, safeArea, orientation);
    Engine::Get().ForEachObject([](GameObject& g, int) {
        if (auto* c = g.GetComponent<Canvas>()) c->Fit();
    });
    for (auto& [rt, pos] : placed) rt->SetAnchoredPosition(pos);
}

// Nearest first, beginning with the object itself. Disabled groups are included, and callers test
// enabled() as they read the list, so toggling a group does not require a new one.
std::vector<CanvasGroup*> CanvasGroupsAbove(const GameObject& g) {
    std::vector<CanvasGroup*> groups;
    for (const GameObject* o = &g; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (auto* grp = o->GetComponent<CanvasGroup>()) groups.push_back(grp);
    return groups;
}

// ---- Canvas ----

float Canvas::scaleFactor() const {
    // The reference screen fits inside the safe area whatever its shape: a wide phone or a 4:3
    // tablet only gives a layout more room, never less, so nothing anchored to an edge meets
    // what sits in the middle.
    const SafeRect safe = Device::GetSafeArea();
    // A reference of 1000 x 2000 in a safe area of 1500 x 2400 gives min(1.5, 1.2) = 1.2, which
    // leaves 1250 x 2000 units for the layout.
    return std::min(safe.width / referenceResolution.x, safe.height / referenceResolution.y);
}

// Measured in canvas units from the screen's centre, where Fit puts the canvas's origin. With a
// screen 1000 high, a safe area from 100 with height 900 and a scale of 2, y is (100 - 500) / 2 =
// -200 and the height 450.
Rect Canvas::ContentRect() const {
    const float sf = scaleFactor();
    const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
    if (!contentInSafeArea) return {-w / 2 / sf, -h / 2 / sf, w / sf, h / sf};
    const SafeRect safe = Device::GetSafeArea();
    return {(safe.x - w / 2) / sf, (safe.y - h / 2) / sf, safe.width / sf, safe.height / sf};
}

void Canvas::Fit() {
    float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
    float sf = scaleFactor();
    transform().SetLocalPosition({w / 2, h / 2, 0});
    transform().SetLocalScale({sf, sf, 1});
    transform().SetLocalEulerAngles({});
    if (auto* rt = gameObject().GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        // With both anchors on one point their span is zero, so sizeDelta is the whole size. It
        // covers the full screen even when contentInSafeArea is set; children get the narrower
        // area from ContentRect.
        rt->sizeDelta = {w / sf, h / sf};
    }
}

void Canvas::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("sortingOrder", sortingOrder);
    out.Set("contentInSafeArea", contentInSafeArea);
    out.Set("scaleFactor", static_cast<double>(scaleFactor()));
}

// ---- Graphic ----

RectTransform* Graphic::rectTransform() const {
    return rect_.Get([this] { return gameObject().GetComponent<RectTransform>(); });
}

Canvas* Graphic::ParentCanvas() const {
    return canvas_.Get([this] { return gameObject().GetComponentInParent<Canvas>(); });
}

DrawOrder Graphic::Order() const {
    Canvas* c = ParentCanvas();
    // World renderers have 0 in the first place, so even a canvas with sorting order -5 gets 995
    // there. Graphics on the same canvas receive equal orders.
    return {1000 + (c ? c->sortingOrder : 0), 0, 0};
}

std::optional<Rect> Graphic::ScreenRect() const {
    auto* rt = rectTransform();
    return rt ? rt->ScreenRect() : std::nullopt;
}

// The state tint is multiplied in here and not stored in `color`, so a button's feedback leaves
// the chosen colour intact. Group alphas multiply too: two nested groups at 0.5 leave 0.25.
Color Graphic::EffectiveColor() const {
    Color c = color * stateTint;
    for (CanvasGroup* grp : groups_.Get([this] { return CanvasGroupsAbove(gameObject()); }))
        if (grp->enabled()) c.a *= grp->alpha;
    return c;
}

bool Graphic::Raycastable() const {
    // RaycastUI uses rectTransform() without a test of its own once this has returned true.
    if (!raycastTarget || !isActiveAndEnabled() || !rectTransform()) return false;
    for (CanvasGroup* grp : groups_.Get([this] { return CanvasGroupsAbove(gameObject()); }))
        if (grp->enabled() && !grp->blocksRaycasts) return false;
    return true;
}

// No value means unclipped, which differs from an empty rectangle, where nothing is visible. The
// search starts at the parent, so a mask does not clip a graphic on its own object.
std::optional<Rect> Graphic::ClipRect() const {
    std::optional<Rect> clip;
    const auto& masks = masks_.Get([this] {
        std::vector<std::pair<RectMask2D*, RectTransform*>> found;
        for (const Transform* t = transform().parent(); t; t = t->parent()) {
            auto* mask = t->gameObject().GetComponent<RectMask2D>();
            auto* rt = t->gameObject().GetComponent<RectTransform>();
            // Masks without a RectTransform are dropped here, which lets the loop below
            // dereference ScreenRect() directly.
            if (mask && rt) found.emplace_back(mask, rt);
        }
        return found;
    });
    for (const auto& [mask, rt] : masks) {
        if (!mask->enabled()) continue;
        Rect r = *rt->ScreenRect();
        // Nested masks narrow each other: the first enabled one sets the rectangle and later ones
        // intersect with it.
        clip = clip ? clip->Intersection(r) : r;
    }
    return clip;
}

Vec2 Graphic::LocalToScreen(Vec2 local) const {
    Vec2 p = transform().WorldMatrix().Apply(local);
    return {p.x, ScreenH() - p.y};
}

void Graphic::AddLocalQuad(DrawList& out, Rect r, const Texture& tex, Rect uv, Color c) const {
    // LocalToScreen for each corner, with the matrix and the screen looked up once.
    const Affine2D m = transform().WorldMatrix();
    const float screenH = ScreenH();
    auto toScreen = [&](Vec2 local) {
        const Vec2 p = m.Apply(local);
        return Vec2{p.x, screenH - p.y};
    };
    DrawQuad q;
    q.image = tex;
    q.corners = {toScreen({r.x, r.y + r.height}), toScreen({r.x + r.width, r.y + r.height}), toScreen({r.x + r.width, r.y}),
                 toScreen({r.x, r.y})};
    q.uv = {Vec2{uv.x, uv.y}, Vec2{uv.x + uv.width, uv.y}, Vec2{uv.x + uv.width, uv.y + uv.height},
            Vec2{uv.x, uv.y + uv.height}};
    q.color = c;
    out.Add(std::move(q));
}

void Graphic::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("color", std::vector<double>{color.r, color.g, color.b, color.a});
}

// ---- Image ----

namespace {
// A nine-sliced sprite drawn over `r`: the corners keep their size (shrunk together when
// the rect is smaller than two of them), the edges and the middle stretch.
void AddSliced(const Image& img, DrawList& out, const Sprite& sprite, Rect r, Rect uv, Color c) {
    const Texture& tex = sprite.texture;
    // Converts texture pixels to canvas units, with 100 pixels per unit as one to one. At 200
    // pixels per unit a 40 pixel border is 20 units wide.
    float unit = 100.0f / sprite.pixelsPerUnit;
    float pw = sprite.pixelWidth(), ph = sprite.pixelHeight();
    float l = sprite.border[0] * unit, b = sprite.border[1] * unit, rr = sprite.border[2] * unit, t = sprite.border[3] * unit;
    // Borders of 30 + 30 in a rectangle 40 wide give a factor of 2/3, so each becomes 20. Both
    // axes share the smaller factor, which keeps the corners in proportion.
    float shrink = std::min({1.0f, r.width / std::max(1e-3f, l + rr), r.height / std::max(1e-3f, b + t)});
    l *= shrink, rr *= shrink, b *= shrink, t *= shrink;
    float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // Texture coordinates run top-down; local y runs bottom-up.
    float us[4] = {uv.x, uv.x + uv.width * sprite.border[0] / pw, uv.x + uv.width * (1 - sprite.border[2] / pw), uv.x + uv.width};
    float vs[4] = {uv.y + uv.height, uv.y + uv.height * (1 - sprite.border[1] / ph), uv.y + uv.height * sprite.border[3] / ph,
                   uv.y};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            Rect cell{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            // vs falls as iy rises, so the cell's upper edge is vs[iy + 1] and the height comes
            // out positive.
            Rect cuv{us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]};
            img.AddLocalQuad(out, cell, tex, cuv, c);
        }
}
}  // namespace

void Image::Draw(DrawList& out) const {
    auto* rt = rectTransform();
    if (!rt) return;
    Color c = EffectiveColor();
    if (c.a <= 0) return;
    Rect r = rt->rect();
    Texture tex = sprite ? sprite->texture : nullptr;
    Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};

    if (preserveAspect && sprite && sprite->pixelHeight() > 0) {
        float aspect = sprite->pixelWidth() / sprite->pixelHeight();
        // The sprite is fitted inside the rectangle and centred: a 2:1 sprite in 300 x 100 becomes
        // 200 wide and starts 50 further right. The offset needs the old width, so it is computed
        // before the width is replaced.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) / 2, r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) / 2, r.height = h;
        }
    }

    // A sliced image whose sprite has no border falls through to the single stretched quad at the
    // end.
    if (type == Type::Sliced && sprite && sprite->HasBorder()) {
        AddSliced(*this, out, *sprite, r, uv, c);
        return;
    }

    if (type == Type::Filled) {
        float f = Clamp01(fillAmount);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * f;
            // An origin of 1 fills from the right; any other value fills from the left.
            Rect part{fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
            // A sliced sprite fills as a bar that keeps its rounded ends, never cut or stretched.
            if (sprite && sprite->HasBorder()) {
                AddSliced(*this, out, *sprite, part, uv, c);
                return;
            }
            // The texture is cut by the same fraction as the rectangle, so filling uncovers the
            // picture instead of squeezing it. At 0.25 from the right, a full-width uv starts at
            // 0.75.
            Rect puv{fillOrigin == 1 ? uv.x + uv.width * (1 - f) : uv.x, uv.y, uv.width * f, uv.height};
            AddLocalQuad(out, part, tex, puv, c);
            return;
        }
        if (fillMethod == FillMethod::Vertical) {
            float h = r.height * f;
            Rect part{r.x, fillOrigin == 1 ? r.y + r.height - h : r.y, r.width, h};
            if (sprite && sprite->HasBorder()) {
                AddSliced(*this, out, *sprite, part, uv, c);
                return;
            }
            // Texture v runs downward, so a fill from the bottom takes the lower part: at 0.25 a
            // full-height uv covers v from 0.75 to 1.
            Rect puv{uv.x, fillOrigin == 1 ? uv.y : uv.y + uv.height * (1 - f), uv.width, uv.height * f};
            AddLocalQuad(out, part, tex, puv, c);
            return;
        }
        // Radial: a fan of thin wedges from the bottom centre direction around the middle.
        const int segments = std::max(1, static_cast<int>(std::ceil(64 * f)));
        Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        // Angle 0 points straight down, and a clockwise quarter turn points left. The ray is
        // stretched until it meets the nearer side of the rectangle; 1e9 stands in for a side it
        // runs parallel to, so that the other side decides.
        auto edge = [&](float angle) {
            float dx = -std::sin(angle) * (fillClockwise ? 1.0f : -1.0f), dy = -std::cos(angle);
            float sx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e9f;
            float sy = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e9f;
            float s = std::min(sx, sy);
            return Vec2{centre.x + dx * s, centre.y + dy * s};
        };
        auto toUv = [&](Vec2 p) {
            return Vec2{uv.x + uv.width * (p.x - r.x) / r.width, uv.y + uv.height * (1 - (p.y - r.y) / r.height)};
        };
        const float total = f * 6.2831853f;
        for (int i = 0; i < segments; ++i) {
            // Both angles come from the index, so neighbouring wedges share exactly the same edge.
            // A fill of 0.25 makes 16 wedges, each 1/64 of a turn.
            Vec2 a = edge(total * i / segments), b = edge(total * (i + 1) / segments);
            DrawQuad q;
            q.image = tex;
            // Repeating the last corner folds the quad into a triangle.
            q.corners = {LocalToScreen(centre), LocalToScreen(a), LocalToScreen(b), LocalToScreen(b)};
            q.uv = {toUv(centre), toUv(a), toUv(b), toUv(b)};
            q.color = c;
            out.Add(std::move(q));
        }
        return;
    }
    AddLocalQuad(out, r, tex, uv, c);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    // A sprite 200 pixels wide at 200 pixels per unit gets 100 units. rect() adds sizeDelta to the
    // anchor span, so this is the actual size when the anchors coincide.
    if (auto* rt = rectTransform()) rt->sizeDelta = {sprite->pixelWidth() * 100.0f / sprite->pixelsPerUnit,
                                                      sprite->pixelHeight() * 100.0f / sprite->pixelsPerUnit};
}

void Image::Describe(Dump& out) const {
    Graphic::Describe(out);
    out.Set("sprite", sprite ? sprite->name : std::string());
    out.Set("fillAmount", static_cast<double>(fillAmount));
}

// ---- Button ----

Graphic* Button::Target() const {
    // An assigned target wins; otherwise the button tints the graphic on its own object.
    if (Graphic* g = targetGraphic.get()) return g;
    return ownGraphic_.Get([this] { return gameObject().GetComponent<Graphic>(); });
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (CanvasGroup* grp : groups_.Get([this] { return CanvasGroupsAbove(gameObject()); }))
        if (grp->enabled() && !grp->interactable) return false;
    return true;
}

void Button::ApplyTint() {
    // Disabled takes precedence over pressed, so a button turned off while held shows the disabled
    // colour.
    if (Graphic* g = Target()) g->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    ApplyTint();
}
void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}
void Button::OnPointerClick(const PointerEventData&) {
    // Checked again at the click, because the button or a group above it may have been turned off
    // since the press.
    if (IsInteractable()) onClick.Invoke();
}
// A change to `interactable` or to a canvas group sends the button no event, so the tint is worked
// out anew each frame.
void Button::LateUpdate() { ApplyTint(); }
void Button::OnDisable() {
    // A button disabled while held would otherwise still count as pressed when it comes back.
    pressed_ = false;
    ApplyTint();
}

void Button::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("interactable", IsInteractable());
}

// ---- EventSystem ----

namespace {
detail::PointerState& ES() { return detail::State().pointer; }
}  // namespace

Graphic* EventSystem::RaycastUI(Vec2 enginePx) {
    const auto& drawables = CollectDrawables();
    // Goes through the drawing order backwards, so the graphic drawn last, on top, is hit first.
    for (auto it = drawables.rbegin(); it != drawables.rend(); ++it) {
        auto* g = dynamic_cast<const Graphic*>(*it);
        if (!g || !g->Raycastable() || !g->rectTransform()->ContainsScreenPoint(enginePx)) continue;
        // Masked away: a row scrolled out of its viewport takes no touch.
        if (auto clip = g->ClipRect(); clip && !clip->Contains({enginePx.x, ScreenH() - enginePx.y})) continue;
        return const_cast<Graphic*>(g);
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    // A touch takes precedence over the mouse position.
    Vec2 p = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    return RaycastUI(p) != nullptr;
}

void EventSystem::Process() {
    if (Input::touchCount() == 0) return;
    auto& s = ES();
    Touch t = Input::GetTouch(0);
    PointerEventData e{t.position, s.pressPos, t.position - s.lastPos};
    if (t.phase == TouchPhase::Began) {
        // Clears anything left from an earlier press. The event was built from that old state, so
        // its press position and delta are set again below.
        s = detail::PointerState{};
        s.pressPos = s.lastPos = t.position;
        e.pressPosition = t.position;
        e.delta = {};
        if (Graphic* hit = RaycastUI(t.position)) {
            GameObject* obj = &hit->gameObject();
            if (auto* h = FirstUp<IPointerDownHandler>(obj)) {
                s.down = dynamic_cast<Component*>(h);
                h->OnPointerDown(e);
            }
            // The three handlers are looked up separately and may sit on different ancestors: with
            // a button inside a draggable list, the button takes the press and the click while the
            // list takes the drag.
            if (auto* h = FirstUp<IPointerClickHandler>(obj)) s.click = dynamic_cast<Component*>(h);
            if (auto* h = FirstUp<IDragHandler>(obj)) s.drag = dynamic_cast<Component*>(h);
        }
        return;
    }
    if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
        if (auto* c = s.drag.get()) {
            auto* h = dynamic_cast<IDragHandler*>(c);
            // Distance is measured from the press and not from the last frame, so a slow movement
            // also becomes a drag. Once begun, it stays a drag even if the finger returns.
            if (!s.dragging && Vec2::Distance(t.position, s.pressPos) > kDragThreshold) {
                s.dragging = true;
                h->OnBeginDrag(e);
            }
            if (s.dragging && t.phase == TouchPhase::Moved) h->OnDrag(e);
        }
        // Updated even when nothing takes the drag, so the next delta covers a single step.
        s.lastPos = t.position;
        return;
    }
    // Ended or cancelled.
    if (auto* c = s.down.get()) dynamic_cast<IPointerUpHandler*>(c) ? dynamic_cast<IPointerUpHandler*>(c)->OnPointerUp(e) : void();
    // A drag ends with OnEndDrag and gives no click, so scrolling a list by one of its buttons
    // does not press it.
    if (s.dragging) {
        if (auto* c = s.drag.get()) dynamic_cast<IDragHandler*>(c)->OnEndDrag(e);
    } else if (auto* c = s.click.get(); c && t.phase == TouchPhase::Ended) {
        Graphic* hit = RaycastUI(t.position);
        // The click counts if the release is over the same handler that was under the press;
        // sliding off it or a cancelled touch gives none.
        auto* under = hit ? FirstUp<IPointerClickHandler>(&hit->gameObject()) : nullptr;
        if (under && dynamic_cast<Component*>(under) == c) under->OnPointerClick(e);
    }
    // The handlers above still read this state, so it is cleared last.
    s = detail::PointerState{};
}

}  // namespace spider
