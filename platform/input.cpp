/*
 * Pointer, key and text events are queued as they arrive and turned into per-frame state when
 * BeginFrame drains the queue in order. The getters read that state, so a queued event shows in
 * them only after a later BeginFrame. The pointer doubles as mouse button 0 and as a single touch
 * with index 0. Draining can stop early, and then the remaining events, keys and text included,
 * wait for the next frame in their order.
 */
#include "platform/input.h"

#include <algorithm>
#include <deque>
#include <set>

#include "platform/device.h"
#include "platform/engine_state.h"

namespace spider {
namespace {
using EvKind = detail::InputState::Kind;
detail::InputState& S() { return detail::State().input; }
// Flips y, as window y grows downwards: at a screen height of 600, a window y of 10 becomes 590.
// The height is read when the event is queued, not when it is drained.
Vec2 ToEngine(Vec2 windowPx) { return {windowPx.x, static_cast<float>(Device::ScreenHeight()) - windowPx.y}; }
}  // namespace

int Input::touchCount() { return S().touchActive ? 1 : 0; }
// Index 0 still returns the last touch after it has gone, so touchCount has to be checked first.
Touch Input::GetTouch(int index) { return index == 0 ? S().touch : Touch{}; }
Vec2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().downThisFrame; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().upThisFrame; }
bool Input::GetKeyDown(std::string_view key) { return S().keysDown.count(std::string(key)) > 0; }
bool Input::GetKey(std::string_view key) { return S().keysHeld.count(std::string(key)) > 0; }
const std::string& Input::inputString() { return S().text; }

void Input::QueuePointerDown(Vec2 p) { S().queue.push_back({EvKind::Down, ToEngine(p), {}}); }
void Input::QueuePointerMove(Vec2 p) { S().queue.push_back({EvKind::Move, ToEngine(p), {}}); }
void Input::QueuePointerUp(Vec2 p) { S().queue.push_back({EvKind::Up, ToEngine(p), {}}); }
void Input::QueueKeyDown(std::string key) { S().queue.push_back({EvKind::KeyDown, {}, std::move(key)}); }
void Input::QueueKeyUp(std::string key) { S().queue.push_back({EvKind::KeyUp, {}, std::move(key)}); }
void Input::QueueText(std::string text) { S().queue.push_back({EvKind::Text, {}, std::move(text)}); }
bool Input::HasQueuedEvents() { return !S().queue.empty(); }
bool Input::PointerHeld() { return S().held; }
// Blocks nest: two calls with true need two with false, and a surplus false leaves the count at 0.
void Input::BlockKeys(bool block) { S().keyBlocks = std::max(0, S().keyBlocks + (block ? 1 : -1)); }

void Input::BeginFrame() {
    auto& s = S();
    s.keysDown.clear();
    s.text.clear();
    s.downThisFrame = s.upThisFrame = false;

    // Last frame's ended touch is gone; a held one stays, stationary until it moves.
    if (s.touchActive && (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled))
        s.touchActive = false;
    Vec2 before = s.touch.position;
    bool began = false, ended = false;
    if (s.touchActive) s.touch.phase = TouchPhase::Stationary;

    // A press and its release in the same frame are split over two frames, so the game
    // always sees the touch begin before it ends.
    while (!s.queue.empty()) {
        auto& e = s.queue.front();
        if (e.kind == EvKind::Down) {
            if (began || ended) break;
            s.held = true;
            s.touchActive = true;
            s.touch = Touch{0, e.pos, {}, TouchPhase::Began};
            // Movement later in this frame is measured from the press, not from where the previous
            // touch was left.
            before = e.pos;
            s.mouse = e.pos;
            s.downThisFrame = true;
            began = true;
        } else if (e.kind == EvKind::Move) {
            // A move after the release waits, so the ended touch keeps its release position.
            if (ended) break;
            s.mouse = e.pos;
            if (s.touchActive) s.touch.position = e.pos;
        } else if (e.kind == EvKind::Up) {
            if (began) {
                // Keep the release for the next frame.
                break;
            }
            s.mouse = e.pos;
            if (s.touchActive) {
                s.touch.position = e.pos;
                s.touch.phase = TouchPhase::Ended;
            }
            s.held = false;
            s.upThisFrame = true;
            ended = true;
        } else if (e.kind == EvKind::KeyDown) {
            // A repeated key down for a key still held does not count as a new press.
            if (!s.keysHeld.count(e.text)) s.keysDown.insert(e.text);
            s.keysHeld.insert(e.text);
        } else if (e.kind == EvKind::KeyUp) {
            s.keysHeld.erase(e.text);
        } else if (e.kind == EvKind::Text) {
            s.text += e.text;
        }
        s.queue.pop_front();
    }
    // Held keys are still tracked while blocked, so GetKey keeps answering and a release is not
    // lost.
    if (s.keyBlocks > 0) {
        s.keysDown.clear();
        s.text.clear();
    }
    if (s.touchActive) {
        s.touch.deltaPosition = s.touch.position - before;
        // A touch going from (100, 200) to (110, 205) gets a delta of (10, 5) and becomes Moved;
        // Began and Ended keep their phase even with a delta.
        if (s.touch.phase == TouchPhase::Stationary && !(s.touch.deltaPosition == Vec2{})) s.touch.phase = TouchPhase::Moved;
    }
}

}  // namespace spider
