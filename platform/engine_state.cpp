#include "platform/engine_state.h"

#include <memory>

#include "platform/analytics.h"
#include "platform/audio.h"

namespace spider {
namespace detail {
namespace {

std::unique_ptr<EngineState>& Slot() {
    static std::unique_ptr<EngineState> state = std::make_unique<EngineState>();
    return state;
}

}  // namespace

EngineState& State() { return *Slot(); }

}  // namespace detail

void Engine::Reset() {
    // The objects end first, while everything their hooks use still stands; then the
    // threads that could touch the state stop.
    detail::State().engine.Shutdown();
    Analytics::Shutdown();
    Audio::Shutdown();
    // The new state is in place before the old one goes, so whatever the old one's
    // destruction reaches finds a whole engine.
    auto fresh = std::make_unique<detail::EngineState>();
    // Objects the old state's end reaches must not take a remembered answer for a fresh one.
    fresh->hierarchyVersion = detail::State().hierarchyVersion + 1;
    fresh->transformVersion = detail::State().transformVersion + 1;
    fresh->structureVersion = detail::State().structureVersion + 1;
    fresh->enabledVersion = detail::State().enabledVersion + 1;
    fresh->sortingLayersVersion = detail::State().sortingLayersVersion + 1;
    detail::Slot() = std::move(fresh);
}

}  // namespace spider
