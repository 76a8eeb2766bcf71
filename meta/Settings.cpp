/*
 * Writes the panel's choices into the player record and redraws the controls from it. A switch
 * handler stores its field, requests a save and then draws the switch. Suit and language go
 * through a pending index first: a tap stores it in a member, and a second call without arguments
 * applies it. The first enabling paints the whole panel from the record; each disabling ends the
 * touch hold and sends the theme changes the session has flagged.
 */
#include "meta/Settings.h"

#include "foundation/Constants.h"
#include "foundation/LocalizationManager.h"
#include "foundation/SessionDataContainer.h"
#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "platform/dump.h"
#include "services/AnalyticsTypes.h"
#include "services/FirebaseController.h"
#include "services/NotificationController.h"

namespace spider {
namespace {

// Precondition: the UltimateScript instance exists. The reference is to the record itself, so
// assigning through it changes the stored field, and Save then requests the write.
PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }
void Save() { UltimateScript::Inst()->RequestSave(); }

void MenuSound(SoundClip clip) {
    if (auto* s = SoundController::Inst()) s->PlayMenuSound(clip);
}

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* obj = g.get()) obj->SetActive(on);
}

// Compares the active scene's build index, while InGameScene looks for the game's registry. They
// are separate tests, so neither is simply the negation of the other.
bool InMenuScene() {
    Scene* active = SceneManager::GetActiveScene();
    return active && active->buildIndex() == Constants::MENU_SCENE_INDEX;
}

}  // namespace

bool Settings::InGameScene() { return ReferencesGame::Inst() != nullptr; }

// Child 0 is left alone. The count checks let a switch with fewer than three children draw the
// states it has: with two children only the "on" picture changes.
void Settings::DrawToggle(const Ref<GameObject>& toggle, bool isOpen) {
    GameObject* g = toggle.get();
    if (!g) return;
    Transform& t = g->transform();
    if (t.childCount() > 1) t.GetChild(1)->gameObject().SetActive(isOpen);
    if (t.childCount() > 2) t.GetChild(2)->gameObject().SetActive(!isOpen);
}

void Settings::ToggleSwitcher(const Ref<GameObject>& toggle, bool isOpen) {
    DrawToggle(toggle, isOpen);
    MenuSound(isOpen ? SoundClip::Toggle_Bool_On : SoundClip::Toggle_Bool_Off);
}

void Settings::ChangeHand() {
    if (auto* refs = ReferencesGame::Inst())
        if (MainGameController* game = refs->MainGameCont.get()) game->TryChangeHand();
}

void Settings::ToggleLeftHanded(bool isOpen) {
    Record().LeftHanded = isOpen;
    Save();
    ToggleSwitcher(_toggleLeftHand, Record().LeftHanded);
    // In the menu the next game applies it when it is set up.
    if (InGameScene()) ChangeHand();
}

void Settings::ToggleSound(bool isOpen) {
    Record().IsSoundOpen = isOpen;
    Save();
    if (auto* s = SoundController::Inst()) s->SetSoundEnabled(isOpen);
    // The switch follows the tap silently: the sound just turned on or off says enough.
    DrawToggle(_toggleSound, isOpen);
}

void Settings::ToggleNotification(bool sendNotif) {
    Record().SendNotification = sendNotif;
    Save();
    if (NotificationController* reminders = NotificationController::Inst()) {
        if (sendNotif)
            reminders->EnableNotifications();
        else
            reminders->CancelNotifications();
    }
    ToggleSwitcher(_toggleNotification, Record().SendNotification);
}

void Settings::ToggleEmptyColumnDistribute(bool isOpen) {
    Record().EmptyColumnDistribute = isOpen;
    Save();
    ToggleSwitcher(_toggleEmptyColumnDistribute, Record().EmptyColumnDistribute);
}

// Choosing the recorded suit count again asks nothing. Otherwise the index is parked in
// _selectedIndex before the popup shows, because ChangeSuitAfterAsked takes no argument and reads
// it from there.
void Settings::OpenPopup(int32_t index) {
    if (index == Record().savedGameType) return;
    _selectedIndex = index;
    Show(_suitAskPopup, true);
}

void Settings::ChangeSuitAfterAsked() { ChangeSuit(_selectedIndex); }

void Settings::ChangeSuit(int32_t index) {
    _selectedIndex = index;
    if (auto* session = SessionDataContainer::Inst()) session->CurrentGameType = static_cast<GameType>(index);
    // In the game only the session changes: the running game keeps its own count, and the
    // record takes the new one when that game ends.
    if (InMenuScene() && Record().savedGameType != index) {
        // The inequality test above avoids a needless save, for example when FirstShowing passes
        // in the value just read from the record.
        Record().savedGameType = index;
        Save();
    }
    // Hiding the whole row first leaves at most one image lit; an index outside 0 to 3 lights
    // none.
    for (auto& image : _activateImages) Show(image, false);
    if (index >= 0 && index < static_cast<int32_t>(_activateImages.size()))
        Show(_activateImages[static_cast<size_t>(index)], true);
    // Raised after the session and, in the menu, the record hold the new count, so a listener that
    // reads them gets the new value.
    if (!OnSuitChanged.Empty()) OnSuitChanged.Invoke();
    // FirstShowing sets _opening so that painting the recorded suit makes no selection sound.
    // Clearing it below lets the next tap be heard.
    if (!_opening) MenuSound(SoundClip::Toggle_Selection);
    _opening = false;
}

void Settings::ChangeLanguageIndex(int32_t index) {
    for (auto& t : _langToggles) Show(t, false);
    // Falls back to language 0 for anything outside 1 to 7: both 8 and -1 become 0. This also
    // keeps the subscript below within the eight toggles.
    if (index < 1 || index > 7) index = 0;
    _selectedLang = LocalizationManager::GetLanguageStringByIndex(index);
    _selectedIndexLanguage = index;
    Show(_langToggles[static_cast<size_t>(index)], true);
}

void Settings::ChangeLanguage() {
    // Before the first tab is chosen the pending language is the one already shown.
    if (_selectedLang.empty()) _selectedLang = LocalizationManager::GetLanguageStringByIndex(_selectedIndexLanguage);
    Record().IsLanguageDecided = true;
    // Loading goes by the language string and the record keeps the index; ChangeLanguageIndex sets
    // the two together, so they name the same language.
    LocalizationManager::LoadLocalizedText(_selectedLang);
    Record().LanguageIndex = _selectedIndexLanguage;
    Save();
}

void Settings::FirstShowing() {
    // Must come before ChangeSuit, which reads the flag and clears it.
    _opening = true;
    ChangeSuit(Record().savedGameType);
    ToggleSwitcher(_toggleLeftHand, Record().LeftHanded);
    ToggleSwitcher(_toggleSound, Record().IsSoundOpen);
    ToggleSwitcher(_toggleNotification, Record().SendNotification);
    ToggleSwitcher(_toggleEmptyColumnDistribute, Record().EmptyColumnDistribute);
    ChangeLanguageIndex(Record().LanguageIndex);
}

void Settings::OnEnable() {
    // Every showing, not only the first, keeps the table from taking touches.
    if (InGameScene()) inputHold_ = InputGate::Hold();
    // The panel is painted from the record once per component; later showings keep the state the
    // handlers left. The hold above is taken before this return for that reason.
    if (shown_) return;
    shown_ = true;
    FirstShowing();
}

void Settings::OnDisable() {
    // Runs in the menu as well, where OnEnable took no hold.
    inputHold_.Release();
    ReportThemeChanges();
}

void Settings::ReportThemeChanges() {
    auto* session = SessionDataContainer::Inst();
    if (!session) return;
    struct Report {
        bool* flag;
        const char* event;
        int32_t value;
    };
    const PlayerSaveData& d = Record();
    // The rows point at the session's own flags, so clearing one through the pointer resets it in
    // the session. The values are read now: several changes of one theme before closing give one
    // event with the last choice.
    const Report reports[] = {{&session->anyChangesOnThemeBG, "theme_background", d.Background},
                              {&session->anyChangesOnThemeCardBack, "theme_card_back", d.CardBackground},
                              {&session->anyChangesOnThemeCardFront, "theme_card_front", d.CardFront}};
    for (const Report& r : reports) {
        if (!*r.flag) continue;
        *r.flag = false;
        if (auto* fc = FirebaseController::Instance())
            fc->SendCustomEvent(r.event, std::to_string(r.value), AnalyticsNoValue::String, AnalyticsNoValue::Double,
                                AnalyticsNoValue::Int);
    }
}

void Settings::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("selectedIndex", _selectedIndex);
    out.Set("selectedIndexLanguage", _selectedIndexLanguage);
    out.Set("selectedLang", _selectedLang);
}

}  // namespace spider
