#pragma once
// Dresses a card face (a playing card or a hint's ghost) in a card design.
#include "foundation/CardType.h"
#include "platform/sprite_renderer.h"

namespace spider {

struct CardDesign;

struct CardFaceParts {
    SpriteRenderer* icon = nullptr;
    WorldText* name = nullptr;
    SpriteRenderer* background = nullptr;
    SpriteRenderer* smallIcon = nullptr;
};

// Face picture or suit icon with their place and scale, rank font and colour, face
// background and small icon.
void DressCardFace(const CardFaceParts& face, const CardDesign& design, CardType type, CardColor color, int32_t value);

}  // namespace spider
