#include "platform/audio.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/audio_device.h"
#include "platform/dump.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/time.h"

namespace spider {

// ---- AudioClip ----

struct AudioClip::Impl {
    std::string name;
    int channels = 1;
    // Lets one caller make the samples while others asking for the same clip wait. The fields it
    // fills are mutable because reading a clip is const to its users.
    mutable std::once_flag once;
    mutable Generator generate;
    mutable std::vector<int16_t> samples;
    mutable std::atomic<bool> generated{false};

    const std::vector<int16_t>& Samples() const {
        std::call_once(once, [this] {
            if (generate) {
                // If the generator throws, the once flag stays unset and the generator is kept, so
                // the next caller tries again.
                samples = generate();
                // Frees whatever the generator captured, which is not needed again.
                generate = nullptr;
            }
            Check();
            // Stored last, after Check may have trimmed the samples. The release pairs with the
            // acquire in IsGenerated, so a thread that sees true also sees the finished samples.
            generated.store(true, std::memory_order_release);
        });
        return samples;
    }

    // A malformed clip plays as silence rather than as noise or a read past its end.
    void Check() const {
        if (channels != 1 && channels != 2) {
            Debug::LogError("Audio clip '" + name + "' has " + std::to_string(channels) +
                            " channels; only mono and stereo play, so it stays silent");
            samples.clear();
        } else if (samples.size() % static_cast<size_t>(channels) != 0) {
            // Only stereo gets here, since any size divides by 1. Five samples become four, which
            // is two whole frames.
            Debug::LogWarning("Audio clip '" + name + "' ends in half a stereo frame; the last sample is dropped");
            samples.pop_back();
        }
    }
};

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples) {
    auto impl = std::make_shared<Impl>();
    impl->name = std::move(name);
    impl->channels = channels;
    impl->samples = std::move(samples);
    // Runs the check right away and marks the clip as generated, so the preparer passes over it.
    impl->Samples();
    impl_ = std::move(impl);
}

// Copies of the clip share one Impl, so samples made through one copy serve them all.
AudioClip AudioClip::Deferred(std::string name, int channels, Generator generate) {
    auto impl = std::make_shared<Impl>();
    impl->name = std::move(name);
    impl->channels = channels;
    impl->generate = std::move(generate);
    AudioClip clip;
    clip.impl_ = std::move(impl);
    return clip;
}

const std::string& AudioClip::name() const {
    static const std::string none;
    return impl_ ? impl_->name : none;
}

int AudioClip::channels() const { return impl_ ? impl_->channels : 0; }

const std::vector<int16_t>& AudioClip::samples() const {
    static const std::vector<int16_t> none;
    return impl_ ? impl_->Samples() : none;
}

// Counts a left and right pair as one frame. Asking for frames or length makes a deferred clip's
// samples on the calling thread, which can take a while.
size_t AudioClip::frames() const {
    if (!impl_) return 0;
    const auto& s = impl_->Samples();
    return impl_->channels == 2 ? s.size() / 2 : s.size();
}

double AudioClip::length() const { return static_cast<double>(frames()) / kFrequency; }

bool AudioClip::IsGenerated() const { return impl_ && impl_->generated.load(std::memory_order_acquire); }

// ---- The device in use ----

namespace {

// Plays in game time: each play lasts its clip's length from the frame it started in.
class NullAudioDevice final : public AudioDevice {
public:
    std::string_view Name() const override { return "null"; }
    bool Audible() const override { return false; }

    void Play(uint64_t source, const AudioClip& clip) override {
        const double now = Time::timeAsDouble();
        // Finished voices are cleared at each play, so the list does not grow with the number of
        // sounds played.
        std::erase_if(voices_, [now](const Voice& v) { return Ended(v, now); });
        // A clip of 1.5 seconds started at 10 ends at 11.5. One source may hold several voices,
        // and it counts as playing until the last of them ends.
        voices_.push_back({source, now + clip.length()});
    }
    void Stop(uint64_t source) override {
        std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
    }
    bool IsPlaying(uint64_t source) const override {
        const double now = Time::timeAsDouble();
        return std::any_of(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.source == source && !Ended(v, now); });
    }
    void Forget(uint64_t source) override { Stop(source); }

private:
    struct Voice {
        uint64_t source;
        double end;
    };
    // Frame times are sums of steps; an end met up to rounding counts as met.
    static bool Ended(const Voice& v, double now) { return v.end <= now + 1e-9; }
    std::vector<Voice> voices_;
};

// Makes deferred clips one after another on its own thread. A play of a clip under way
// waits for it (the clip makes its samples once, whoever asks first).
class ClipPreparer {
public:
    ~ClipPreparer() { Stop(); }

    void Add(const std::vector<AudioClip>& clips) {
        std::lock_guard lock(mutex_);
        // Empty and finished clips are passed over. A clip queued twice costs nothing more, as the
        // second request finds its samples made.
        for (const AudioClip& c : clips)
            if (c && !c.IsGenerated()) queue_.push_back(c);
        if (queue_.empty()) return;
        // The thread starts with the first work, and again after a Stop, whose join leaves worker_
        // not joinable.
        if (!worker_.joinable()) {
            stopping_ = false;
            worker_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }

    // Drops what waits, lets the clip under way finish and joins the thread.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock so that the worker cannot miss it between testing its condition
            // and going to sleep.
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        // Joined without the lock, which the worker must take again after the clip it is making.
        if (worker_.joinable()) worker_.join();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            AudioClip clip = std::move(queue_.front());
            queue_.pop_front();
            // Generation runs unlocked, so Add does not have to wait for a slow clip. The local
            // copy keeps the clip's data alive meanwhile.
            lock.unlock();
            clip.samples();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<AudioClip> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

// The device outlives every source in a normal run; at process exit a source destroyed
// after it finds none and does nothing.
struct DeviceSlot {
    std::unique_ptr<AudioDevice> device;
    ClipPreparer preparer;
    // Asked for while the null device played: made ahead once a card opens.
    std::vector<AudioClip> preloadLater;
    bool toldNoSound = false;  // the person running the app is told once, not at each reopening
    ~DeviceSlot() {
        // Raised first, so that a source destroyed from here on gets no device instead of reaching
        // into a slot being torn down.
        gone = true;
        preparer.Stop();
        device.reset();
    }
    // Static, so it can still be read after the slot itself is destroyed.
    static inline bool gone = false;
};

DeviceSlot& Slot() {
    static DeviceSlot slot;
    return slot;
}

// Falls back to the silent device before Init and after Shutdown, so callers see null only once
// the slot is gone.
AudioDevice* Device() {
    if (DeviceSlot::gone) return nullptr;
    DeviceSlot& slot = Slot();
    if (!slot.device) slot.device = MakeNullAudioDevice();
    return slot.device.get();
}

void RecordPlay(const AudioClip& clip, const std::string& source, std::string_view device) {
    nlohmann::json line{{"clip", clip.name()},
                        {"source", source},
                        {"time", Time::timeAsDouble()},
                        {"length", clip.length()},
                        {"device", std::string(device)}};
    static bool warned = false;
    // The write is tried on every play, but a failure is reported only the first time.
    if (!Files::AppendLine(Audio::SoundLogPath(),
                           line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) &&
        !warned) {
        warned = true;
        Debug::LogWarning("Cannot write the sound log " + Audio::SoundLogPath() + "; plays go unrecorded");
    }
}

// Ids start at 1 and are not reused, so a new source cannot inherit the voices of a destroyed one.
uint64_t NextSourceId() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

std::unique_ptr<AudioDevice> MakeNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

// ---- AudioSource ----

AudioSource::AudioSource() : id_(NextSourceId()) {}

AudioSource::~AudioSource() {
    if (AudioDevice* d = Device()) d->Forget(id_);
}

// A refused play leaves a warning but changes neither the count nor the log. An accepted one is
// recorded after the device has taken it.
void AudioSource::PlayOneShot(const AudioClip& clip) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot on " + gameObject().Path() + " was given no clip; nothing plays");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play '" + clip.name() + "' on " + gameObject().Path() +
                          ": its audio source is disabled");
        return;
    }
    AudioDevice* device = Device();
    if (!device) return;
    device->Play(id_, clip);
    lastClip_ = clip.name();
    ++plays_;
    RecordPlay(clip, gameObject().Path(), device->Name());
}

void AudioSource::Stop() {
    if (AudioDevice* d = Device()) d->Stop(id_);
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = Device();
    return d && d->IsPlaying(id_);
}

void AudioSource::Describe(Dump& out) const {
    Component::Describe(out);
    // Null until the first play, which tells "nothing played yet" from a clip with an empty name.
    if (plays_ > 0)
        out.Set("lastClip", lastClip_);
    else
        out.Set("lastClip", DumpValue{nullptr});
    out.Set("plays", plays_);
    out.Set("playing", isPlaying());
}

// ---- Audio ----

void Audio::Init(bool headless) {
    if (DeviceSlot::gone) return;
    DeviceSlot& slot = Slot();
    slot.device.reset();  // an open card closes before it is opened again
    if (headless) {
        slot.device = MakeNullAudioDevice();
        return;
    }
    std::string error;
    slot.device = OpenMixerAudioDevice(error);
    if (!slot.device) {
        Debug::LogWarning("No sound device could be opened (" + error + "); sounds are tracked but not heard");
        // One clear line on the terminal whatever the log filter lets through; the sound
        // library's own messages went to the log.
        if (!slot.toldNoSound && !Debug::IsAllowed(LogType::Warning))
            std::fprintf(stderr, "spider: no sound device could be opened; the game plays without sound\n");
        slot.toldNoSound = true;
        slot.device = MakeNullAudioDevice();
        return;
    }
    slot.preparer.Add(slot.preloadLater);
    slot.preloadLater.clear();
}

void Audio::Shutdown() {
    if (DeviceSlot::gone) return;
    // The worker is joined before the device closes. Clips still queued or listed for later are
    // dropped and must be preloaded again.
    Slot().preparer.Stop();
    Slot().device.reset();
    Slot().preloadLater.clear();
}

void Audio::Preload(const std::vector<AudioClip>& clips) {
    if (!IsDeviceOpen()) {
        // Every scene asks again for the same bank: each clip is remembered once, or a run
        // that never opens a card would keep a copy per scene load.
        if (DeviceSlot::gone) return;
        std::vector<AudioClip>& later = Slot().preloadLater;
        for (const AudioClip& c : clips)
            if (c && !c.IsGenerated() && std::find(later.begin(), later.end(), c) == later.end()) later.push_back(c);
        return;
    }
    Slot().preparer.Add(clips);
}

size_t Audio::ClipsWaitingForCard() { return DeviceSlot::gone ? 0 : Slot().preloadLater.size(); }

// True only for a device that can be heard; the silent one counts as not open, even though it
// takes plays.
bool Audio::IsDeviceOpen() {
    AudioDevice* d = Device();
    return d && d->Audible();
}

std::string Audio::SoundLogPath() { return Files::DataFolder() + "/logs/sound.jsonl"; }

}  // namespace spider
