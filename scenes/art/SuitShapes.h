#pragma once
// The four suit outlines as canvas paths, for suit icons, face pictures, card backs and
// shop tiles.
#include "foundation/CardType.h"
#include "platform/painter.h"

namespace spider::art {

// How a suit is shaped: the classic card-room outline or a rounder, heavier modern one.
enum class SuitShape { Classic, Modern };

// Adds the suit's outline to the current path, centred at (cx, cy), filling a box `size`
// pixels high. Sub-paths wind the same way, so one fill covers the whole shape.
void AddSuitPath(Painter& canvas, CardType suit, float cx, float cy, float size, SuitShape shape = SuitShape::Classic);

// A filled suit with a soft top-to-bottom shading of `base`.
void FillSuit(Painter& canvas, CardType suit, float cx, float cy, float size, Color base,
              SuitShape shape = SuitShape::Classic);

}  // namespace spider::art
