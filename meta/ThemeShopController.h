#pragma once
// The theme shop's two events: a card back or card design chosen (to the table's theme
// application, while a game scene is open) and a background chosen (to the background
// holder).
#include <cstdint>

#include "game/ThemePack.h"
#include "platform/event.h"

namespace spider {

class ThemeShopController {
public:
    inline static EventT<ThemeType, int32_t> OnCardThemeChanged;
    inline static EventT<ThemeType, int32_t> OnBackgroundChanged;
};

}  // namespace spider
