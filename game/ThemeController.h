#pragma once
// Dresses the game scene's cards and stock in the chosen card back and card design.
#include "game/ThemePack.h"
#include "platform/object.h"

namespace spider {

class HintCard;

class ThemeController : public Component {
public:
    void SetThemesOnStart();
    void ChangeDeckBackground(int32_t index);
    void ChangeDeckFront(int32_t index);
    void ChangeCornerPileBackground();
    // A hint ghost takes the saved card design.
    void ChangeHintCardsDesign(HintCard& card);
    // A card back or card design chosen in the theme shop; other kinds are not the table's.
    void ThemeChangeHandler(ThemeType themeType, int32_t themeId);
};

}  // namespace spider
