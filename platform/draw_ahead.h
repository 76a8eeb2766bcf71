#pragma once
// Pictures a coming screen is known to show, placed as it will show them (screen pixels).
// The window scales them to their size on screen while the current screen stands still, so
// the coming screen's first frame need not. Main thread only.
#include <vector>

#include "platform/render.h"

namespace spider {

class DrawAhead {
public:
    static void Add(DrawList list);
    // Everything added since the last call.
    static std::vector<DrawList> Take();
};

}  // namespace spider
