#pragma once
// Inside the audio platform layer: what a sound output does for the audio sources. Sources
// are told apart by a number that is never reused. Not for the system's own code.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio.h"

namespace spider {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view Name() const = 0;  // as written in the sound log
    virtual bool Audible() const = 0;
    virtual void Play(uint64_t source, const AudioClip& clip) = 0;
    virtual void Stop(uint64_t source) = 0;
    virtual bool IsPlaying(uint64_t source) const = 0;
    // The source is gone: nothing will ask about it again.
    virtual void Forget(uint64_t source) = 0;
};

// Plays in game time, unheard.
std::unique_ptr<AudioDevice> MakeNullAudioDevice();
// The sound card through the mixer; nothing, with the reason in `error`, when it cannot open.
std::unique_ptr<AudioDevice> OpenMixerAudioDevice(std::string& error);

}  // namespace spider
