#include "scenes/art/EffectArt.h"

#include "scenes/art/ArtCommon.h"
#include "scenes/art/SpiderShape.h"

namespace spider::art {

SpriteRef SpiderDropSprite() {
    static const SpriteRef sprite = [] {
        const float cx = 128;
        Painter c(256, 256);
        DrawGoldSpider(c, cx, cx + 6, 200, {6, 8}, 2.5f, 0.5f);
        return ToSprite("SpiderDrop", c, 100);
    }();
    return sprite;
}

}  // namespace spider::art
