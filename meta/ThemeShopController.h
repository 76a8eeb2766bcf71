#pragma once
// The theme shop: one tab per kind (backgrounds, card backs, card designs), each a grid of
// tiles built from the catalogue the first time the tab opens. The tile in use shows its
// in-use face, every other one its use button. Using a tile stores the theme's id, raises
// one of the two events below and reports the choice.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/ThemePack.h"
#include "platform/event.h"
#include "platform/object.h"

namespace spider {

class Button;
class Image;
class ThemeShopPanel;

// One tile.
class ThemeItem : public Component {
public:
    Ref<GameObject> ActivePanel;  // the in-use face
    Ref<GameObject> CanUsePanel;  // the face with the use button
    Ref<Image> ItemIcon;
    int32_t ItemIndex = 0;

    void InitializeThemeItem(const ThemeInfo& themeInfo, ThemeShopPanel& shopPanel, bool isSelected, int32_t itemIndex);
    void SetUseCondition(bool inUse);
    void OnUsePressed();
    int32_t themeId() const { return _themeId; }

    void Describe(Dump& out) const override;

private:
    int32_t _themeId = 0;
    Ref<ThemeShopPanel> _themeShopPanel;
};

// One tab's page.
class ThemeShopPanel : public Component {
public:
    ThemeType PanelType = ThemeType::Background;
    bool IsInitialized = false;
    // Makes a tile under the page's grid (the tile template).
    std::function<ThemeItem*(Transform* parent)> _themeItemPrefab;
    Ref<GameObject> _shopContent;
    std::vector<Ref<ThemeItem>> _panelItems;
    int32_t _activeItemIndex = 0;

    void InitializePanel(const std::vector<ThemeInfo>& themeInfos);
    void OnThemeItemUsePressed(int32_t itemId, int32_t itemIndex);
};

class ThemeShopController : public Component {
public:
    // A card back or card design was used: the kind and the theme's id.
    inline static EventT<ThemeType, int32_t> OnCardThemeChanged;
    // A background was used: its id.
    inline static EventT<int32_t> OnBackgroundChanged;

    const ThemePack* _themePack = nullptr;
    std::vector<Ref<ThemeShopPanel>> _shopPanels;
    std::vector<Ref<Button>> _tabButtons;
    bool _opening = true;
    int32_t _activePanelIndex = 0;

    void OnPanelButtonPressed(int32_t panelIndex);

    void Describe(Dump& out) const override;

protected:
    void Start() override;

private:
    void ShowTab(size_t index, bool shown);
};

}  // namespace spider
