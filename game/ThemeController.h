#pragma once
// Dresses the game scene's cards and stock in the chosen card back and card design.
#include "platform/object.h"

namespace spider {

class ThemeController : public Component {
public:
    void SetThemesOnStart();
    void ChangeDeckBackground(int32_t index);
    void ChangeDeckFront(int32_t index);
    void ChangeCornerPileBackground();
};

}  // namespace spider
