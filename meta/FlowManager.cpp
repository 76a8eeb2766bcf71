/*
 * Walks the menu's task list one step per call, passing each task to its rewarder. `GiveFeedback`
 * is the way back in: a finished step calls it to start the next.
 */
#include "meta/FlowManager.h"

#include "meta/FlowReferencer.h"
#include "meta/PrizeRewarders.h"

namespace spider {

void FlowManager::ContinueFlow() {
    // The cast keeps the subtraction signed: an empty list gives -1, which the starting index
    // already meets.
    if (flowIndex >= static_cast<int>(Tasks.size()) - 1) return;
    // The index moves before the step runs, because a step that hands on at once re-enters this
    // method.
    ++flowIndex;
    FlowReferencer* refs = FlowReferencer::Inst();
    if (!refs) return;
    switch (Tasks[static_cast<size_t>(flowIndex)]) {
        case FlowTask::OpenLevelUpPanel:
            if (auto* l = refs->levelRewarder.get()) l->CheckLevelReward();
            break;
        case FlowTask::OpenDailyRewardPanel:
            if (auto* d = refs->dailyRewarder.get()) d->DailyRewarder();
            break;
        case FlowTask::AnimateGoldLevel:
            if (auto* l = refs->levelRewarder.get()) l->AnimateGoldLevel();
            break;
        case FlowTask::AnimateGoldDaily:
            if (auto* d = refs->dailyRewarder.get()) d->AnimateGoldDaily();
            break;
    }
}

void FlowFeedback::GiveFeedback() {
    if (auto* refs = FlowReferencer::Inst())
        if (auto* flow = refs->flowManager.get()) flow->ContinueFlow();
}

}  // namespace spider
