#pragma once
// Touch and keyboard input as the game reads it. Positions are screen pixels with the
// origin at the bottom left (y up), as the engine reports touches. The window's mouse and
// the test script's press/move/release drive touch 0.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace spider {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static Vec2 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Key names in lower case: "a".."z", "0".."9", "space", "escape", "return", "backspace", "left", ...
    static bool GetKeyDown(std::string_view key);
    static bool GetKey(std::string_view key);
    // Text typed during this frame.
    static const std::string& inputString();

    // The host's side: events in window pixels (top-left origin), applied at the next frame.
    static void QueuePointerDown(Vec2 windowPx);
    static void QueuePointerMove(Vec2 windowPx);
    static void QueuePointerUp(Vec2 windowPx);
    static void QueueKeyDown(std::string key);
    static void QueueKeyUp(std::string key);
    static void QueueText(std::string text);
    static void BeginFrame();  // turns queued events into this frame's state
    static bool HasQueuedEvents();
    // Something covering the whole screen (a shown ad) holds the keys as it takes the touches:
    // until each block is let go, key presses and typed text reach nothing.
    static void BlockKeys(bool block);
    static bool PointerHeld();
};

}  // namespace spider
