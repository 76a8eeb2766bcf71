/*
 * Ties input, UI pointer, tween and analytics work to three points of the engine's frame.
 */
#include "platform/frame_hooks.h"

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/tween_runner.h"
#include "platform/ui.h"

namespace spider {

void InstallFrameHooks() {
    Engine& engine = Engine::Get();
    // Hooks added by other code go too, so those must be added after this call.
    engine.ClearFrameHooks();
    engine.AddFrameHook(FramePhase::AfterInput, [] {
        Input::BeginFrame();
        EventSystem::Process();
    });
    engine.AddFrameHook(FramePhase::AfterUpdate, [] { TweenRunner::Get().Update(); });
    engine.AddFrameHook(FramePhase::BeforeRender, [] { Analytics::Tick(); });
}

}  // namespace spider
