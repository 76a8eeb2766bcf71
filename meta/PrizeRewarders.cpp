/*
 * Pays the level-up and daily prizes as steps of the menu's flow. A check that finds a prize due
 * pays the gold, opens the panel and leaves the feedback to the claim; one that finds nothing
 * gives the feedback itself. canGiveReward carries that result to the later animation step, and
 * the session's multiplier sets how many coins fly.
 */
#include "meta/PrizeRewarders.h"

#include "foundation/SessionDataContainer.h"
#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "game/GameDynamics.h"
#include "meta/FlowManager.h"
#include "meta/GoldAnimator.h"
#include "meta/ReferencesMenu.h"
#include "meta/FlowReferencer.h"
#include "meta/VFXController.h"

namespace spider {
namespace {

PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }

void SetMultiplier(int m) {
    if (auto* s = SessionDataContainer::Inst()) s->rewardMultiplier = m;
}
int Multiplier() {
    auto* s = SessionDataContainer::Inst();
    // Without a session the prize counts once.
    return s ? s->rewardMultiplier : 1;
}

// What both panels do as they open: confetti, the prize shown, 1 gold at once, the
// multiplier back to 1, the panel, its sound.
void OpenPrizePanel(GameObject* panel, Text* prizeText, SoundClip sound, int prize) {
    if (auto* vfx = VFXController::Inst()) vfx->PlayConfetti();
    if (prizeText) prizeText->text = std::to_string(prize);
    UltimateScript::Inst()->IncreaseGold(prize);
    // Clears what an earlier spin left in the session, since FlyCoins reads the multiplier later.
    SetMultiplier(1);
    if (panel) panel->SetActive(true);
    if (auto* s = SoundController::Inst()) s->PlayMenuSound(sound);
}

// The feedback is given on both paths, so the flow also gets its signal when there was no prize to
// animate.
void FlyCoins(bool paid) {
    if (paid)
        if (auto* refs = FlowReferencer::Inst(); refs && refs->goldAnimator)
            refs->goldAnimator->GoldMover(Multiplier(), 0.5f, 0.1f);
    FlowFeedback::GiveFeedback();
}

void LevelBar(bool up) {
    if (auto* refs = ReferencesMenu::Inst(); refs && refs->ProfileController) refs->ProfileController->LevelBarFiller(up);
}

}  // namespace

bool CheckDailyPrize(PlayerSaveData& d, DateTime now) {
    if (d.FirstEnter) {
        d.FirstEnter = false;
        return true;
    }
    const int64_t ticksPerDay = 24 * DateTime::TicksPerHour;
    // Whole days of elapsed time, not calendar dates: 23 hours divide to 0 and are refused, 24
    // hours give 1. A clock set back gives 0 or less and is refused too.
    if ((now.ticks - d.lastTimeEntered.ticks) / ticksPerDay < 1) return false;
    // Moved only when the prize is due, so earlier visits do not lengthen the wait.
    d.lastTimeEntered = now;
    return true;
}

void DailyRewardController::DailyRewarder() {
    if (CheckDailyPrize(Record(), Clock::Now())) {
        OpenPrizePanel(_dailyRewardPanel.get(), _dailyRewardText.get(), SoundClip::DailyRewardPanel,
                       GameDynamics::perDayReward);
        canGiveReward = true;
        // No feedback here: the open panel holds the flow until ClaimNoExtra or another claim
        // gives it.
        return;
    }
    canGiveReward = false;
    FlowFeedback::GiveFeedback();
}

void DailyRewardController::AnimateGoldDaily() { FlyCoins(canGiveReward); }

void DailyRewardController::ClaimNoExtra() {
    SetMultiplier(1);
    FlowFeedback::GiveFeedback();
}

void DailyRewardController::CheckDailyRewardPanel() { (void)CheckDailyPrize(Record(), Clock::Now()); }

void LevelRewarder::CheckLevelReward() {
    PlayerSaveData& d = Record();
    // The pending flag alone decides: a second win before the menu is seen may have moved
    // the bar on from full, and the prize must not be lost.
    if (d.playerLevelUp) {
        LevelBar(false);
        if (auto* t = _levelUpLevelText.get()) t->text = std::to_string(d.PlayerLevel);
        // Cleared as the prize is paid, so the next check does not pay the same level-up again.
        d.playerLevelUp = false;
        OpenPrizePanel(_levelUpPrizePanel.get(), _levelUpPrizeText.get(), SoundClip::LevelUpPanel,
                       GameDynamics::perLevelGoldPrize);
        canGiveReward = true;
        return;
    }
    // A bar at exactly 1.0 with no prize pending is drawn empty; any other fill is drawn as saved.
    LevelBar(d.fillAmount != 1.0f);
    canGiveReward = false;
    FlowFeedback::GiveFeedback();
}

void LevelRewarder::AnimateGoldLevel() { FlyCoins(canGiveReward); }

void LevelRewarder::ClaimNoExtra() {
    SetMultiplier(1);
    FlowFeedback::GiveFeedback();
}

}  // namespace spider
