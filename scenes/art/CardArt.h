#pragma once
// Generated card art: faces, backs, suit icons, face pictures, the highlight frame and the
// dark overlay, the column placeholders, and the two card designs built from them.
//
// Card-sized sprites are 360 × 504 px at 200 px per unit (1.8 × 2.52 units, centred).
// Suit icons are 256 px at 256 px per unit (one unit). Face pictures are 333 × 410 px at
// 256 px per unit (about 1.3 × 1.6 units).
#include <string>

#include "foundation/CardType.h"
#include "game/ThemePack.h"
#include "platform/sprite.h"

namespace spider::art {

constexpr int kCardPixelWidth = 360;
constexpr int kCardPixelHeight = 504;
constexpr float kCardPixelsPerUnit = 200;
constexpr int kSuitIconPixels = 256;
constexpr float kSuitIconPixelsPerUnit = 256;
constexpr int kFacePictureWidth = 333;
constexpr int kFacePictureHeight = 410;
constexpr float kFacePicturePixelsPerUnit = 256;
constexpr int kCardBackShopIconWidth = kCardPixelWidth / 2;
constexpr int kCardBackShopIconHeight = kCardPixelHeight / 2;
constexpr int kDesignShopIconPixels = 256;

enum class CardBackStyle { BlueLattice = 0, RedWeave = 1, SpiderWeb = 2, GoldDeco = 3 };
constexpr int kCardBackStyleCount = 4;

enum class CardDesignStyle { Classic = 0, Modern = 1 };
constexpr int kCardDesignStyleCount = 2;

// Each call draws afresh; the catalogue keeps what it builds. Unless noted, they may run
// on worker threads side by side.
SpriteRef MakeCardFace(CardDesignStyle style);
SpriteRef MakeCardBack(CardBackStyle style);
SpriteRef MakeCardBackShopIcon(CardBackStyle style);
SpriteRef MakeSuitIcon(CardDesignStyle style, CardType suit);
// The Jack (11), Queen (12) or King (13) of a suit in the classic design.
SpriteRef MakeFacePicture(CardType suit, int value);
// Two cards of the design fanned out, for its shop tile. Draws text: main thread only.
SpriteRef MakeDesignShopIcon(CardDesignStyle style, const CardDesign& design);
// Everything but the shop icon, which needs the text renderer; safe on any thread.
CardDesign MakeCardDesign(CardDesignStyle style);

// Sprites every design shares, drawn once on first use.
struct CardSprites {
    SpriteRef light;          // golden glow ring, clear inside
    SpriteRef darkPanel;      // translucent dark card
    SpriteRef emptyColumn;    // outline where a column is empty
    SpriteRef completedPile;  // outline where completed sets go
};
const CardSprites& SharedCardSprites();

std::string CardBackName(CardBackStyle style);
std::string CardDesignName(CardDesignStyle style);
std::string SuitIconName(CardDesignStyle style, CardType suit);
std::string FacePictureName(CardType suit, int value);

}  // namespace spider::art
