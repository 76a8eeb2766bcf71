/*
 * Plays the scene's celebration effects on request and animates the spider with a timed coroutine.
 * Enabling an object with SpiderDrop starts the animation, and its last step disables the object
 * again, which readies it for the next run.
 */
#include "meta/VFXController.h"

#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_particles.h"

namespace spider {

void VFXController::Awake() {
    if (!_instance) {
        _instance = this;
    } else if (_instance.get() != this) {
        Destroy(&gameObject());
    }
}

void VFXController::PlayConfetti() {
    if (_confetti) _confetti->Play();
}

void VFXController::PlayRain() {
    if (_confettiRain) _confettiRain->Play();
}

void VFXController::PlaySpiderComplete() {
    if (_spiderComplete && !_spiderComplete->activeSelf()) _spiderComplete->SetActive(true);
}

void SpiderDrop::OnEnable() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    // Read once: an object disabled in mid-drop stays where it was, and a later read would take
    // that place for home.
    if (!homeKnown_) {
        home_ = rt->anchoredPosition();
        homeKnown_ = true;
    }
    rt->SetAnchoredPosition(home_);
    StartCoroutine(Drop());
}

void SpiderDrop::OnDisable() {
    // The drop and climb tween the RectTransform, the punches the transform, so both are stopped.
    if (auto* rt = gameObject().GetComponent<RectTransform>()) Tweens::Kill(*rt);
    Tweens::Kill(transform());
}

Routine SpiderDrop::Drop() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    const Vec2 low{home_.x, home_.y - dropDistance};
    Tweens::AnchorPos(*rt, low, dropSeconds).SetEase(Ease::OutBack);
    co_await Wait(dropSeconds);
    // A little bounce on the thread, as if it had just landed.
    Tweens::PunchPosition(transform(), {0, -18, 0}, dangleSeconds, 3, 0.6f);
    Tweens::PunchRotation(transform(), {0, 0, 10}, dangleSeconds, 2, 0.8f);
    co_await Wait(dangleSeconds);
    Tweens::AnchorPos(*rt, home_, climbSeconds).SetEase(Ease::InQuad);
    co_await Wait(climbSeconds);
    gameObject().SetActive(false);
}

}  // namespace spider
