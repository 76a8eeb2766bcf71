#pragma once
// The registry of a scene's gold counter and coin fly-in, set up by the scene builder. The
// menu's reward flow adds its sequencer and prize panels here.
#include "foundation/Singletons.h"

namespace spider {

class GoldAnimator;
class GoldPanel;

class FlowReferencer : public SingletonInScene<FlowReferencer> {
public:
    Ref<GoldAnimator> goldAnimator;
    Ref<GoldPanel> goldPanel;
};

}  // namespace spider
