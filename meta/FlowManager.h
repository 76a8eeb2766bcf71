#pragma once
// The menu's reward flow: a scene-defined list of steps run one after another; a step hands
// on at once or opens a prize panel whose claim hands on later.
#include <vector>

#include "platform/object.h"

namespace spider {

enum class FlowTask : int { OpenLevelUpPanel = 0, OpenDailyRewardPanel = 1, AnimateGoldLevel = 2, AnimateGoldDaily = 3 };

class FlowManager : public Component {
public:
    std::vector<FlowTask> Tasks;
    int flowIndex = -1;

    // Runs the next step; nothing once the last one has run.
    void ContinueFlow();

protected:
    void Start() override { flowIndex = -1; }
};

// Lets scene elements hand the flow on.
class FlowFeedback : public Component {
public:
    static void GiveFeedback();
};

}  // namespace spider
