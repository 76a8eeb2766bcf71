#pragma once
// What tests may read of the engine's inside, which the game never sees.
#include <cstdint>

#include "platform/engine.h"

namespace spider {

struct EngineInternals {
    static int64_t LiveComponentCount() { return Engine::Get().LiveComponentCount(); }
};

}  // namespace spider
