/*
 * Runs a picker whose strip of items snaps to one of them, either bounded or endless. Drags and
 * arrows set _currentScreen and a target coordinate, and Step moves the strip there and blends
 * scale and colour between the two items nearest the centre. In endless mode slots are counted
 * without limit and items are moved around the strip to fill them; a slot is reduced to an item
 * index only when needed. The result goes through Store to the session, the record and the
 * onStored callback.
 */
#include "meta/ScrollSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "platform/time.h"

namespace spider {
namespace {

// Toward zero, as a 32-bit integer; out of range (and NaN) gives the most negative value.
int32_t Trunc(float v) {
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too;
    // casting such a value to an integer would be undefined.
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The nearest whole number, a tie going to the even one.
int32_t Nearest(float v) { return Trunc(std::nearbyint(v)); }

float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero.
    if (a == b) return 0;
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Returns the field's address, so InitializeScroll can read and Store can write the same choice
// without a switch of their own.
int32_t* RecordField(PlayerSaveData& d, ImageType type) {
    switch (type) {
        case ImageType::CardFront: return &d.CardFront;
        case ImageType::CardBackground: return &d.CardBackground;
        case ImageType::Background: return &d.Background;
    }
    return nullptr;
}

bool* SessionFlag(SessionDataContainer& s, ImageType type) {
    switch (type) {
        case ImageType::CardFront: return &s.anyChangesOnThemeCardFront;
        case ImageType::CardBackground: return &s.anyChangesOnThemeCardBack;
        case ImageType::Background: return &s.anyChangesOnThemeBG;
    }
    return nullptr;
}

}  // namespace

std::string_view ImageTypeName(ImageType type) {
    switch (type) {
        case ImageType::CardFront: return "CardFront";
        case ImageType::CardBackground: return "CardBackground";
        case ImageType::Background: return "Background";
    }
    return "";
}

void ScrollItem::SetColor(Color color) {
    for (auto& g : _images)
        if (Graphic* i = g.get()) i->color = color;
    for (auto& g : _tmproUGUIs)
        if (Graphic* t = g.get()) t->color = color;
}

int32_t ScrollSnap::Modulo(int32_t a, int32_t n) {
    if (n == 0) {
        Debug::LogError("ScrollSnap - Item count is zero");
        return 0;
    }
    // The remainder of a negative number is negative in C++, so n is added: slot -1 of 6 gives (-1
    // + 6) % 6 = 5. The sum is made in 64 bits because it could overflow 32.
    const int64_t r = (static_cast<int64_t>(a) % n + n) % n;
    return static_cast<int32_t>(r);
}

float ScrollSnap::Distance() const {
    // Slots are whole units apart; a distance below one would make every slot the same.
    return std::max(1.0f, std::trunc(_itemDistance));
}

float ScrollSnap::ContentCoordinate() const {
    const RectTransform* c = _scrollContent.get();
    return c ? Axis(c->anchoredPosition()) : 0;
}

void ScrollSnap::SetContentCoordinate(float p) {
    RectTransform* c = _scrollContent.get();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    // An unmoved strip needs no new position and no rearranging of its items.
    if (Axis(now) == p) return;
    c->SetAnchoredPosition(OnAxis(p, now));
    if (_isInfinity) ArrangeChildIndex();
}

void ScrollSnap::InitializeScroll() {
    // Without its strip yet (the component added before the scene handed it one) the start
    // waits for the next call.
    RectTransform* content = _scrollContent.get();
    if (_startTried || !content) return;
    // Set before the checks below, so a start that fails is not tried again and its error is
    // logged once.
    _startTried = true;
    const int32_t* stored = nullptr;
    if (auto* root = UltimateScript::Inst()) stored = RecordField(root->PlayerData(), imageType);
    if (stored) _startingScreen = *stored;
    const int32_t n = content->transform().childCount();
    if (n == 0) return;  // nothing to pick: idle, silently
    for (int32_t k = 0; k < n; ++k) {
        GameObject& child = content->transform().GetChild(k)->gameObject();
        auto* item = child.GetComponent<ScrollItem>();
        if (!item) {
            Debug::LogError("Items of Scroll Rect must have ScrollItem component \n" + child.Path() +
                            " has no ScrollItem");
            // One child without a ScrollItem stops the whole picker: the lists are emptied and
            // _isInitialized stays false, which makes Step and the input handlers return at once.
            _items.clear();
            _scrollItems.clear();
            return;
        }
        _items.emplace_back(child.GetComponent<RectTransform>());
        _scrollItems.emplace_back(item);
    }
    _itemCount = n;
    if (_startingScreen < 0 || _startingScreen > n) {
        // A stored choice the picker does not hold is drawn as the first entry: start there.
        Debug::LogError("StartingScreen must be smaller or equal to item count in scroll view content");
        _startingScreen = 0;
    }
    // Half the strip's length, the farthest an item may lie from the centre: 6 items 100 apart
    // give 300.
    _disableMarginX = Distance() * static_cast<float>(n) * 0.5f;
    _lerp = true;
    _isInitialized = true;
    ManageScreenPositions();
    _currentScreen = _startingScreen;
    ScrollIndexChanged.Invoke(_startingScreen);
}

void ScrollSnap::ManageScreenPositions() {
    const float d = Distance();
    const int32_t n = _itemCount, s = _startingScreen;
    auto place = [&](int32_t slot) {
        if (RectTransform* item = _items[static_cast<size_t>(Modulo(slot, n))].get())
            item->SetAnchoredPosition(OnAxis(d * static_cast<float>(slot)));
    };
    if (_isInfinity) {
        // Slot c shows item Modulo(c, n): about half the items ahead of the starting slot,
        // the rest behind it.
        const int32_t ahead = std::max(1, n / 2);
        // With 6 items and start 0 this fills slots 0, 1 and 2, and the next loop slots -1, -2 and
        // -3 with items 5, 4 and 3.
        for (int32_t k = 0; k < ahead; ++k) place(s + k);
        for (int32_t k = 1; k <= n - ahead; ++k) place(s - k);
    } else {
        for (int32_t k = 0; k < n; ++k) place(k);
    }
    // The strip moves against the slots: to centre slot 2 at distance 100 it must stand at -200.
    _lerpTarget = -d * static_cast<float>(s);
    // Set directly, since SetContentCoordinate skips a strip already in place and would then not
    // arrange the items either.
    if (RectTransform* c = _scrollContent.get()) c->SetAnchoredPosition(OnAxis(_lerpTarget, c->anchoredPosition()));
    if (_isInfinity) ArrangeChildIndex();
}

// Moves items that are too far from the centre by whole strip lengths. With 6 items 100 apart and
// the strip at -250, the item at -100 lies at -350, beyond the margin of 300, so it goes to 500
// and appears at 250. The length is twice the margin, so the loops cannot bounce an item back and
// forth.
void ScrollSnap::ArrangeChildIndex() {
    const float span = Distance() * static_cast<float>(_itemCount);
    const float p = ContentCoordinate();
    for (auto& ref : _items) {
        RectTransform* item = ref.get();
        if (!item) continue;
        const Vec2 pos = item->anchoredPosition();
        float at = Axis(pos);
        // Several slots may be crossed in one frame of a fast drag.
        while (p + at > _disableMarginX) at -= span;
        while (p + at < -_disableMarginX) at += span;
        if (at != Axis(pos)) item->SetAnchoredPosition(OnAxis(at, pos));
    }
}

void ScrollSnap::Step() {
    if (!_isInitialized) return;
    const float d = Distance();
    const int32_t n = _itemCount;
    if (_lerp) {
        // Limited to 1 so that a long frame lands on the target and does not overshoot it.
        const float u = std::clamp(_transitionSpeed * Time::deltaTime(), 0.0f, 1.0f);
        float p = Lerp(ContentCoordinate(), _lerpTarget, u);
        // Each step covers a fraction of what is left, so the strip would creep on for a long
        // time; this ends the movement exactly on the target.
        if (std::abs(p - _lerpTarget) < 0.005f) {
            p = _lerpTarget;
            _lerp = false;
        }
        SetContentCoordinate(p);
    }
    // The swipe is timed in calls of Step, not in seconds.
    if (_fastSwipeTimer) ++_fastSwipeCounter;

    // The centred item and the one coming in, each by how far the strip lies between them.
    const float p = ContentCoordinate();
    // Worked example with distance 100, 6 items and the strip at -130: v is 1.3, so item 1 is
    // centred and item 2 is coming in; q is 1 and t is (130 - 100) / 100 = 0.3. Item 1 has then
    // gone 30 percent of the way to the small look and item 2 as far towards the large one.
    const int32_t k = Trunc(p);
    const float v = -static_cast<float>(k) / d;
    const int32_t c = Trunc(v);
    const int32_t i = Modulo(c, n);
    const float a = p <= 0 ? -p : p;
    const int32_t m = p <= 0 ? -k : k;
    // Past zero on the positive side the strip uncovers lower slots, so the incoming item is the
    // one before.
    const int32_t j = Modulo(p <= 0 ? i + 1 : i - 1, n);
    // Distance() is a whole number of at least 1, so this division is exact about slots and never
    // by zero.
    const int32_t q = m / static_cast<int32_t>(d);
    const float t = InverseLerp(d * static_cast<float>(q), d * static_cast<float>(q + 1), a);
    for (int32_t r = 0; r < n; ++r) {
        float scale = _minScale;
        Color color = _minColor;
        // Tested first, so a single item, which is its own neighbour, is drawn as the centred one.
        if (r == i) {
            scale = Lerp(_maxScale, _minScale, t);
            color = LerpColor(_maxColor, _minColor, t);
        } else if (r == j) {
            scale = Lerp(_minScale, _maxScale, t);
            color = LerpColor(_minColor, _maxColor, t);
        }
        if (RectTransform* item = _items[static_cast<size_t>(r)].get()) item->transform().SetLocalScale({scale, scale, 1});
        if (ScrollItem* si = _scrollItems[static_cast<size_t>(r)].get()) si->SetColor(color);
    }
}

int32_t ScrollSnap::CurrentScreen() const {
    const int32_t c = Nearest(-ContentCoordinate() / Distance());
    // An endless strip returns the raw slot, which may be -1 or 7 with 6 items; StoredIndex brings
    // it into range.
    return _isInfinity ? c : std::clamp(c, 0, std::max(0, _itemCount - 1));
}

float ScrollSnap::FindClosestFrom(float p) const {
    int32_t r = Nearest(p / Distance());
    // Strip coordinates run opposite to the item numbers, so for 6 items the allowed range is -5
    // to 0.
    if (!_isInfinity) r = std::clamp(r, std::min(0, 1 - _itemCount), 0);
    return static_cast<float>(r) * Distance();
}

void ScrollSnap::ChangeCurrentScreen(bool increment) {
    _currentScreen += increment ? 1 : -1;
    if (!_isInfinity) _currentScreen = std::clamp(_currentScreen, 0, std::max(0, _itemCount - 1));
    ScrollIndexChanged.Invoke(_currentScreen);
    // Uses the unreduced slot, so an endless strip goes on from slot 5 to 6 and does not run back
    // to 0. The caller must set _lerp for the strip to move.
    _lerpTarget = -Distance() * static_cast<float>(_currentScreen);
}

int32_t ScrollSnap::StoredIndex() const {
    if (_itemCount <= 0) return 0;
    return _isInfinity ? Modulo(_currentScreen, _itemCount) : std::clamp(_currentScreen, 0, _itemCount - 1);
}

void ScrollSnap::BeginGesture(const PointerEventData& e) {
    _fastSwipeTimer = true;
    _fastSwipeCounter = 0;
    // Counting starts from the item nearest the centre, even if the strip was caught on its way to
    // another.
    _currentScreen = CurrentScreen();
    // Where the finger went down, so the travel is the whole gesture's.
    _toucPosBegin = Axis(e.pressPosition);
}

void ScrollSnap::OnBeginDrag(const PointerEventData& e) {
    if (!_isInitialized) return;
    BeginGesture(e);
}

void ScrollSnap::OnDrag(const PointerEventData& e) {
    if (!_isInitialized) return;
    // The finger takes over from a running transition; otherwise Step would pull the strip back
    // towards its old target.
    _lerp = false;
    // The strip follows the finger: on a gesture's first event by the whole way from where
    // it went down (the drag starts only past a small threshold), then step by step.
    Vec2 moved = e.delta;
    if (_startDrag) {
        BeginGesture(e);
        // Cleared for the rest of the gesture; OnEndDrag sets it again for the next one.
        _startDrag = false;
        _dragOrigin = ContentCoordinate();
        moved = e.position - e.pressPosition;
        SetContentCoordinate(_dragOrigin + Axis(ToContentUnits(moved)));
        return;
    }
    SetContentCoordinate(ContentCoordinate() + Axis(ToContentUnits(moved)));
}

void ScrollSnap::OnEndDrag(const PointerEventData& e) {
    if (!_isInitialized) return;
    _startDrag = true;
    if (_useFastSwipe) {
        _fastSwipeTimer = false;
        // Positive when the finger moved towards lower coordinates, which pulls the following item
        // in.
        const float travel = _toucPosBegin - Axis(e.position);
        // Fast means few enough steps and a travel strictly between the two thresholds; it moves
        // one item on, however far the strip was dragged.
        const bool fast = _fastSwipeCounter <= _fastSwipeTarget && static_cast<float>(_fastSwipeThresholdMin) < travel &&
                          travel < static_cast<float>(_fastSwipeThresholdMax);
        if (fast) {
            if (travel != 0) {
                _lerp = true;
                ChangeCurrentScreen(travel > 0);
            }
        } else {
            _lerp = true;
            // Target and index come from the same coordinate and must agree: at -170 with distance
            // 100 the target is -200 and the index 2.
            _lerpTarget = FindClosestFrom(ContentCoordinate());
            _currentScreen = CurrentScreen();
            ScrollIndexChanged.Invoke(_currentScreen);
        }
    }
    Store();
}

void ScrollSnap::ArrowPressed(bool isLeft) {
    if (!_isInitialized) return;
    _lerp = true;
    // Steps from the chosen slot, not from where the strip is now, so two quick presses move two
    // items.
    ChangeCurrentScreen(!isLeft);
    Store();
}

void ScrollSnap::Store() {
    // Callers must update _currentScreen first, since the index is taken from it.
    const int32_t index = StoredIndex();
    if (auto* session = SessionDataContainer::Inst())
        if (bool* flag = SessionFlag(*session, imageType)) *flag = true;
    // Stays true when there is no record to compare with, so the callback still hears of the
    // choice.
    bool changed = true;
    if (auto* root = UltimateScript::Inst()) {
        if (int32_t* field = RecordField(root->PlayerData(), imageType)) {
            changed = *field != index;
            *field = index;
        }
        root->RequestSave();
    }
    // A release back on the item already chosen leaves what is drawn alone (an animated
    // table would start over).
    if (changed && onStored) onStored(imageType, index);
}

Vec2 ScrollSnap::ToContentUnits(Vec2 screen) const {
    const RectTransform* c = _scrollContent.get();
    if (!c || !c->transform().parent()) return screen;
    // The strip's position is in its parent's units, so the parent's matrix is undone. As a vector
    // the movement takes scale and rotation but no offset: under a scale of 2, a drag of 50 pixels
    // is 25 units.
    return c->transform().parent()->WorldMatrix().Inverse().ApplyVector(screen);
}

void ScrollSnap::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("imageType", std::string(ImageTypeName(imageType)));
    // Reports the item index, not the raw slot, so an endless strip at slot -1 of 6 shows 5.
    out.Set("index", StoredIndex());
    out.Set("moving", _lerp);
    out.Set("initialized", _isInitialized);
}

}  // namespace spider
