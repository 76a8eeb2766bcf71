/*
 * Places rows or columns of children, sizes objects to their content, and scrolls content inside a
 * viewport. Each late update, a fitter on a group's object hands over to the group, which calls
 * the fitter back for its size and then positions the children. Scrolling is held entirely in the
 * content's anchored position: dragging, clamping and the normalized position all work from it and
 * from how far the content exceeds the viewport.
 */
#include "platform/ui_layout.h"

#include <algorithm>

#include "platform/dump.h"
#include "platform/rich_text.h"

namespace spider {
namespace {

// Inactive children and those without a rectangle leave no gap. Measuring and placing both use
// this list, so the two agree on which children count.
std::vector<RectTransform*> LaidOutChildren(const Transform& t) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject& g = t.GetChild(i)->gameObject(); g.activeSelf())
            if (auto* rt = g.GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

}  // namespace

// ---- LayoutGroup ----

void LayoutGroup::SetLayout() {
    auto* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    // The rows hang from the group's edges, so its size is settled first.
    if (auto* fitter = gameObject().GetComponent<ContentSizeFitter>()) fitter->Fit();
    const Rect own = self->rect();
    const bool vertical = axis_ == Axis::Vertical;
    float along = vertical ? padding.top : padding.left;
    for (RectTransform* child : LaidOutChildren(transform())) {
        // Anchored at the group's top-left corner. The pivot stays, since the child's own
        // children are placed from it.
        child->anchorMin = child->anchorMax = {0, 1};
        // Expanding acts across the axis only; along it children keep their own size. In a
        // vertical group 300 wide with side paddings of 10 and 20, each child becomes 270 wide.
        if (childForceExpand) {
            if (vertical)
                child->sizeDelta.x = own.width - padding.left - padding.right;
            else
                child->sizeDelta.y = own.height - padding.top - padding.bottom;
        }
        const Vec2 size = child->sizeDelta;
        // The child's top-left corner, then its pivot from there.
        Vec2 corner;
        // y points up from the top-left anchor, so rows go to negative y. With a top padding of 5,
        // spacing of 8 and a first row 40 high, the second row's corner is at -53. Unexpanded
        // children are centred between the paddings: one 100 wide in that 300-wide group starts at
        // 95.
        if (vertical) {
            corner = {childForceExpand ? padding.left
                                       : padding.left + (own.width - padding.left - padding.right - size.x) / 2,
                      -along};
            along += size.y + spacing;
        } else {
            corner = {along, childForceExpand ? -padding.top
                                              : -(padding.top + (own.height - padding.top - padding.bottom - size.y) / 2)};
            along += size.x + spacing;
        }
        // From a corner at (95, -53), a child of 100 by 40 with a centred pivot gets the position
        // (145, -73).
        child->SetAnchoredPosition({corner.x + child->pivot.x * size.x, corner.y - (1 - child->pivot.y) * size.y});
    }
}

// Reads child sizes without moving anything or calling the fitter, so Fit can call it from within
// SetLayout without recursion.
Vec2 LayoutGroup::PreferredSize() const {
    const bool vertical = axis_ == Axis::Vertical;
    float along = 0, across = 0;
    auto children = LaidOutChildren(transform());
    for (RectTransform* child : children) {
        along += vertical ? child->sizeDelta.y : child->sizeDelta.x;
        across = std::max(across, vertical ? child->sizeDelta.x : child->sizeDelta.y);
    }
    // Spacing goes between children, not after the last: three rows of 40 with spacing 8 need 136
    // before padding. The check also keeps the unsigned size() - 1 from wrapping when there are no
    // children.
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    if (vertical) return {across + padding.left + padding.right, along + padding.top + padding.bottom};
    return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::Fit() {
    auto* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    Vec2 preferred;
    // A group takes precedence over a text on the same object; with neither, the size is left
    // alone.
    if (auto* group = gameObject().GetComponent<LayoutGroup>())
        preferred = group->PreferredSize();
    else if (auto* text = gameObject().GetComponent<Text>())
        // Fitted in height only, a text wraps at the width it has.
        preferred = horizontalFit ? text->PreferredSize() : Vec2{0, text->PreferredHeight(self->rect().width)};
    else
        return;
    if (horizontalFit) self->SetSizeWithCurrentAnchors(true, preferred.x);
    if (verticalFit) self->SetSizeWithCurrentAnchors(false, preferred.y);
}

// SetLayout calls Fit itself, so fitting here as well would only repeat the work.
void ContentSizeFitter::LateUpdate() {
    // A group lays its rows out again once the size has changed.
    if (auto* group = gameObject().GetComponent<LayoutGroup>()) group->SetLayout();
    else Fit();
}

// ---- ScrollRect ----

VerticalLayoutGroup* ScrollRect::MakeVerticalList(const std::string& contentName) {
    if (!gameObject().GetComponent<RectMask2D>()) gameObject().AddComponent<RectMask2D>();
    viewport = gameObject().GetComponent<RectTransform>();
    GameObject* g = GameObject::Create(contentName, &transform());
    auto* rt = g->AddComponent<RectTransform>();
    // Stretched along the viewport's top edge with the pivot at the top, the content grows
    // downwards and its anchored y is 0 when scrolled to the top. ScrollRange, Clamp and the
    // normalized position count on that zero.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 0};
    rt->SetAnchoredPosition({0, 0});
    content = rt;
    auto* list = g->AddComponent<VerticalLayoutGroup>();
    g->AddComponent<ContentSizeFitter>();
    return list;
}

// Content 900 high in a viewport of 600 can travel 300; content that fits has a range of 0.
Vec2 ScrollRect::ScrollRange() const {
    auto* c = content.get();
    auto* v = viewport.get();
    if (!c || !v) return {};
    Vec2 cs = c->size(), vs = v->size();
    return {std::max(0.0f, cs.x - vs.x), std::max(0.0f, cs.y - vs.y)};
}

float ScrollRect::verticalNormalizedPosition() const {
    auto* c = content.get();
    float range = ScrollRange().y;
    // Content that cannot scroll reports 1, the top, which also avoids dividing by zero. With a
    // range of 300, an anchored y of 75 gives 0.75.
    if (!c || range <= 0) return 1;
    return 1 - std::clamp(c->anchoredPosition().y / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    auto* c = content.get();
    if (!c) return;
    Vec2 p = c->anchoredPosition();
    // The range uses the content's current size, so rows just added count only after a layout pass
    // has resized it.
    c->SetAnchoredPosition({p.x, (1 - std::clamp(value, 0.0f, 1.0f)) * ScrollRange().y});
}

// Nothing to record at the start, because OnDrag moves the content by each event's delta.
void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& e) {
    auto* c = content.get();
    if (!c || !c->transform().parent()) return;
    // Screen pixels into the units of the content's parent.
    Vec2 d = c->transform().parent()->WorldMatrix().Inverse().ApplyVector(e.delta);
    Vec2 p = c->anchoredPosition();
    if (vertical) p.y += d.y;
    if (horizontal) p.x += d.x;
    c->SetAnchoredPosition(p);
    Clamp();
}

void ScrollRect::Clamp() {
    auto* c = content.get();
    if (!c) return;
    Vec2 range = ScrollRange();
    Vec2 p = c->anchoredPosition();
    // Vertical content hangs from the top and moves up; horizontal content starts at the
    // left and moves left.
    Vec2 clamped{std::clamp(p.x, -range.x, 0.0f), std::clamp(p.y, 0.0f, range.y)};
    // An axis that does not scroll keeps whatever position it was given.
    if (!horizontal) clamped.x = p.x;
    if (!vertical) clamped.y = p.y;
    if (clamped.x != p.x || clamped.y != p.y) c->SetAnchoredPosition(clamped);
}

void ScrollRect::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("verticalNormalizedPosition", static_cast<double>(verticalNormalizedPosition()));
}

}  // namespace spider
