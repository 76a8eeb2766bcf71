#pragma once
// UI widgets on screen canvases: rectangles with anchors and pivots, canvases scaled from a
// reference resolution, images, buttons, text labels, canvas groups, and the event system
// that routes touches to them.
//
// UI objects live in screen pixels: a canvas sits at the screen centre with its scale
// factor, so a UI object's Transform position is its pivot in pixels (origin bottom left).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/event.h"
#include "platform/render.h"
#include "platform/sprite.h"

namespace spider {

class Canvas;
class CanvasGroup;
class RectMask2D;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    // The rectangle in local units, relative to the pivot (y up).
    Rect rect() const;
    Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Anchors stretched over the whole parent, with no margins.
    void Stretch();
    // Corners in screen pixels, origin bottom left: BL, TL, TR, BR.
    std::array<Vec2, 4> GetWorldCorners() const;
    bool ContainsScreenPoint(Vec2 enginePx) const;
    std::optional<Rect> ScreenRect() const override;  // top-left origin, for the dump
    Canvas* canvas() const;

private:
    // Where the anchors put the pivot, relative to the parent's pivot.
    Vec2 AnchorReference() const;
    Rect ParentRect() const;

    struct ParentLayout {
        Canvas* canvas = nullptr;      // the parent's, which sizes this from the screen
        RectTransform* rect = nullptr;  // else the parent's rectangle
    };
    Remembered<ParentLayout> parent_;
    Remembered<Canvas*> canvas_;
};

// Changes the screen (a phone turned, a window resized) and keeps every UI rectangle where its
// anchors put it on the new screen: positions are kept relative to the parent's anchors, as a
// layout engine does, rather than as the pixels they were.
void ChangeScreen(int width, int height, SafeRect safeArea, ScreenOrientation orientation);

// The canvas groups on an object and its parents, nearest first.
std::vector<CanvasGroup*> CanvasGroupsAbove(const GameObject& g);

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;
    // The canvas covers the screen, but lays its children out inside the device's safe area
    // (clear of a notch and rounded corners); a child may still reach past it on purpose.
    bool contentInSafeArea = false;

    float scaleFactor() const;
    // Where the children are laid out, in the canvas's units about its centre.
    Rect ContentRect() const;
    // Keeps the canvas on the screen: centre, scale and size from the screen.
    void Fit();
    void Describe(Dump& out) const override;

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

// Alpha for a whole subtree, and whether it takes touches.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Base of everything drawn on a canvas.
class Graphic : public Drawable {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    Color stateTint = Color::white();  // set by a button for its pressed or disabled look

    RectTransform* rectTransform() const;
    DrawOrder Order() const override;
    std::optional<Rect> ScreenRect() const override;
    // The colour with every enclosing canvas group's alpha applied.
    Color EffectiveColor() const;
    bool Raycastable() const;  // raycastTarget, live, and no group blocks it
    // The intersection of every enclosing RectMask2D, screen pixels from the top left.
    std::optional<Rect> ClipRect() const override;
    // Screen pixels (top-left origin) of a point in this graphic's local rect.
    Vec2 LocalToScreen(Vec2 local) const;
    // A quad for a sub-rectangle of the local rect, with texture coordinates.
    void AddLocalQuad(DrawList& out, Rect local, const Texture& tex, Rect uv, Color c) const;
    void Describe(Dump& out) const override;
    // The nearest canvas on this object or a parent.
    Canvas* ParentCanvas() const;

private:
    Remembered<RectTransform*> rect_;
    Remembered<Canvas*> canvas_;
    Remembered<std::vector<CanvasGroup*>> groups_;
    Remembered<std::vector<std::pair<RectMask2D*, RectTransform*>>> masks_;  // from the parent up
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    void Draw(DrawList& out) const override;
    void Describe(Dump& out) const override;
    void SetNativeSize();
};

// Receivers of pointer events, found from the touched graphic up its parents.
struct PointerEventData {
    Vec2 position;       // engine pixels, origin bottom left
    Vec2 pressPosition;
    Vec2 delta;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    Event onClick;
    Ref<Graphic> targetGraphic;   // tinted by state; the graphic on this object when empty
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;  // interactable and no canvas group forbids it
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void Describe(Dump& out) const override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Graphic* Target() const;
    void ApplyTint();
    bool pressed_ = false;
    Remembered<std::vector<CanvasGroup*>> groups_;
    Remembered<Graphic*> ownGraphic_;  // the graphic on this object, looked for again when components change
};

// Routes touch 0 to the UI each frame, before the game's Update.
class EventSystem {
public:
    static bool IsPointerOverGameObject();
    // The topmost raycast target under a point (engine pixels), if any.
    static Graphic* RaycastUI(Vec2 enginePx);
    static void Process();  // the engine's frame hook
    static constexpr float kDragThreshold = 10;  // pixels
};

}  // namespace spider
