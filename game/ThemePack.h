#pragma once
// The table's look: the catalogue of backgrounds, card backs and card designs the player
// chooses from, and what a card design is made of.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/CardType.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace spider {

class WorldText;

enum class ThemeType : int32_t { Background = 0, Card_Back = 1, Card_Design = 2, Dynamic_BG = 3 };

// The rank font of a design: a weight the world text can draw.
struct FontAsset {
    std::string name = "Sans Bold";
    bool bold = true;

    void ApplyTo(WorldText& text) const;
    bool operator==(const FontAsset&) const = default;
};

// The art of the card faces.
struct CardDesign {
    std::vector<Color> CardColors;       // rank colour by CardColor
    std::vector<SpriteRef> CardIcons;    // suit icon by CardType
    Vec3 CardMainIconPosition;           // the main icon when it shows the suit icon
    Vec3 CardMainIconScale{1, 1, 1};
    SpriteRef CardBackground;            // the face
    SpriteRef ShopIcon;
    bool HasFaceIcons = false;           // Jack, Queen and King show a picture
    std::vector<SpriteRef> FaceIconsSpades;    // King, Queen, Jack
    std::vector<SpriteRef> FaceIconsClubs;
    std::vector<SpriteRef> FaceIconsHearts;
    std::vector<SpriteRef> FaceIconsDiamonds;
    Vec3 FaceIconPosition;               // the main icon when it shows a face picture
    Vec3 FaceIconScale{1, 1, 1};
    FontAsset CardFont;

    // The face picture of a Jack (11), Queen (12) or King (13): King first in each list.
    // Any other value, or a list too short, answers the suit icon instead.
    SpriteRef GetFaceIcon(CardType cardType, int32_t cardValue) const;
    // The suit icon; none when the design lacks it.
    SpriteRef GetCardIcon(CardType cardType) const;
    // The rank colour; black when the design lacks it.
    Color GetCardColor(CardColor cardColor) const;
};

// Builds an animated background under `parent` and returns its root.
using ObjectTemplate = std::function<GameObject*(Transform* parent)>;

// One catalogue entry.
struct ThemeInfo {
    ThemeType Type = ThemeType::Background;
    int32_t Id = 0;                 // what the record stores when this entry is chosen
    SpriteRef ShopIcon;
    SpriteRef InGameSprite;         // background picture or card back
    CardDesign CardDesignInfo;      // Card_Design entries
    ObjectTemplate Dynamic_BG;      // Dynamic_BG entries
};

class ThemePack {
public:
    std::vector<ThemeInfo> BackgroundThemes;
    std::vector<ThemeInfo> CardBackThemes;
    std::vector<ThemeInfo> CardDesignThemes;

    // Card_Back and Background give their lists; any other kind gives the designs.
    const std::vector<ThemeInfo>& GetTheme(ThemeType type) const;
    // By Id; an id no entry has answers the first entry (none when the list is empty).
    SpriteRef GetCardBack(int32_t cardBackId) const;
    const CardDesign& GetCardDesign(int32_t cardDesignId) const;
    // By position; a position outside the list answers the first entry. Null only when
    // the list is empty.
    const ThemeInfo* GetBackground(int32_t index) const;

    // One line for the log per saved choice the catalogue does not hold; such a choice is
    // drawn as the first entry and kept (the upgrade of old records stores card back 8).
    std::vector<std::string> ChoicesOutsideCatalogue(int32_t cardBackId, int32_t cardDesignId,
                                                     int32_t backgroundIndex) const;
};

}  // namespace spider
