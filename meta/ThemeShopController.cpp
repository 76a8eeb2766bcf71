/*
 * Runs the theme shop from tab press to stored choice. ThemeShopController shows one page at a
 * time and has it build its tiles on first opening. A pressed tile switches its own face and
 * passes its id and index to its page. The page then stores the id in the player's record, raises
 * the matching event, asks for a save, reports the choice and releases the tile used before. Tile
 * indices equal places in the theme list, which is how the page finds the old tile.
 */
#include "meta/ThemeShopController.h"

#include <string>

#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "services/AnalyticsTypes.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

void MenuSound(SoundClip clip) {
    if (auto* s = SoundController::Inst()) s->PlayMenuSound(clip);
}

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* obj = g.get()) obj->SetActive(on);
}

// Any type other than the first two reads the card design, matching the default branch of
// OnThemeItemUsePressed.
int32_t StoredId(const PlayerSaveData& d, ThemeType type) {
    switch (type) {
        case ThemeType::Background: return d.Background;
        case ThemeType::Card_Back: return d.CardBackground;
        default: return d.CardFront;
    }
}

}  // namespace

// ---- ThemeItem ----

void ThemeItem::InitializeThemeItem(const ThemeInfo& themeInfo, ThemeShopPanel& shopPanel, bool isSelected,
                                    int32_t itemIndex) {
    _themeId = themeInfo.Id;
    _themeShopPanel = &shopPanel;
    ItemIndex = itemIndex;
    if (Image* icon = ItemIcon.get()) icon->sprite = themeInfo.ShopIcon;
    if (isSelected)
        Show(ActivePanel, true);
    else
        Show(CanUsePanel, true);
}

// Keeps exactly one of the two faces showing.
void ThemeItem::SetUseCondition(bool inUse) {
    Show(CanUsePanel, !inUse);
    Show(ActivePanel, inUse);
}

void ThemeItem::OnUsePressed() {
    // The tile marks itself first; the page afterwards only has to release the previous one.
    SetUseCondition(true);
    if (ThemeShopPanel* panel = _themeShopPanel.get()) panel->OnThemeItemUsePressed(_themeId, ItemIndex);
}

void ThemeItem::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("id", _themeId);
    out.Set("inUse", ActivePanel && ActivePanel->activeSelf());
}

// ---- ThemeShopPanel ----

void ThemeShopPanel::InitializePanel(const std::vector<ThemeInfo>& themeInfos) {
    // One empty slot per theme up front, so a tile's index equals its theme's place even if making
    // tiles stops early; lookups check for an empty slot.
    _panelItems.assign(themeInfos.size(), Ref<ThemeItem>());
    const int32_t stored = StoredId(UltimateScript::Inst()->PlayerData(), PanelType);
    GameObject* content = _shopContent.get();
    for (size_t i = 0; i < themeInfos.size(); ++i) {
        ThemeItem* item = _themeItemPrefab && content ? _themeItemPrefab(&content->transform()) : nullptr;
        if (!item) {
            Debug::LogError("The theme shop could not make a tile");
            break;
        }
        _panelItems[i] = item;
        const bool selected = stored == themeInfos[i].Id;
        item->InitializeThemeItem(themeInfos[i], *this, selected, static_cast<int32_t>(i));
        // If no theme matches the stored id, the index keeps its earlier value, 0 at first.
        // Releasing that tile later merely shows its use button again.
        if (selected) _activeItemIndex = static_cast<int32_t>(i);
    }
    IsInitialized = true;
}

void ThemeShopPanel::OnThemeItemUsePressed(int32_t itemId, int32_t itemIndex) {
    PlayerSaveData& d = UltimateScript::Inst()->PlayerData();
    const char* prefix = "card_design_";
    switch (PanelType) {
        case ThemeType::Card_Back:
            // In each branch the id is stored before the event, so a listener that reads the
            // record finds the new choice.
            d.CardBackground = itemId;
            if (!ThemeShopController::OnCardThemeChanged.Empty())
                ThemeShopController::OnCardThemeChanged.Invoke(PanelType, itemId);
            prefix = "card_back_";
            break;
        case ThemeType::Background:
            d.Background = itemId;
            if (!ThemeShopController::OnBackgroundChanged.Empty()) ThemeShopController::OnBackgroundChanged.Invoke(itemId);
            prefix = "background_";
            break;
        default:
            d.CardFront = itemId;
            if (!ThemeShopController::OnCardThemeChanged.Empty())
                ThemeShopController::OnCardThemeChanged.Invoke(PanelType, itemId);
            break;
    }
    UltimateScript::Inst()->RequestSave();
    // The reported value joins the kind and the id: card back 3 is sent as "card_back_3".
    if (auto* fc = FirebaseController::Instance())
        fc->SendCustomEvent("theme_select", "theme", prefix + std::to_string(itemId), AnalyticsNoValue::Double,
                            AnalyticsNoValue::Int);
    // Pressing the tile already in use must not release it, or it would lose the in-use face it
    // has just set. Going from tile 2 to tile 5 releases tile 2.
    if (_activeItemIndex != itemIndex && _activeItemIndex >= 0 &&
        _activeItemIndex < static_cast<int32_t>(_panelItems.size()))
        if (ThemeItem* old = _panelItems[static_cast<size_t>(_activeItemIndex)].get()) old->SetUseCondition(false);
    _activeItemIndex = itemIndex;
    MenuSound(SoundClip::Select_Tab);
}

// ---- ThemeShopController ----

void ThemeShopController::Start() {
    // Marks the first page as opened by the shop itself, so OnPanelButtonPressed plays no tab
    // sound for it.
    _opening = true;
    OnPanelButtonPressed(_activePanelIndex);
}

// Pages and tabs are checked separately, as the two lists may differ in length. The open tab's
// button is not interactable, so it cannot be pressed again while its page shows.
void ThemeShopController::ShowTab(size_t index, bool shown) {
    if (index < _shopPanels.size())
        if (ThemeShopPanel* page = _shopPanels[index].get()) page->gameObject().SetActive(shown);
    if (index < _tabButtons.size())
        if (Button* tab = _tabButtons[index].get()) {
            tab->interactable = !shown;
            if (Graphic* highlight = tab->targetGraphic.get()) highlight->SetEnabled(shown);
        }
}

void ThemeShopController::OnPanelButtonPressed(int32_t panelIndex) {
    if (panelIndex < 0 || static_cast<size_t>(panelIndex) >= _shopPanels.size()) return;
    if (panelIndex != _activePanelIndex) {
        // The old page is hidden while _activePanelIndex still names it; updating the index first
        // would hide the new one.
        ShowTab(static_cast<size_t>(_activePanelIndex), false);
        _activePanelIndex = panelIndex;
    }
    ShowTab(static_cast<size_t>(panelIndex), true);
    ThemeShopPanel* page = _shopPanels[static_cast<size_t>(panelIndex)].get();
    // Tiles are built once per page. Without a theme pack the page stays uninitialised, and a
    // later opening tries again.
    if (page && !page->IsInitialized && _themePack) page->InitializePanel(_themePack->GetTheme(page->PanelType));
    if (!_opening) MenuSound(SoundClip::Tab_Selection_Upper);
    _opening = false;
}

void ThemeShopController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("activePanelIndex", _activePanelIndex);
}

}  // namespace spider
