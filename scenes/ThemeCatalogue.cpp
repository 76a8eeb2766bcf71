/*
 * Assembles the theme catalogue as three lists: backgrounds, card backs and card designs. Most
 * pictures are wrapped in Deferred, which gets a name, a size and a function that draws the
 * picture later, so those functions capture what they need by value. Entries are appended in a
 * fixed order and take their Id from the list's length at that moment. DefaultThemePack keeps one
 * catalogue for the whole program, while BuildThemePack makes a new one on each call.
 */
#include "scenes/ThemeCatalogue.h"

#include <utility>
#include <vector>

#include "scenes/art/AnimatedBackground.h"
#include "scenes/art/ArtCommon.h"
#include "scenes/art/CardArt.h"
#include "scenes/art/TableArt.h"

namespace spider {
namespace {

// Pass the list's size before the entry is pushed: the first entry gets Id 0, the second Id 1.
// Pushing anything in between would break the match between Id and position.
ThemeInfo Entry(ThemeType type, size_t position) {
    ThemeInfo t;
    t.Type = type;
    t.Id = static_cast<int32_t>(position);
    return t;
}

using art::Deferred;

SpriteRef Table(art::TableStyle style) {
    return Deferred("Table_" + art::TableName(style), art::kTablePixelWidth, art::kTablePixelHeight,
                    art::kTablePixelsPerUnit, [style] { return art::MakeTable(style); });
}

// The drawing function keeps its own handle to the table picture, so the icon can be drawn from it
// after this call has returned.
SpriteRef TableShopIcon(art::TableStyle style, const SpriteRef& table) {
    return Deferred("TableShop_" + art::TableName(style), art::kTableShopIconWidth, art::kTableShopIconHeight, 100,
                    [style, table] { return art::MakeTableShopIcon(style, table); });
}

}  // namespace

// Only sizes and names are made here: each picture is drawn the first time something
// shows it (the chosen table, back and design in play; the others in the shop).
ThemePack BuildThemePack() {
    ThemePack pack;
    // The order here decides the Ids: green felt is 0 and warm wood 3, which leaves 4 for the
    // animated background. Inserting a style shifts the Ids after it.
    const art::TableStyle pictures[] = {art::TableStyle::GreenFelt, art::TableStyle::BlueFelt,
                                        art::TableStyle::BurgundyVelvet, art::TableStyle::WarmWood};
    for (art::TableStyle style : pictures) {
        ThemeInfo t = Entry(ThemeType::Background, pack.BackgroundThemes.size());
        t.InGameSprite = Table(style);
        t.ShopIcon = TableShopIcon(style, t.InGameSprite);
        pack.BackgroundThemes.push_back(std::move(t));
    }
    {
        ThemeInfo t = Entry(ThemeType::Dynamic_BG, pack.BackgroundThemes.size());
        art::AnimatedBackgroundSprites sprites{
            Table(art::TableStyle::NightSky),
            Deferred("LightMote", art::kLightMotePixels, art::kLightMotePixels, 100, [] { return art::MakeLightMote(); }),
            Deferred("LightRay", art::kLightRayWidth, art::kLightRayHeight, 100, [] { return art::MakeLightRay(); })};
        // The still picture stands in wherever a sprite is wanted.
        t.InGameSprite = sprites.base;
        t.ShopIcon = TableShopIcon(art::TableStyle::NightSky, sprites.base);
        // The builder keeps copies of the sprite handles, because the local bundle is gone by the
        // time it is called.
        t.Dynamic_BG = [sprites](Transform* parent) { return art::BuildNightSkyBackground(parent, sprites); };
        pack.BackgroundThemes.push_back(std::move(t));
    }
    for (int i = 0; i < art::kCardBackStyleCount; ++i) {
        // The loop casts plain numbers to styles, so the enum values must run without gaps from 0
        // to the count minus one. The card designs below rely on the same rule.
        const auto style = static_cast<art::CardBackStyle>(i);
        ThemeInfo t = Entry(ThemeType::Card_Back, pack.CardBackThemes.size());
        t.InGameSprite = Deferred("CardBack_" + art::CardBackName(style), art::kCardPixelWidth, art::kCardPixelHeight,
                                  art::kCardPixelsPerUnit, [style] { return art::MakeCardBack(style); });
        t.ShopIcon = Deferred("CardBackShop_" + art::CardBackName(style), art::kCardBackShopIconWidth,
                              art::kCardBackShopIconHeight, art::kCardPixelsPerUnit / 2,
                              [style] { return art::MakeCardBackShopIcon(style); });
        pack.CardBackThemes.push_back(std::move(t));
    }
    for (int i = 0; i < art::kCardDesignStyleCount; ++i) {
        const auto style = static_cast<art::CardDesignStyle>(i);
        ThemeInfo t = Entry(ThemeType::Card_Design, pack.CardDesignThemes.size());
        t.CardDesignInfo = art::MakeCardDesign(style);
        // The design must be filled in first, because the drawing function captures a copy of it.
        // That copy is taken before the new icon is assigned, so the icon's function does not hold
        // the icon itself.
        t.CardDesignInfo.ShopIcon =
            Deferred("DesignShop_" + art::CardDesignName(style), art::kDesignShopIconPixels, art::kDesignShopIconPixels,
                     art::kDesignShopIconPixels,
                     [style, design = t.CardDesignInfo] { return art::MakeDesignShopIcon(style, design); });
        t.ShopIcon = t.CardDesignInfo.ShopIcon;
        pack.CardDesignThemes.push_back(std::move(t));
    }
    return pack;
}

const ThemePack& DefaultThemePack() {
    static const ThemePack pack = BuildThemePack();
    return pack;
}

}  // namespace spider
