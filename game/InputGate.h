#pragma once
// The game scene's input gate as a count of holds. Every animation that must not be
// interrupted (a row deal, its undo, an auto-complete) holds the gate while it runs; input
// comes back only when the last hold is released, no completed set is still flying and the
// game is not won. Two routines ending at different times therefore cannot reopen input
// under each other.
//
//   InputHold hold = InputGate::Hold();   // input off
//   ...                                   // the hold is released when it goes out of scope
//
// The count lives on the scene's input controller object, so it ends with the scene; a
// routine cut short by a scene load releases nothing into the next scene.
#include "platform/object.h"

namespace spider {

class InputGate;

// One hold of the gate; move-only, released once, when reset or destroyed.
class InputHold {
public:
    InputHold() = default;
    InputHold(InputHold&& other) noexcept;
    InputHold& operator=(InputHold&& other) noexcept;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;
    ~InputHold() { Release(); }

    bool Active() const { return static_cast<bool>(gate_); }
    void Release();

private:
    friend class InputGate;
    explicit InputHold(InputGate* gate);
    Ref<InputGate> gate_;
};

class InputGate : public Component {
public:
    // Gates input off until the returned hold is released.
    static InputHold Hold();
    // Holds of the current scene's gate (0 when there is no game scene).
    static int Holds();
    // Opens input when nothing holds it any more; otherwise leaves it off.
    static void Reapply();

    int holds() const { return holds_; }

private:
    friend class InputHold;
    static InputGate* Current();
    void Acquire();
    void Drop();
    void Apply() const;
    int holds_ = 0;
};

}  // namespace spider
