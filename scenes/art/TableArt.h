#pragma once
// Generated table art: felt backgrounds, their shop tiles, the animated night table's
// pieces, and the menu's spider emblem.
//
// Backgrounds are 960 × 540 px at 47 px per unit: about 20.4 × 11.5 units, the view of a
// 16:9 game camera of size 5.75, scaled up by the background holder to cover wider views.
#include <string>

#include "platform/sprite.h"

namespace spider::art {

constexpr int kTablePixelWidth = 960;
constexpr int kTablePixelHeight = 540;
constexpr float kTablePixelsPerUnit = 47;
constexpr int kTableShopIconWidth = 256;
constexpr int kTableShopIconHeight = 144;
constexpr int kLightMotePixels = 64;
constexpr int kLightRayWidth = 128;
constexpr int kLightRayHeight = 1024;

enum class TableStyle { GreenFelt = 0, BlueFelt = 1, BurgundyVelvet = 2, WarmWood = 3, NightSky = 4 };
constexpr int kTableStyleCount = 5;

std::string TableName(TableStyle style);

// Each call draws afresh; the catalogue keeps what it builds.
SpriteRef MakeTable(TableStyle style);
// The shop tile: the table picture made small, with a light rim.
SpriteRef MakeTableShopIcon(TableStyle style, const SpriteRef& table);
// The night table's moving parts: a soft light mote and a long, faint ray of light.
SpriteRef MakeLightMote();
SpriteRef MakeLightRay();
// A gold spider on its web, 512 px at 100 px per unit; drawn once on first use.
SpriteRef SpiderEmblem();

}  // namespace spider::art
