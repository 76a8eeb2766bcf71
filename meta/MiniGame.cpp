/*
 * Swings an arrow on a repeating timer and turns its angle into a reward multiplier. Each tick may
 * reverse the speed, then moves the arrow, reads the angle back into rot and updates the label.
 * StopSpin pays by that same rot, so the session gets the zone last shown.
 */
#include "meta/MiniGame.h"

#include <cmath>
#include <string>

#include "foundation/SessionDataContainer.h"
#include "platform/dump.h"
#include "platform/rich_text.h"
#include "platform/time.h"

namespace spider {

// The edges 45 and 315 pay 3, while 15 and 345 pay 5.
int MiniGame::MultiplierAt(float d) {
    if (d > 45 && d < 315) return 2;
    if ((d > 15 && d <= 45) || (d >= 315 && d < 345)) return 3;
    return 5;
}

void MiniGame::OnEnable() {
    canSpin = true;
    InvokeRepeating("Updater", 0, kTickSeconds, [this] { Updater(); });
}

void MiniGame::OnDisable() { CancelInvoke("Updater"); }

float MiniGame::ArrowAngle() const {
    if (!_arrow) return rot;
    float z = std::fmod(_arrow->transform().localEulerAngles().z, 360.0f);
    // fmod keeps the sign, so -30 becomes 330 here.
    if (z < 0) z += 360;
    return z >= 360 ? 0 : z;
}

void MiniGame::Updater() {
    if (!canSpin) return;
    bool next = true;
    if (switcher) {
        const float a = ArrowAngle();
        // True once the arrow has passed 90 degrees on either side. The tick after a flip skips
        // this test, or an arrow still past 90 would be turned outwards again.
        if (a > 90 && a < 270) {
            rotationSpeed = -rotationSpeed;
            next = false;
        }
    }
    switcher = next;
    currentEulerAngles = currentEulerAngles + mover * (Time::deltaTime() * rotationSpeed);
    if (_arrow) _arrow->transform().SetLocalEulerAngles(currentEulerAngles);
    rot = ArrowAngle();
    if (_multiplierTMP) _multiplierTMP->text = "x" + std::to_string(MultiplierAt(rot));
}

void MiniGame::StopSpin() {
    canSpin = false;
    if (SessionDataContainer* session = SessionDataContainer::Inst()) session->rewardMultiplier = MultiplierAt(rot);
}

void MiniGame::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("rot", rot);
    out.Set("canSpin", canSpin);
    out.Set("multiplier", MultiplierAt(rot));
}

}  // namespace spider
