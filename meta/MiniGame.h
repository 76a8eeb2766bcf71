#pragma once
// The multiplier spinner: an arrow swinging back and forth over a dial with the zones x2, x3
// and x5. Stopping it makes the zone under the arrow the session's reward multiplier.
#include "platform/math.h"
#include "platform/object.h"

namespace spider {

class Text;

class MiniGame : public Component {
public:
    static constexpr double kTickSeconds = 0.015;

    Ref<GameObject> _arrow;
    Ref<Text> _multiplierTMP;
    float rotationSpeed = 210;  // degrees per second; its sign flips at each end of the swing
    Vec3 currentEulerAngles{};  // kept between showings
    bool switcher = false;      // false right after a flip, so the next tick makes no flip test
    bool canSpin = true;
    Vec3 mover{0, 0, 1};
    float rot = 0;  // the arrow's angle about the screen axis as last read back, 0 <= rot < 360

    // One tick of the swing.
    void Updater();
    // Stops the arrow and writes the zone's multiplier into the session.
    void StopSpin();

    // The zones: x5 within 15 degrees of straight up, x3 the next 30 on each side, x2 the rest.
    static int MultiplierAt(float degrees);

    void Describe(Dump& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float ArrowAngle() const;
};

}  // namespace spider
