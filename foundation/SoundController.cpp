/*
 * Plays sounds from two clip lists, one for the game and one for the menu, through a single audio
 * source. A clip's number is looked up in that list's slot table, and the slot then indexes the
 * list, so enum order, tables and list order must agree. Awake registers the instance and takes
 * the sound setting from the player record; the play methods check that flag before any lookup.
 */
#include "foundation/SoundController.h"

#include <array>
#include <string>

#include "foundation/UltimateScript.h"
#include "platform/dump.h"
#include "platform/log.h"

namespace spider {
namespace {

constexpr int kNone = -1;

// Indexed by the clip's numeric value, so value 3 is "Click"; an entry out of order would misname
// those after it.
constexpr std::array<std::string_view, kSoundClipCount> kNames{
    "Card_Distribute",
    "Hint",
    "Undo",
    "Click",
    "OpenColumn",
    "Swap",
    "Error",
    "Game_Win",
    "Card_Draw",
    "Card_Complete",
    "Distribution_Initial",
    "Numbers",
    "LevelUpPanel",
    "DailyRewardPanel",
    "Gold",
    "Distribution_Spiderette",
    "Pop_In",
    "Pop_Out",
    "Select_Group_Tab",
    "Select_Tab",
    "Toggle_Selection",
    "Toggle_Bool_On",
    "Toggle_Bool_Off",
    "Tab_General",
    "Menu_In",
    "Switch",
    "Tab_Selection_Upper",
    "Score_Swoosh",
    "Level_Fill",
    "Level_Up_Win_Panel",
};

// Slot of each value, by value; kNone where that list does not play it.
constexpr std::array<int, kSoundClipCount> kGameSlots{
    0,     1,     2,     3,     4,     5,     6,     7,     8,     9,      // 0-9
    10,    11,    kNone, kNone, kNone, 12,    kNone, kNone, kNone, kNone,  // 10-19
    kNone, kNone, kNone, kNone, kNone, kNone, kNone, 13,    14,    15,     // 20-29
};
// Slots follow the order of the menu list, not of the values: 12, 13 and 14 map to slots 2, 3 and
// 1.
constexpr std::array<int, kSoundClipCount> kMenuSlots{
    kNone, kNone, kNone, 0,  kNone, kNone, kNone, kNone, kNone, kNone,  // 0-9
    kNone, kNone, 2,     3,  1,     kNone, 4,     5,     6,     7,      // 10-19
    8,     9,     10,    11, 12,    13,    14,    kNone, kNone, kNone,  // 20-29
};

// An enum can hold a number outside its named values, so the range is checked before indexing. Out
// of range and kNone both come back empty: in the game table value 15 gives slot 12, value 12
// gives nothing.
std::optional<int> Lookup(const std::array<int, kSoundClipCount>& table, SoundClip clip) {
    const auto v = static_cast<int32_t>(clip);
    if (v < 0 || v >= kSoundClipCount) return std::nullopt;
    const int slot = table[static_cast<size_t>(v)];
    return slot == kNone ? std::nullopt : std::optional<int>(slot);
}

// Compares lengths only; an empty clip inside a long enough list is not reported.
void WarnIfShort(const std::vector<AudioClip>& list, int slots, std::string_view which, const GameObject& owner) {
    if (static_cast<int>(list.size()) >= slots) return;
    Debug::LogWarning("SoundController on " + owner.Path() + ": the " + std::string(which) + " list has " +
                      std::to_string(list.size()) + " of " + std::to_string(slots) +
                      " clips; the missing slots play nothing");
}

}  // namespace

std::string_view SoundClipName(SoundClip clip) {
    const auto v = static_cast<int32_t>(clip);
    return v >= 0 && v < kSoundClipCount ? kNames[static_cast<size_t>(v)] : std::string_view{};
}

std::optional<int> GameClipSlot(SoundClip clip) { return Lookup(kGameSlots, clip); }
std::optional<int> MenuClipSlot(SoundClip clip) { return Lookup(kMenuSlots, clip); }

void SoundController::Awake() {
    if (!_instance) {
        _instance = this;
    } else if (_instance.get() != this) {
        // A second copy leaves here, before it reads the setting or preloads clips.
        Destroy(&gameObject());
        return;
    }
    // The saved setting is read just once, here, so the root must already be registered for it to
    // count.
    if (UltimateScript* root = UltimateScript::Inst()) {
        _isSoundEnabled = root->PlayerData().IsSoundOpen;
    } else {
        Debug::LogWarning("SoundController: there is no player record yet; sound stays on");
        _isSoundEnabled = true;
    }
    // The flag only blocks later play calls; a source already playing has to be stopped as well.
    if (!_isSoundEnabled) StopAudioSource();
    WarnIfShort(_gameAudioClips, kGameClipSlots, "game", gameObject());
    WarnIfShort(_mainMenuAudioClips, kMenuClipSlots, "menu", gameObject());
    // Clips made in code take a moment each; made ahead, the first of each plays on time.
    Audio::Preload(_gameAudioClips);
    Audio::Preload(_mainMenuAudioClips);
}

void SoundController::PlayGameSound(SoundClip clip) {
    if (!_isSoundEnabled) return;
    Play(_gameAudioClips, GameClipSlot(clip));
}

void SoundController::PlayMenuSound(SoundClip clip) {
    if (!_isSoundEnabled) return;
    Play(_mainMenuAudioClips, MenuClipSlot(clip));
}

// Follows the sound setting: a player who turned sound off expects silence from popups too.
void SoundController::PlayClick() {
    if (!_isSoundEnabled) return;
    // Slot 0 is also what kMenuSlots gives for value 3, so moving that clip in the list means
    // changing both places.
    Play(_mainMenuAudioClips, 0);
}

// Changes this controller's flag only; the player record is left to the caller.
void SoundController::SetSoundEnabled(bool isEnabled) {
    _isSoundEnabled = isEnabled;
    if (!isEnabled) StopAudioSource();
}

// A list shorter than the slot table (scene data gone wrong) has empty slots, not a read past its end.
void SoundController::Play(const std::vector<AudioClip>& list, std::optional<int> slot) {
    // The empty slot is tested first because reading an empty optional is undefined. With a list
    // of 10 clips, slot 12 ends here silently.
    if (!slot || *slot >= static_cast<int>(list.size())) return;
    const AudioClip& clip = list[static_cast<size_t>(*slot)];
    if (!clip) return;
    AudioSource* source = _mainSource.get();
    if (!source) {
        // Warns on the first attempt only, so repeated sounds do not flood the log.
        if (!_warnedNoSource) {
            _warnedNoSource = true;
            Debug::LogWarning("SoundController on " + gameObject().Path() + " has no audio source; sounds do not play");
        }
        return;
    }
    source->PlayOneShot(clip);
}

void SoundController::StopAudioSource() {
    if (AudioSource* source = _mainSource.get(); source && source->isPlaying()) source->Stop();
}

void SoundController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("isSoundEnabled", _isSoundEnabled);
}

}  // namespace spider
