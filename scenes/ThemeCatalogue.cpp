#include "scenes/ThemeCatalogue.h"

#include <future>
#include <utility>
#include <vector>

#include "scenes/art/AnimatedBackground.h"
#include "scenes/art/CardArt.h"
#include "scenes/art/TableArt.h"

namespace spider {
namespace {

// The art is drawn on worker threads, one piece each, so start-up waits only for the
// slowest piece rather than for all of them in turn. Where no thread can be had, a piece
// is drawn when it is collected instead.
template <typename F>
auto Draw(F f) {
    return std::async(std::launch::async | std::launch::deferred, std::move(f));
}

ThemeInfo Entry(ThemeType type, size_t position) {
    ThemeInfo t;
    t.Type = type;
    t.Id = static_cast<int32_t>(position);
    return t;
}

}  // namespace

ThemePack BuildThemePack() {
    const art::TableStyle pictures[] = {art::TableStyle::GreenFelt, art::TableStyle::BlueFelt,
                                        art::TableStyle::BurgundyVelvet, art::TableStyle::WarmWood};
    std::vector<std::future<std::pair<SpriteRef, SpriteRef>>> tables;
    for (art::TableStyle style : pictures)
        tables.push_back(Draw([style] {
            SpriteRef table = art::MakeTable(style);
            return std::pair{table, art::MakeTableShopIcon(style, table)};
        }));
    auto night = Draw([] {
        art::AnimatedBackgroundSprites sprites{art::MakeTable(art::TableStyle::NightSky), art::MakeLightMote(),
                                               art::MakeLightRay()};
        return std::pair{sprites, art::MakeTableShopIcon(art::TableStyle::NightSky, sprites.base)};
    });
    std::vector<std::future<std::pair<SpriteRef, SpriteRef>>> backs;
    for (int i = 0; i < art::kCardBackStyleCount; ++i)
        backs.push_back(Draw([style = static_cast<art::CardBackStyle>(i)] {
            return std::pair{art::MakeCardBack(style), art::MakeCardBackShopIcon(style)};
        }));
    std::vector<std::future<CardDesign>> designs;
    for (int i = 0; i < art::kCardDesignStyleCount; ++i)
        designs.push_back(Draw([style = static_cast<art::CardDesignStyle>(i)] { return art::MakeCardDesign(style); }));

    ThemePack pack;
    for (auto& table : tables) {
        ThemeInfo t = Entry(ThemeType::Background, pack.BackgroundThemes.size());
        std::tie(t.InGameSprite, t.ShopIcon) = table.get();
        pack.BackgroundThemes.push_back(std::move(t));
    }
    {
        ThemeInfo t = Entry(ThemeType::Dynamic_BG, pack.BackgroundThemes.size());
        auto [sprites, icon] = night.get();
        // The still picture stands in wherever a sprite is wanted.
        t.InGameSprite = sprites.base;
        t.ShopIcon = icon;
        t.Dynamic_BG = [sprites](Transform* parent) { return art::BuildNightSkyBackground(parent, sprites); };
        pack.BackgroundThemes.push_back(std::move(t));
    }
    for (auto& back : backs) {
        ThemeInfo t = Entry(ThemeType::Card_Back, pack.CardBackThemes.size());
        std::tie(t.InGameSprite, t.ShopIcon) = back.get();
        pack.CardBackThemes.push_back(std::move(t));
    }
    for (size_t i = 0; i < designs.size(); ++i) {
        ThemeInfo t = Entry(ThemeType::Card_Design, pack.CardDesignThemes.size());
        t.CardDesignInfo = designs[i].get();
        // Drawn here, not on a worker: the shop tile carries text.
        t.CardDesignInfo.ShopIcon = art::MakeDesignShopIcon(static_cast<art::CardDesignStyle>(i), t.CardDesignInfo);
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
