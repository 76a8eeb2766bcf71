#include "platform/engine_state.h"

#include <memory>

#include "platform/ad_sdk.h"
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
    AdSdk::Reset();
    // The new state is in place before the old one goes, so whatever the old one's
    // destruction reaches finds a whole engine.
    detail::Slot() = std::make_unique<detail::EngineState>();
}

}  // namespace spider
