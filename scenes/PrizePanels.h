#pragma once
// The menu's reward flow: the sequencer and its registry, the level-up and daily prize
// panels with their spinners, the gold counter and the coins that fly to it.
namespace spider {

class AdRewardController;
class FlowReferencer;
class GameObject;

// The sequencer and the prize controllers, made before the menu so the sequencer resets
// before the menu's start begins the flow.
FlowReferencer* BuildRewardFlow();
// The panels on `panelCanvas`, the gold counter on `menuCanvas`.
void BuildPrizePanels(FlowReferencer& refs, GameObject* menuCanvas, GameObject* panelCanvas, AdRewardController& ads);

}  // namespace spider
