#pragma once
// Sound output: immutable clips of 16-bit PCM at 44.1 kHz, audio sources that play them as
// one-shots, and the output device.
//
// In a window run the sound card plays the clips through the mixer's channels. Headless,
// or when no device can be opened, a null device plays them: nothing is heard, but each
// play lasts its clip's length in game time (Time), so isPlaying() reads the same in a
// scripted run as on a real device. Either way every play is appended as one JSON line to
// logs/sound.jsonl in the data folder and shows on its source in the scene dump.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace spider {

// A named clip, shared and immutable: copies are cheap and refer to the same samples.
// A default-constructed clip is no clip (an empty slot) and plays nothing.
class AudioClip {
public:
    static constexpr int kFrequency = 44100;
    using Generator = std::function<std::vector<int16_t>()>;

    AudioClip() = default;
    // Interleaved samples; channels is 1 (mono) or 2 (stereo).
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);
    // Samples made by `generate` on first use, once, so a bank of clips costs nothing until
    // each is first played.
    static AudioClip Deferred(std::string name, int channels, Generator generate);

    explicit operator bool() const { return impl_ != nullptr; }
    bool operator==(const AudioClip& o) const { return impl_ == o.impl_; }

    const std::string& name() const;
    int channels() const;
    // Interleaved samples; makes deferred ones now.
    const std::vector<int16_t>& samples() const;
    size_t frames() const;
    double length() const;  // seconds
    bool IsGenerated() const;
    // Identity of the shared samples, for caches of converted data.
    const void* Identity() const { return impl_.get(); }

private:
    struct Impl;
    std::shared_ptr<const Impl> impl_;
};

// Plays clips. Several one-shots on one source sound over each other; Stop cuts them all.
// A source that is destroyed lets what it still sounds ring out.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    void PlayOneShot(const AudioClip& clip);
    void Stop();
    bool isPlaying() const;

    const std::string& lastClipName() const { return lastClip_; }
    int64_t playCount() const { return plays_; }
    void Describe(Dump& out) const override;

private:
    uint64_t id_;
    std::string lastClip_;
    int64_t plays_ = 0;
};

class Audio {
public:
    // Opens the sound card (headless: the null device). When no device can be opened, logs
    // one warning and plays to the null device. Until Init, the null device plays; opening
    // a card can take a tenth of a second, so a window opens it after its first frame.
    static void Init(bool headless);
    // Stops every sound and closes the device; the null device plays after this.
    static void Shutdown();
    // True while sounds are heard, false on the null device.
    static bool IsDeviceOpen();
    // While sounds are heard, makes the deferred clips among these on a background thread,
    // so a first play need not wait for its samples. On the null device it only remembers
    // them for a card opened later (the window opens it after its first frame): a play
    // there makes its clip when it needs the length.
    static void Preload(const std::vector<AudioClip>& clips);
    // How many deferred clips the card is to make once it opens (each clip counts once).
    static size_t ClipsWaitingForCard();
    static std::string SoundLogPath();
};

}  // namespace spider
