#pragma once
// The settings panel and the theme shop, built the same way in the menu and in the game.

namespace spider {

class GameObject;

// The settings panel (hidden) on `canvas`: the four switches, the suit tabs with their
// confirmation, the language tabs with their apply button, and the three theme pickers.
// Returns the panel's root, which opens and closes it.
GameObject* BuildSettingsPanel(GameObject* canvas);

// The theme shop (hidden) on `canvas`: a tab per theme kind, each a grid of tiles.
GameObject* BuildThemeShopPanel(GameObject* canvas);

}  // namespace spider
