/*
 * Keeps the profile widgets in step with the player's record. Edits go to the record first and a
 * save is requested, then the Initialize methods redraw the menu and the panel from it, so both
 * places show the stored value.
 */
#include "meta/ProfileController.h"

#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "foundation/PlayerName.h"
#include "platform/log.h"

namespace spider {
namespace {
// Does not test for a missing UltimateScript, so it must exist before any method here runs.
PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }
}  // namespace

SpriteRef Profiles::GetCurrentAvatar() const {
    // An empty catalogue gives a null sprite; this test also keeps front() below from being called
    // on an empty list.
    if (Avatars.empty()) return nullptr;
    const int32_t i = Record().Avatar;
    return i >= 0 && i < GetLength() ? Avatars[static_cast<size_t>(i)] : Avatars.front();
}

void ProfileController::Start() {
    // A saved avatar outside the catalogue starts again at the first.
    if (_profiles && (Record().Avatar < 0 || Record().Avatar >= _profiles->GetLength())) {
        Debug::LogWarning("Saved avatar " + std::to_string(Record().Avatar) + " is not in the catalogue; using 0");
        // Repaired before InitializeAvatar draws it; no save is requested here.
        Record().Avatar = 0;
    }
    InitializeName();
    InitializeAvatar();
}

void ProfileController::InitializeName() {
    if (auto* f = _nameInput.get()) f->SetText(Record().PlayerName);
    if (auto* t = _nameTextMenu.get()) t->text = Record().PlayerName;
}

void ProfileController::InitializeAvatar() {
    if (!_profiles) return;
    SpriteRef s = _profiles->GetCurrentAvatar();
    if (auto* i = _avatarImage.get()) i->sprite = s;
    if (auto* i = _avatarImageMenu.get()) i->sprite = s;
}

void ProfileController::StepAvatar(int by) {
    const int n = _profiles ? _profiles->GetLength() : 0;
    int32_t& a = Record().Avatar;
    // Adding n keeps a step left from going negative: with 5 avatars, index 0 and by -1 give (0 -
    // 1 + 5) % 5 = 4. The inner remainder first brings a stray index near the range.
    if (n > 0) a = ((a % n) + by + n) % n;
    UltimateScript::Inst()->RequestSave();
    InitializeAvatar();
    if (auto* s = SoundController::Inst()) s->PlayMenuSound(SoundClip::Switch);
}

void ProfileController::ChangeAvatarRight() { StepAvatar(1); }
void ProfileController::ChangeAvatarLeft() { StepAvatar(-1); }

void ProfileController::ChangePlayerName() {
    if (auto* f = _nameInput.get())
        if (auto clean = CleanPlayerName(f->text())) {
            Record().PlayerName = *clean;
            UltimateScript::Inst()->RequestSave();
        }
    // Runs for a refused name too, so the input field drops the typed text and shows what is
    // stored.
    InitializeName();
}

void ProfileController::LevelBarFiller(bool up) {
    // Passing false empties both bars, while the level number below is still the current one.
    const float fill = up ? Record().fillAmount : 0.0f;
    const std::string level = std::to_string(Record().PlayerLevel);
    for (auto* bar : {_levelImage.get(), _levelImagePanel.get()})
        if (bar) bar->fillAmount = fill;
    for (auto* t : {_levelText.get(), _levelTextPanel.get()})
        if (t) t->text = level;
}

}  // namespace spider
