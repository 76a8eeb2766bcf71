/*
 * Checks playback through the engine on two devices: a null one that measures sound in game time,
 * and SDL's dummy card, which mixes in real time. Silent clips of known length are played on two
 * sibling sources, and the results are read back from the sources, the sound log and the scene
 * dump. Audio is global state: the base fixture opens the null device before its scene is built,
 * and the mixer fixture calls Init again on a named driver afterwards. The clip tests need no
 * scene and cover how a clip is made, shared, compared and cut to whole frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// A frame holds one sample per channel, so the buffer is frames times channels: 0.5 s at 44100 Hz
// is 22050 frames, which is 22050 samples in mono and 44100 in stereo.
AudioClip Quiet(std::string name, double seconds, int channels = 1) {
    // Adding 0.5 rounds to the nearest frame; the cast alone would drop a frame whenever the
    // product lands just under a whole number.
    const auto frames = static_cast<size_t>(seconds * AudioClip::kFrequency + 0.5);
    return AudioClip(std::move(name), channels, std::vector<int16_t>(frames * static_cast<size_t>(channels), 0));
}

// A log that cannot be opened gives an empty list, the same as a log with no lines. A line that is
// not valid JSON throws and so fails the test.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class AudioTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Init(true);
        BuildScene([this](Scene&) {
            GameObject* root = GameObject::Create("Root");
            speaker = GameObject::Create("Speaker", &root->transform())->AddComponent<AudioSource>();
            other = GameObject::Create("Other", &root->transform())->AddComponent<AudioSource>();
        });
        Step();
    }
    // Steps until `seconds` of game time have passed since `from`.
    void StepTo(double from, double seconds) {
        while (Time::timeAsDouble() < from + seconds - 1e-9) Step();
    }

    // Neither pointer owns its component, and the fixture never deletes them. A test that destroys
    // the speaker must not touch this pointer afterwards.
    AudioSource* speaker = nullptr;
    AudioSource* other = nullptr;
};

struct TimingCase {
    const char* label;
    int channels;
    double seconds;
};

class NullDeviceTiming : public AudioTest, public ::testing::WithParamInterface<TimingCase> {};

// StepTo stops on the first frame at or past its target, so it can overshoot by up to one frame;
// the 0.05 s margin before the end has to be longer than that. For a 0.5 s clip the checks fall at
// about 0.45 and 0.52. The stereo case would still be playing at 0.52 if samples were counted as
// frames, since it would then seem to last 1 s.
TEST_P(NullDeviceTiming, AOneShotSoundsForItsLengthInGameTime) {
    const TimingCase& c = GetParam();
    AudioClip clip = Quiet(c.label, c.seconds, c.channels);
    ASSERT_NEAR(clip.length(), c.seconds, 1e-4);
    const double start = Time::timeAsDouble();
    speaker->PlayOneShot(clip);
    EXPECT_TRUE(speaker->isPlaying());
    // Both waits are measured from the same start, so the overshoot of the first does not add to
    // the second.
    StepTo(start, c.seconds - 0.05);
    EXPECT_TRUE(speaker->isPlaying());
    StepTo(start, c.seconds + 0.02);
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_FALSE(other->isPlaying());
}

// The label becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clips, NullDeviceTiming,
                         ::testing::Values(TimingCase{"mono", 1, 0.5}, TimingCase{"stereo", 2, 0.5},
                                           TimingCase{"long", 1, 2.25}),
                         [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(AudioTest, OneShotsOverlapOnOneSourceAndStopCutsEveryOne) {
    speaker->PlayOneShot(Quiet("long", 1.0));
    StepSeconds(0.1);
    speaker->PlayOneShot(Quiet("short", 0.2));  // does not replace the long one
    other->PlayOneShot(Quiet("elsewhere", 1.0));
    // The clock is now near 0.6: "short" ran from 0.1 to 0.3 and is over, while "long" lasts until
    // 1.0 and alone keeps the source playing. The count and the last name tell what was started,
    // not what still sounds.
    StepSeconds(0.5);
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_EQ(speaker->playCount(), 2);
    EXPECT_EQ(speaker->lastClipName(), "short");

    // Gives Stop two sounds to cut, this one and the rest of "long"; ending only the newest would
    // leave the source playing.
    speaker->PlayOneShot(Quiet("third", 1.0));
    speaker->Stop();
    EXPECT_FALSE(speaker->isPlaying());  // at once, not at the end of the frame
    EXPECT_TRUE(other->isPlaying());     // another source is not touched
    speaker->PlayOneShot(Quiet("after", 0.3));
    EXPECT_TRUE(speaker->isPlaying());
}

TEST_F(AudioTest, EachPlayIsOneLineOfTheSoundLog) {
    StepSeconds(0.25);
    // No step may come between this reading and the plays, because the log is expected to hold
    // this very game time.
    const double at = Time::timeAsDouble();
    speaker->PlayOneShot(Quiet("Card_Draw", 0.1));
    other->PlayOneShot(Quiet("Click", 0.05, 2));
    // The log is read while audio is still running, so each play has to reach the file at once and
    // not wait for Shutdown.
    auto lines = ReadLines(Audio::SoundLogPath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["clip"], "Card_Draw");
    EXPECT_EQ(lines[0]["source"], "Root/Speaker");
    EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), at);
    EXPECT_NEAR(lines[0]["length"].get<double>(), 0.1, 1e-4);
    EXPECT_EQ(lines[0]["device"], "null");
    EXPECT_EQ(lines[1]["clip"], "Click");
    EXPECT_EQ(lines[1]["source"], "Root/Other");
    EXPECT_EQ(Audio::SoundLogPath(), DataDir().string() + "/logs/sound.jsonl");
}

TEST_F(AudioTest, TheSceneDumpShowsWhatASourcePlayed) {
    // Finds the AudioSource entry of the object at that path and returns a copy, which outlives
    // the parsed dump. A null result means there was no such object or component, which the ASSERT
    // below catches before any field is read.
    auto describe = [](const std::string& path) {
        auto dump = nlohmann::json::parse(DumpSceneJson());
        for (auto& o : dump["objects"])
            if (o["path"] == path)
                for (auto& c : o["components"])
                    if (c["type"] == "AudioSource") return c;
        return nlohmann::json();
    };
    auto before = describe("Root/Speaker");
    ASSERT_FALSE(before.is_null());
    EXPECT_TRUE(before["lastClip"].is_null());
    EXPECT_EQ(before["plays"], 0);
    EXPECT_EQ(before["playing"], false);

    speaker->PlayOneShot(Quiet("Hint", 0.5));
    speaker->PlayOneShot(Quiet("Undo", 0.5));
    // The earlier result is a snapshot, so the scene has to be dumped again to see the two plays.
    auto after = describe("Root/Speaker");
    EXPECT_EQ(after["lastClip"], "Undo");
    EXPECT_EQ(after["plays"], 2);
    EXPECT_EQ(after["playing"], true);
}

TEST_F(AudioTest, NoClipOrADisabledSourcePlaysNothingAndRecordsNothing) {
    std::vector<std::string> warnings;
    Debug::SetListener([&](LogType t, std::string_view m) {
        // The message arrives as a view, so its text is copied to be counted after the call.
        if (t == LogType::Warning) warnings.emplace_back(m);
    });
    // Three refusals follow, one warning each: no clip, a disabled component, an inactive object.
    // The empty clip comes first, while the speaker is still enabled, so that the clip is the only
    // reason to refuse it.
    speaker->PlayOneShot(AudioClip{});
    speaker->SetEnabled(false);
    speaker->PlayOneShot(Quiet("muted", 0.5));
    other->gameObject().SetActive(false);
    other->PlayOneShot(Quiet("hidden", 0.5));
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_EQ(speaker->playCount(), 0);
    EXPECT_EQ(other->playCount(), 0);
    EXPECT_TRUE(ReadLines(Audio::SoundLogPath()).empty());
    EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(AudioTest, ADestroyedSourceLeavesNothingBehind) {
    speaker->PlayOneShot(Quiet("ring", 1.0));
    Destroy(&speaker->gameObject());
    Step();
    other->PlayOneShot(Quiet("next", 0.2));
    EXPECT_TRUE(other->isPlaying());
    // "next" lasts 0.2 s and is over by now, but "ring" would have about 0.7 s left. Anything left
    // of it that was counted for this source would show as still playing.
    StepSeconds(0.3);
    EXPECT_FALSE(other->isPlaying());
}

// Each scene's sound controller asks for the same bank again; without a card, none of it
// may pile up from one scene load to the next.
TEST_F(AudioTest, ABankAskedForAtEverySceneLoadWaitsForTheCardOnce) {
    Audio::Shutdown();
    Audio::Init(true);
    const std::vector<AudioClip> bank{AudioClip::Deferred("a", 1, [] { return std::vector<int16_t>(441, 1); }),
                                      AudioClip{}, Quiet("made", 0.1),
                                      AudioClip::Deferred("b", 2, [] { return std::vector<int16_t>(882, 1); })};
    // Passing the same vector hands over the same clips every time. Without a check for clips
    // already waiting, the two deferred ones would add up to 200.
    for (int load = 0; load < 100; ++load) Audio::Preload(bank);
    EXPECT_EQ(Audio::ClipsWaitingForCard(), 2u);  // the two deferred ones; no clip and a made one need nothing
    Audio::Preload({AudioClip::Deferred("a", 1, [] { return std::vector<int16_t>(441, 1); })});
    EXPECT_EQ(Audio::ClipsWaitingForCard(), 3u);  // another clip of the same name is another clip
    Audio::Shutdown();
    EXPECT_EQ(Audio::ClipsWaitingForCard(), 0u);
}

TEST(AudioClipTest, ADeferredClipIsMadeOnceOnFirstUseAndSharedByCopies) {
    int made = 0;
    AudioClip clip = AudioClip::Deferred("later", 2, [&] {
        ++made;
        return std::vector<int16_t>(2 * 4410, 100);
    });
    AudioClip copy = clip;
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(copy.IsGenerated());
    EXPECT_EQ(clip.name(), "later");
    EXPECT_EQ(clip.channels(), 2);
    // The length depends on the sample count, so asking for it runs the maker: 8820 samples in two
    // channels are 4410 frames, or 0.1 s. It is asked of the copy, yet the original then reports
    // itself generated, because both share one result.
    EXPECT_NEAR(copy.length(), 0.1, 1e-9);
    EXPECT_TRUE(clip.IsGenerated());
    EXPECT_EQ(clip.frames(), 4410u);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clip, copy);
    // Equality follows the shared clip, so a separate one with the same name and channel count is
    // not equal.
    EXPECT_FALSE(clip == AudioClip::Deferred("later", 2, [] { return std::vector<int16_t>(); }));
}

struct MalformedCase {
    const char* label;
    int channels;
    size_t samples;
    size_t frames;  // what plays
};

class MalformedClip : public ::testing::TestWithParam<MalformedCase> {};

// Eleven stereo samples make 5 whole frames and the odd sample is dropped. Channel counts of 3 and
// 0 give no frames at all, whatever the samples.
TEST_P(MalformedClip, PlaysWhatIsWholeAndNothingPastItsEnd) {
    const MalformedCase& c = GetParam();
    AudioClip clip(c.label, c.channels, std::vector<int16_t>(c.samples, 7));
    EXPECT_EQ(clip.frames(), c.frames);
    // The divisor is 1 for everything but stereo, since the case with no channels would otherwise
    // divide by zero.
    EXPECT_EQ(clip.samples().size() % static_cast<size_t>(c.channels == 2 ? 2 : 1), 0u);
    EXPECT_DOUBLE_EQ(clip.length(), static_cast<double>(c.frames) / AudioClip::kFrequency);
}

INSTANTIATE_TEST_SUITE_P(Clips, MalformedClip,
                         ::testing::Values(MalformedCase{"halfFrame", 2, 11, 5},
                                           MalformedCase{"threeChannels", 3, 9, 0},
                                           MalformedCase{"noChannels", 0, 9, 0}, MalformedCase{"empty", 1, 0, 0}),
                         [](const auto& tested) { return std::string(tested.param.label); });

TEST(AudioClipTest, NoClipIsEmptyEverywhere) {
    AudioClip none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.frames(), 0u);
    EXPECT_TRUE(none.samples().empty());
}

// The sound card, through SDL's dummy driver: mixed in real time, heard by no one.
class MixerTest : public AudioTest {
protected:
    // The order matters: SDL reads the variable when audio is opened, and the listener must be in
    // place to catch a warning given by Init itself.
    void UseDriver(const char* name) {
        ::setenv("SDL_AUDIODRIVER", name, 1);
        Debug::SetListener([this](LogType t, std::string_view m) {
            if (t == LogType::Warning) warnings.emplace_back(m);
        });
        Audio::Init(false);
    }
    // The variable belongs to the whole process, so leaving it set would choose the driver for
    // later tests too.
    void TearDown() override {
        AudioTest::TearDown();
        ::unsetenv("SDL_AUDIODRIVER");
    }
    std::vector<std::string> warnings;
};

TEST_F(MixerTest, PlaysStopsAndRecordsOnTheCard) {
    UseDriver("dummy");
    // When the card does not open, sounds go to the null device and the log says "null", so the
    // checks below would not apply.
    if (!Audio::IsDeviceOpen()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    // Time on the card is real time, so the clips are long enough not to end by themselves before
    // the checks.
    speaker->PlayOneShot(Quiet("first", 3.0));
    speaker->PlayOneShot(Quiet("second", 3.0, 2));
    other->PlayOneShot(Quiet("other", 3.0));
    EXPECT_TRUE(speaker->isPlaying());
    speaker->Stop();
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    auto lines = ReadLines(Audio::SoundLogPath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["device"], "mixer");
    EXPECT_EQ(lines[1]["clip"], "second");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MixerTest, MoreOneShotsThanChannelsTakeTheOldestChannels) {
    UseDriver("dummy");
    if (!Audio::IsDeviceOpen()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    other->PlayOneShot(Quiet("oldest", 3.0));
    // With the one above this makes 17 one-shots, so the test relies on the mixer having no more
    // than 16 channels.
    for (int i = 0; i < 16; ++i) speaker->PlayOneShot(Quiet("crowd", 3.0));
    EXPECT_FALSE(other->isPlaying());  // its channel went to the newest one-shot
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_EQ(speaker->playCount(), 16);
}

TEST_F(MixerTest, PreloadMakesDeferredClipsInTheBackground) {
    UseDriver("dummy");
    if (!Audio::IsDeviceOpen()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    std::vector<AudioClip> clips{AudioClip::Deferred("a", 1, [] { return std::vector<int16_t>(441, 1); }), AudioClip{},
                                 AudioClip::Deferred("b", 2, [] { return std::vector<int16_t>(882, 1); })};
    Audio::Preload(clips);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Only IsGenerated may be asked here: length or frames would make the clip on this thread and
    // hide a preload that did nothing. The deadline turns a stuck worker into a failed check
    // instead of a hang.
    while (!(clips[0].IsGenerated() && clips[2].IsGenerated()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(clips[0].IsGenerated());
    EXPECT_TRUE(clips[2].IsGenerated());
}

// The window opens the card after its first frame, when the sound bank has long asked for
// its clips to be made ahead.
TEST_F(MixerTest, ClipsAskedForBeforeTheCardOpensAreMadeOnceItDoes) {
    // The null device from the fixture's set-up is still in use, so the request can only wait. The
    // list holds a copy, but copies share their samples, so the result shows on this clip.
    AudioClip early = AudioClip::Deferred("early", 1, [] { return std::vector<int16_t>(441, 1); });
    Audio::Preload({early});
    EXPECT_FALSE(early.IsGenerated());
    UseDriver("dummy");
    if (!Audio::IsDeviceOpen()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!early.IsGenerated() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(early.IsGenerated());
}

TEST_F(MixerTest, WithoutACardSoundsFallBackToTheNullDeviceWithOneWarning) {
    UseDriver("no-such-driver");
    EXPECT_FALSE(Audio::IsDeviceOpen());
    // Stops the test unless there is exactly one warning, as the next line reads the first
    // element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("No sound device could be opened"), std::string::npos);

    AudioClip deferred = AudioClip::Deferred("d", 1, [] { return std::vector<int16_t>(441, 1); });
    Audio::Preload({deferred});
    EXPECT_FALSE(deferred.IsGenerated());  // nothing is made ahead for a device no one hears

    // The fallback must also keep game time, so the same two moments around a 0.5 s clip's end are
    // checked as for the null device chosen outright.
    const double start = Time::timeAsDouble();
    speaker->PlayOneShot(Quiet("tracked", 0.5));
    StepTo(start, 0.45);
    EXPECT_TRUE(speaker->isPlaying());
    StepTo(start, 0.52);
    EXPECT_FALSE(speaker->isPlaying());
    // If nothing was logged, at throws and the test fails, where plain indexing would read past
    // the end.
    EXPECT_EQ(ReadLines(Audio::SoundLogPath()).at(0)["device"], "null");
}

}  // namespace
}  // namespace spider
