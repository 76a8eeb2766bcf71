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

// The game's gold spider over its soft shadow, which falls `shadowOffset` pixels away (y down).
// The shadow is blurred at a quarter of the canvas size: it is soft anyway.
void DrawGoldSpider(Painter& canvas, float cx, float cy, float size, Vec2 shadowOffset, float shadowBlur,
                    float shadowAlpha);

// A radial web: `spokes` threads from the centre and `rings` sagging rounds between them.
void DrawWeb(Painter& canvas, float cx, float cy, float radius, int spokes, int rings, Color thread, float width);

}  // namespace spider::art
