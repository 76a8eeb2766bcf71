#pragma once
// The game's spider: a round-bodied, eight-legged emblem drawn on card backs and the menu.
#include "platform/painter.h"

namespace spider::art {

struct SpiderLook {
    Color bodyTop;  // shading of the body, lit from above
    Color bodyBottom;
    Color outline;
    Color shine;  // the highlight on the abdomen
};

// A spider centred at (cx, cy), about `size` pixels across with its legs.
void DrawSpider(Painter& canvas, float cx, float cy, float size, const SpiderLook& look);

// A radial web: `spokes` threads from the centre and `rings` sagging rounds between them.
void DrawWeb(Painter& canvas, float cx, float cy, float radius, int spokes, int rings, Color thread, float width);

}  // namespace spider::art
