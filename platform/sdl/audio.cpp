// The sound card through SDL_mixer: each one-shot takes a mixer channel, and each channel
// remembers the source that started it, so a source can stop what it sounds.
#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/audio_device.h"
#include "platform/log.h"

namespace spider {
namespace {

constexpr int kChannels = 16;  // one-shots that can sound at once
constexpr int kBufferFrames = 1024;
constexpr int kStopFadeMs = 8;  // a cut this short still avoids a click

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The clip as a WAV file in memory, so the mixer converts it to the card's format.
std::vector<uint8_t> WavBytes(const AudioClip& clip) {
    const auto& s = clip.samples();
    const uint32_t channels = static_cast<uint32_t>(clip.channels());
    const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    PutLe(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, channels, 2);
    PutLe(out, AudioClip::kFrequency, 4);
    PutLe(out, AudioClip::kFrequency * channels * 2, 4);
    PutLe(out, channels * 2, 2);
    PutLe(out, 16, 2);
    tag("data");
    PutLe(out, dataBytes, 4);
    for (int16_t v : s) PutLe(out, static_cast<uint16_t>(v), 2);
    return out;
}

class MixerAudioDevice final : public AudioDevice {
public:
    ~MixerAudioDevice() override {
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view Name() const override { return "mixer"; }
    bool Audible() const override { return true; }

    void Play(uint64_t source, const AudioClip& clip) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return;
        int ch = Mix_PlayChannel(-1, chunk, 0);
        if (ch < 0) {  // every channel busy: the oldest one-shot gives way
            int oldest = Mix_GroupOldest(-1);
            if (oldest < 0) return;
            Mix_HaltChannel(oldest);
            ch = Mix_PlayChannel(oldest, chunk, 0);
        }
        if (ch >= 0 && ch < kChannels) owners_[static_cast<size_t>(ch)] = source;
    }

    void Stop(uint64_t source) override {
        for (int ch = 0; ch < kChannels; ++ch) {
            uint64_t& owner = owners_[static_cast<size_t>(ch)];
            if (owner != source) continue;
            owner = 0;
            if (Mix_Playing(ch)) Mix_FadeOutChannel(ch, kStopFadeMs);
        }
    }

    bool IsPlaying(uint64_t source) const override {
        for (int ch = 0; ch < kChannels; ++ch)
            if (owners_[static_cast<size_t>(ch)] == source && Mix_Playing(ch)) return true;
        return false;
    }

    // What a destroyed source still sounds rings out; its channels are simply no one's.
    void Forget(uint64_t source) override {
        for (uint64_t& owner : owners_)
            if (owner == source) owner = 0;
    }

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct Cached {
        AudioClip clip;  // keeps the identity the key stands for alive
        std::unique_ptr<Mix_Chunk, FreeChunk> chunk;
    };

    // Converted once per clip; the bank's clips are few and live for the run.
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        if (auto it = chunks_.find(clip.Identity()); it != chunks_.end()) return it->second.chunk.get();
        if (clip.frames() == 0) return nullptr;
        std::vector<uint8_t> wav = WavBytes(clip);
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Debug::LogWarning("Cannot convert the clip '" + clip.name() + "' for the sound card: " + Mix_GetError());
            return nullptr;
        }
        auto it = chunks_.emplace(clip.Identity(), Cached{clip, std::unique_ptr<Mix_Chunk, FreeChunk>(chunk)}).first;
        return it->second.chunk.get();
    }

    std::array<uint64_t, kChannels> owners_{};
    std::unordered_map<const void*, Cached> chunks_;
};

}  // namespace

// ALSA's own messages (a machine without a sound card gets a screenful while the device is
// looked for) go to the log; the game says in one line what it means for sound.
void AlsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::string where = std::string(file ? file : "?") + ":" + std::to_string(line) + " " + (function ? function : "");
    Debug::Log("ALSA " + where + ": " + text + (err ? std::string(": ") + snd_strerror(err) : std::string()));
}

std::unique_ptr<AudioDevice> OpenMixerAudioDevice(std::string& error) {
    snd_lib_error_set_handler(&AlsaToLog);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudioDevice>();
}

}  // namespace spider
