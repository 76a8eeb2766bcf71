/*
 * Connects a scene's buttons to rewarded videos. A handler packs its reward into a completion,
 * passes it to the ad service and returns; the reward is given only when that completion runs.
 * Scene objects may be gone by then, so completions hold them as `Ref` or look them up again, and
 * check before use. Separately, the ad service's ready and closed events switch the ad buttons,
 * from `Start` until `OnDisable`.
 */
#include "meta/AdRewardController.h"

#include "foundation/SessionDataContainer.h"
#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "game/PowerUps.h"
#include "game/ReferencesGame.h"
#include "meta/FlowManager.h"
#include "meta/FlowReferencer.h"
#include "meta/MiniGame.h"
#include "meta/PrizeRewarders.h"
#include "meta/ReferencesMenu.h"
#include "meta/TaskController.h"
#include "services/AdController.h"
#include "services/AnalyticsTypes.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {
void ShowRewarded(std::function<void()> completion) {
    // Without an ad service the completion is dropped, so no reward is given.
    if (auto* ads = AdController::Inst()) ads->ShowRewarded(std::move(completion), {});
}
void MenuClick() {
    if (auto* s = SoundController::Inst()) s->PlayMenuSound(SoundClip::Click);
}
void GameClick() {
    if (auto* s = SoundController::Inst()) s->PlayGameSound(SoundClip::Click);
}
void SendButtonClickAd(const std::string& event) {
    if (auto* fc = FirebaseController::Instance())
        fc->SendCustomEvent(event, "button_click_ad", AnalyticsNoValue::String, AnalyticsNoValue::Double,
                            AnalyticsNoValue::Int);
}
}  // namespace

void AdButton::OnButtonInteractableChanged(bool interactable) {
    // An unset button is looked up on this component's own object, and the result is kept for
    // later calls.
    if (!AdsButton) AdsButton = gameObject().GetComponent<Button>();
    if (auto* b = AdsButton.get()) b->interactable = interactable;
    if (auto* g = AdsLoadedObjects.get()) g->SetActive(interactable);
    if (auto* g = AdsDisabledObjects.get()) g->SetActive(!interactable);
}

void AdRewardController::Start() {
    // The final `true` sets the buttons at once, since a video may have loaded before this
    // component joined and no event would report it.
    events_.Join([this] { EnableButtons(); }, [this] { DisableButtons(); }, true);
}

// The listeners hold a bare `this`, so they must be gone before the component is.
void AdRewardController::OnDisable() { events_.Leave(); }

void AdRewardController::EnableButtons() {
    for (auto& b : RewardedAdButtons)
        if (auto* a = b.get()) a->OnButtonInteractableChanged(true);
}

void AdRewardController::DisableButtons() {
    for (auto& b : RewardedAdButtons)
        if (auto* a = b.get()) a->OnButtonInteractableChanged(false);
}

void AdRewardController::RewardedWatchEarn() {
    ShowRewarded([] {});
}

namespace {
// A multiplied claim: the spinner stops first, so the video pays what the player saw; the
// completed video hides the panel, pays the rest of the multiple and hands the flow on.
template <typename Rewarder>
void MultipliedClaim(Rewarder* rewarder, Ref<GameObject> panel) {
    if (rewarder)
        if (auto* spin = rewarder->_spinner.get(); spin && spin->canSpin) spin->StopSpin();
    ShowRewarded([panel] {
        if (auto* p = panel.get()) p->SetActive(false);
        // The multiplier is read when the video completes, after the spinner has stopped. A
        // multiplier of 3 passes 2 to `IncreaseGold`; a multiplier of 1, or no session, gives 0
        // and skips the payment. The flow is handed on in every case, or the steps after this one
        // would not run.
        auto* s = SessionDataContainer::Inst();
        const int extra = s ? s->rewardMultiplier - 1 : 0;
        if (auto* root = UltimateScript::Inst(); root && extra > 0) root->IncreaseGold(extra);
        FlowFeedback::GiveFeedback();
    });
}
}  // namespace

void AdRewardController::RewardedLevelBonus() {
    auto* refs = FlowReferencer::Inst();
    LevelRewarder* r = refs ? refs->levelRewarder.get() : nullptr;
    // With no rewarder the panel is an empty `Ref`; the completion then skips hiding it but still
    // pays and hands on.
    MultipliedClaim(r, r ? r->_levelUpPrizePanel : Ref<GameObject>());
}

void AdRewardController::RewardedDaily() {
    auto* refs = FlowReferencer::Inst();
    DailyRewardController* r = refs ? refs->dailyRewarder.get() : nullptr;
    MultipliedClaim(r, r ? r->_dailyRewardPanel : Ref<GameObject>());
}

void AdRewardController::RewardedResetStats() {
    ShowRewarded([] {
        if (auto* refs = ReferencesMenu::Inst(); refs && refs->Statistics) refs->Statistics->ResetStats();
    });
    // Sent outside the completion, so the event counts presses rather than finished videos.
    SendButtonClickAd("reset_stats");
}

namespace {
// The offer is closed before the mode starts: it would cover the table the mode plays on.
void PowerUpVideo(Ref<GameObject> offer, bool (*tryStart)(), const std::string& event) {
    GameClick();
    // `tryStart` points to a static function, so the completion needs no live controller, only the
    // offer, which it holds as a `Ref`.
    ShowRewarded([offer, tryStart] {
        if (auto* o = offer.get()) o->SetActive(false);
        tryStart();
    });
    SendButtonClickAd(event);
}
}  // namespace

void AdRewardController::SwapWatchAd() {
    auto* refs = ReferencesGame::Inst();
    // The offer is looked up now, at the press; when it is missing, only the closing is skipped.
    PowerUpVideo(refs && refs->SwapCont ? refs->SwapCont->_swapPanel : Ref<GameObject>(), &SwapController::TrySwap,
                 "power_up_swap");
}

void AdRewardController::OpenColumnAd() {
    auto* refs = ReferencesGame::Inst();
    PowerUpVideo(refs && refs->PreviewCont ? refs->PreviewCont->_openColumnPanel : Ref<GameObject>(),
                 &PreviewController::TryPreview, "power_up_oc");
}

void AdRewardController::RewardedTaskChange() {
    MenuClick();
    // The task controller is looked up when the video ends, not when the button is pressed.
    ShowRewarded([] {
        if (auto* tc = TaskController::Inst()) tc->ChangeTask();
    });
}

void AdRewardController::RewardedAddNewTask() {
    MenuClick();
    ShowRewarded([] {
        if (auto* tc = TaskController::Inst()) tc->GenerateNewTask();
    });
}

}  // namespace spider
