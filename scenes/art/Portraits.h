#pragma once
// The classic face pictures drawn straight into a painter, for pictures within pictures
// (the shop tile of a design) where a bitmap would only be scaled down again.
#include "foundation/CardType.h"
#include "platform/painter.h"

namespace spider::art {

// The Jack, Queen or King of a suit in the picture's own space (333 × 410), under the
// painter's current transform.
void PaintFacePicture(Painter& painter, CardType suit, int value);

}  // namespace spider::art
