#pragma once
// Panels that cover exactly the device's safe area: `SafeArea` fits when it is created (and
// again whenever the screen changes), `SafeAreaPowerUps` refits three frame ends after the
// phone turns to its other landscape side.
#include "platform/device.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace spider {

class SafeArea : public Component {
public:
    RectTransform* rectTransform = nullptr;
    SafeRect safeArea;
    Vec2 minAnchor{0, 0};
    Vec2 maxAnchor{0, 0};

    void SetSafeArea();
    // The anchors that make a rectangle in `parent` (both in screen pixels) cover `safe`: for a
    // parent that fills the screen, the safe area's share of the screen.
    static std::pair<Vec2, Vec2> AnchorsFor(SafeRect safe, SafeRect parent);
    void Describe(Dump& out) const override;

protected:
    void Awake() override;
    // A safe area fitted once would leave the panel under the notch after a turn or a resize.
    void Update() override;

    uint64_t fittedGeneration_ = 0;
};

class SafeAreaPowerUps : public SafeArea {
public:
    bool isLeftThis = true;

    int refits() const { return refits_; }
    void Describe(Dump& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    Routine Refit();
    int refits_ = 0;
};

// Covers the whole screen from inside a safe-area panel: a dimmer behind a dialog must reach
// past the notch, though the dialog itself stays clear of it.
class ScreenFill : public Component {
protected:
    void Awake() override { Fill(); }
    void LateUpdate() override { Fill(); }

private:
    void Fill();
};

}  // namespace spider
