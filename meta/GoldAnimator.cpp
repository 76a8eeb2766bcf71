/*
 * Sends a row of coins from one point to another and ties the counter to their landings, not to
 * their launch. Each coin's tween carries its own delay, so one call schedules them all.
 */
#include "meta/GoldAnimator.h"

#include "foundation/SoundController.h"
#include "meta/FlowReferencer.h"
#include "meta/GoldPanel.h"
#include "platform/tween.h"

namespace spider {

void GoldAnimator::GoldMover(int coinCount, float goldReachTime, float goldDelayTime) {
    if (_gold && _parentCanvas && _initialGoldPosition && _lastGoldPosition) {
        const Vec3 from = _initialGoldPosition->transform().position();
        const Vec3 to = _lastGoldPosition->transform().position();
        for (int i = 0; i < coinCount; ++i) {
            GameObject* coin = _gold(_parentCanvas->transform());
            if (!coin) continue;
            coin->transform().SetPosition(from);
            coin->transform().SetEulerAngles({});
            const Ref<GameObject> landed(coin);
            // With 5 coins, a delay of 0.1 and a reach time of 0.5, the last coin leaves at 0.4
            // and lands at 0.9 seconds.
            Tweens::Move(coin->transform(), to, goldReachTime)
                .SetDelay(static_cast<float>(i) * goldDelayTime)
                .OnComplete([landed] {
                    // The counter is looked up on landing, as the scene may have changed during
                    // the flight.
                    FlowReferencer* refs = FlowReferencer::Inst();
                    if (refs && refs->goldPanel) refs->goldPanel->UpdateGoldAmountTextByOne();
                    if (landed) landed->SetActive(false);  // hidden, kept until the scene ends
                });
        }
    }
    if (SoundController* sound = SoundController::Inst()) sound->PlayMenuSound(SoundClip::Gold);
}

}  // namespace spider
