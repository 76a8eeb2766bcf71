/*
 * Counts the holds on table input and turns the count into the controller's canGetInput flag. Each
 * InputHold stands for one Acquire and gives it back with one Drop; both end in Apply, which also
 * weighs the sets in flight and the finished game. The gate component is created on first use, on
 * the input controller's object.
 */
#include "game/InputGate.h"

#include <utility>

#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "platform/log.h"

namespace spider {

InputHold::InputHold(InputGate* gate) : gate_(gate) {}

// The source is left empty, so its destructor does not give the same hold back again.
InputHold::InputHold(InputHold&& other) noexcept : gate_(std::exchange(other.gate_, Ref<InputGate>())) {}

InputHold& InputHold::operator=(InputHold&& other) noexcept {
    if (this != &other) {
        // The incoming hold is already counted, so replacing one goes 1, 2, 1 and input does not
        // open in between.
        Release();
        gate_ = std::exchange(other.gate_, Ref<InputGate>());
    }
    return *this;
}

void InputHold::Release() {
    // A gate that went away with its scene gives null here, and the hold ends quietly.
    if (InputGate* gate = gate_.get()) gate->Drop();
    gate_ = Ref<InputGate>();
}

InputGate* InputGate::Current() {
    auto* refs = ReferencesGame::Inst();
    if (!refs || !refs->InputCont) return nullptr;
    GameObject& holder = refs->InputCont->gameObject();
    if (auto* gate = holder.GetComponent<InputGate>()) return gate;
    return holder.AddComponent<InputGate>();
}

InputHold InputGate::Hold() {
    InputGate* gate = Current();
    if (!gate) return InputHold();
    gate->Acquire();
    return InputHold(gate);
}

int InputGate::Holds() {
    auto* refs = ReferencesGame::Inst();
    if (!refs || !refs->InputCont) return 0;
    // Only looks; asking for the count does not create a gate.
    auto* gate = refs->InputCont->gameObject().GetComponent<InputGate>();
    return gate ? gate->holds_ : 0;
}

void InputGate::Reapply() {
    if (InputGate* gate = Current()) gate->Apply();
}

void InputGate::Acquire() {
    ++holds_;
    Apply();
}

void InputGate::Drop() {
    if (holds_ == 0) {
        Debug::LogWarning("An input hold was released twice");
        return;
    }
    --holds_;
    Apply();
}

void InputGate::Apply() const {
    auto* refs = ReferencesGame::Inst();
    if (!refs || !refs->InputCont) return;
    bool open = holds_ == 0;
    // A set in flight and a won game keep input off on their own terms.
    if (MainGameController* game = refs->MainGameCont.get()) {
        if (game->setsBeingRemoved > 0) open = false;
        // With eight sets, seven completed and one in flight already count as won.
        if (game->SetCount() > 0 && game->completedSets + game->setsBeingRemoved >= game->SetCount()) open = false;
    }
    // With no holds but a set in flight or a finished game, the flag is left as it stands: input
    // is not opened, nor closed here.
    if (open)
        refs->InputCont->canGetInput = true;
    else if (holds_ > 0)
        refs->InputCont->canGetInput = false;
}

}  // namespace spider
