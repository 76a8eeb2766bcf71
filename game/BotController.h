#pragma once
// The developer auto-player.
#include "platform/object.h"

namespace spider {

class BotController : public Component {
public:
    static bool IsBotActive() { return active_; }

private:
    static inline bool active_ = false;
};

}  // namespace spider
