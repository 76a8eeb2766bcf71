#pragma once
// The registry of a scene's gold counter and coin fly-in, set up by the scene builder. The
// menu's reward flow adds its sequencer and prize panels here.
#include "foundation/Singletons.h"

namespace spider {

class DailyRewardController;
class FlowManager;
class GoldAnimator;
class GoldPanel;
class LevelRewarder;

class FlowReferencer : public SingletonInScene<FlowReferencer> {
public:
    Ref<FlowManager> flowManager;  // absent in the game scene
    Ref<GoldAnimator> goldAnimator;
    Ref<GoldPanel> goldPanel;
    Ref<LevelRewarder> levelRewarder;
    Ref<DailyRewardController> dailyRewarder;
};

}  // namespace spider
