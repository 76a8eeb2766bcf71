#pragma once
// Layout widgets: a mask that clips its children to its rect, horizontal and vertical
// layout groups, a content size fitter, and a scroll view that drags its content inside
// a masked viewport.
#include <string>

#include "platform/ui.h"

namespace spider {

// Children draw and take touches only inside this rect.
class RectMask2D : public Component {};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children one after another, from the top (vertical) or the left
// (horizontal), each at its own size along the axis.
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    RectOffset padding;
    float spacing = 0;
    // Children take the whole cross size of the group, less its padding.
    bool childForceExpand = true;

    void SetLayout();
    // Padding plus the children and the gaps between them.
    Vec2 PreferredSize() const;

protected:
    explicit LayoutGroup(Axis axis) : axis_(axis) {}
    void LateUpdate() override { SetLayout(); }

private:
    Axis axis_;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

// Sizes its rect to what it holds: a layout group's preferred size, or a label's text.
class ContentSizeFitter : public Component {
public:
    bool horizontalFit = false;
    bool verticalFit = true;

    void Fit();

protected:
    void LateUpdate() override;
};

// Drags `content` inside `viewport` (which should carry a RectMask2D). The content hangs
// from the viewport's top (or left) edge; it never scrolls past its ends.
class ScrollRect : public Component, public IDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool vertical = true;
    bool horizontal = false;

    // Makes this object the viewport (masked) and a child the content, hung from the top
    // edge at the viewport's width, holding a vertical list that grows with its rows.
    VerticalLayoutGroup* MakeVerticalList(const std::string& contentName = "Content");

    // 1 at the top (left: 0), 0 at the bottom (right: 1), as far as the content reaches.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // How far the content can move along the scrolling axis, in local units.
    Vec2 ScrollRange() const;

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Describe(Dump& out) const override;

protected:
    void LateUpdate() override { Clamp(); }

private:
    void Clamp();
};

}  // namespace spider
