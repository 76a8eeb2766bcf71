#pragma once
// Generated art of the store screens: the tiles' cards, heaps of gold coins growing with the
// pack, a glow behind them, ribbons and the gold store's header.
#include "platform/sprite.h"

namespace spider::art {

SpriteRef StoreTile();          // a deep violet card with a gold rim (nine-sliced)
SpriteRef StoreTileHighlight(); // the same, warmer, for the best-value pack
SpriteRef StoreWindow();        // the gold store's own window (nine-sliced)
SpriteRef StoreHeader();        // a gold banner (nine-sliced)
SpriteRef RibbonBadge();        // a red pill for "POPULAR" and "-50%" (nine-sliced)
SpriteRef PriceTag();           // a green price button (nine-sliced)
SpriteRef CoinGlow();           // a soft golden radiance
SpriteRef CoinHeap(int tier);   // tier 1..6: from a few stacked coins to a great hoard
SpriteRef PlusBadge();          // a green disc with a white plus

}  // namespace spider::art
