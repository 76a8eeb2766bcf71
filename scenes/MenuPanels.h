#pragma once
// The menu's panels: profile, statistics, settings, theme shop and rate-us.

namespace spider {

class GameObject;
class MainMenu;
class ReferencesMenu;
class AdRewardController;

struct MenuPanels {
    GameObject* profile = nullptr;
    GameObject* statistics = nullptr;
    GameObject* settings = nullptr;
    GameObject* themeShop = nullptr;
    GameObject* rateUs = nullptr;
};

// Builds them hidden on `canvas` and registers the profile and statistics with `refs`.
MenuPanels BuildMenuPanels(GameObject* canvas, MainMenu& menu, ReferencesMenu& refs, AdRewardController& ads);

}  // namespace spider
