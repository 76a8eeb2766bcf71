#pragma once
// A picker that rests on one item at a time: the centred item full size and colour, its
// neighbours smaller and dimmer. The content follows the finger while dragged; on release a
// short quick swipe steps one item, a longer drag settles on the nearest one, and the content
// eases there. The item it settles on is stored in the record field its `imageType` names,
// and the matching theme-change flag of the session is set for the settings panel's report.
//
// The items are the children of `content`, each carrying a ScrollItem; position k among them
// stands for the stored value k. In endless mode the items wrap around: slot c of the strip
// always shows item Modulo(c, n), so the stored value is the slot taken into 0..n-1.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/ui.h"

namespace spider {

struct PlayerSaveData;

enum class ImageType : int32_t { CardFront = 0, CardBackground = 1, Background = 2 };
std::string_view ImageTypeName(ImageType type);

// What a picker tints: every image, then every label.
class ScrollItem : public Component {
public:
    std::vector<Ref<Graphic>> _images;
    std::vector<Ref<Graphic>> _tmproUGUIs;

    void SetColor(Color color);
};

class ScrollSnap : public Component, public IDragHandler {
public:
    // Raised with the current index at start, after every step and after every snap.
    inline static EventT<int32_t> ScrollIndexChanged;

    int32_t _startingScreen = 0;
    bool _isInfinity = false;
    bool _useFastSwipe = true;
    bool _isHorizontal = true;
    float _itemDistance = 500;
    float _transitionSpeed = 7.5f;
    int32_t _fastSwipeThresholdMin = -300;
    int32_t _fastSwipeThresholdMax = 300;
    float _maxScale = 1;
    Color _maxColor{0, 0, 0, 0};
    float _minScale = 0.7f;
    Color _minColor{0, 0, 0, 0};
    int32_t _fastSwipeTarget = 300;
    ImageType imageType = ImageType::CardFront;
    // The strip that moves; its children are the items.
    Ref<RectTransform> _scrollContent;
    // Runs after a release stored a new choice: the scene shows it where it is drawn.
    std::function<void(ImageType, int32_t)> onStored;

    // Once: reads the starting index from the record and lays the items out. Nothing once
    // started.
    void InitializeScroll();
    // The per-frame step, run once on demand.
    void Starter() { Step(); }
    void ArrowPressed(bool isLeft);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    bool isInitialized() const { return _isInitialized; }
    int32_t currentScreen() const { return _currentScreen; }
    // The index the picker would store now: the current slot, in 0..n-1.
    int32_t StoredIndex() const;
    float ContentCoordinate() const;
    void SetContentCoordinate(float p);
    bool moving() const { return _lerp; }

    // ((a rem n) + n) rem n; 0 (and a log line) for a zero count.
    static int32_t Modulo(int32_t a, int32_t n);

    void Describe(Dump& out) const override;

protected:
    void Awake() override { InitializeScroll(); }
    void Update() override { Step(); }

private:
    void Step();
    void ManageScreenPositions();
    void ArrangeChildIndex();
    int32_t CurrentScreen() const;
    float FindClosestFrom(float p) const;
    void ChangeCurrentScreen(bool increment);
    void BeginGesture(const PointerEventData& e);
    void Store();
    float Axis(Vec2 v) const { return _isHorizontal ? v.x : v.y; }
    Vec2 OnAxis(float a, Vec2 other = {}) const { return _isHorizontal ? Vec2{a, other.y} : Vec2{other.x, a}; }
    // The item distance as a whole number of units, never below one.
    float Distance() const;
    // A screen-pixel vector in the units the content moves in.
    Vec2 ToContentUnits(Vec2 screen) const;

    std::vector<Ref<RectTransform>> _items;
    std::vector<Ref<ScrollItem>> _scrollItems;
    int32_t _itemCount = 0;
    int32_t _currentScreen = 0;
    int32_t _fastSwipeCounter = 0;
    float _toucPosBegin = 0;
    float _dragOrigin = 0;
    float _disableMarginX = 0;
    float _lerpTarget = 0;
    bool _lerp = true;
    bool _startDrag = true;
    bool _fastSwipeTimer = false;
    bool _isInitialized = false;
    bool _startTried = false;
};

}  // namespace spider
