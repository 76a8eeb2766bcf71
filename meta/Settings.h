#pragma once
// The settings panel, the same in the main menu and the game: four switches of the record
// (left-handed table, sound, reminders, deals onto empty columns), the suit count of the
// next game behind a confirmation, and the language, applied by its own button. When the
// panel closes it reports the theme changes the pickers flagged.
//
// A switch object is drawn by its children: child 1 shows when on, child 2 when off.
#include <array>
#include <cstdint>
#include <string>

#include "game/InputGate.h"
#include "platform/event.h"
#include "platform/object.h"

namespace spider {

class Settings : public Component {
public:
    // Raised after every suit change; the main menu's play buttons follow it.
    inline static Event OnSuitChanged;

    Ref<GameObject> _toggleLeftHand;
    Ref<GameObject> _toggleSound;
    Ref<GameObject> _toggleNotification;
    Ref<GameObject> _toggleEmptyColumnDistribute;
    std::array<Ref<GameObject>, 4> _activateImages;  // by suit count, 0 to 3
    Ref<GameObject> _suitAskPopup;
    std::array<Ref<GameObject>, 8> _langToggles;  // by language index
    int32_t _selectedIndex = 0;
    int32_t _selectedIndexLanguage = 0;
    std::string _selectedLang;
    bool _opening = true;

    void ToggleLeftHanded(bool isOpen);
    void ToggleSound(bool isOpen);
    void ToggleNotification(bool sendNotif);
    void ToggleEmptyColumnDistribute(bool isOpen);
    void OpenPopup(int32_t index);
    void ChangeSuitAfterAsked();
    void ChangeSuit(int32_t index);
    void ChangeLanguageIndex(int32_t index);
    void ChangeLanguage();

    void Describe(Dump& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The game scene is open when its registry is alive.
    static bool InGameScene();
    static void DrawToggle(const Ref<GameObject>& toggle, bool isOpen);
    void ToggleSwitcher(const Ref<GameObject>& toggle, bool isOpen);
    void ChangeHand();
    void FirstShowing();
    void ReportThemeChanges();

    bool shown_ = false;
    // No touch reaches the table while the panel is shown in the game.
    InputHold inputHold_;
};

}  // namespace spider
