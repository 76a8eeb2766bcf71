#pragma once
// The scene's sound player: maps a SoundClip value to a slot of the game or the menu list of
// clips and plays that clip once on the one audio source, unless the player turned sound off.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"

namespace spider {

enum class SoundClip : int32_t {
    Card_Distribute = 0,
    Hint = 1,
    Undo = 2,
    Click = 3,
    OpenColumn = 4,
    Swap = 5,
    Error = 6,
    Game_Win = 7,
    Card_Draw = 8,
    Card_Complete = 9,
    Distribution_Initial = 10,
    Numbers = 11,
    LevelUpPanel = 12,
    DailyRewardPanel = 13,
    Gold = 14,
    Distribution_Spiderette = 15,
    Pop_In = 16,
    Pop_Out = 17,
    Select_Group_Tab = 18,
    Select_Tab = 19,
    Toggle_Selection = 20,
    Toggle_Bool_On = 21,
    Toggle_Bool_Off = 22,
    Tab_General = 23,
    Menu_In = 24,
    Switch = 25,
    Tab_Selection_Upper = 26,
    Score_Swoosh = 27,
    Level_Fill = 28,
    Level_Up_Win_Panel = 29,
};

inline constexpr int kSoundClipCount = 30;
inline constexpr int kGameClipSlots = 16;
inline constexpr int kMenuClipSlots = 15;

// The value's name ("Card_Draw"); empty for a value outside the enumeration.
std::string_view SoundClipName(SoundClip clip);
// The slot of each list that plays a value; nothing when that list has none for it.
std::optional<int> GameClipSlot(SoundClip clip);
std::optional<int> MenuClipSlot(SoundClip clip);

class SoundController : public Component {
public:
    // The registered controller of the current scene.
    static SoundController* Inst() { return _instance.get(); }

    // Scene data.
    Ref<AudioSource> _mainSource;
    std::vector<AudioClip> _mainMenuAudioClips;
    std::vector<AudioClip> _gameAudioClips;

    void PlayGameSound(SoundClip clip);
    void PlayMenuSound(SoundClip clip);
    // The click of the popups: menu slot 0. Silent, like every other sound, while sound is off.
    void PlayClick();
    void SetSoundEnabled(bool isEnabled);
    bool isSoundEnabled() const { return _isSoundEnabled; }

    void Describe(Dump& out) const override;

protected:
    void Awake() override;

private:
    void Play(const std::vector<AudioClip>& list, std::optional<int> slot);
    void StopAudioSource();

    static inline Ref<SoundController> _instance;
    bool _isSoundEnabled = true;
    bool _warnedNoSource = false;
};

}  // namespace spider
