/*
 * Checks each generated sound clip on its own, then the game and menu lists that hold the clips.
 * The parameterised test runs once per clip value and judges name, channel layout, length,
 * loudness and quiet ends from the raw 16-bit samples. The plain tests then compare the lists with
 * the functions that map a value to its slot, and compare clips asked for twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/SoundController.h"
#include "scenes/assets/SoundBank.h"

namespace spider {
namespace {

// The largest positive 16-bit sample. The limits below are fractions of it: 0.9 is about 29490,
// 0.2 about 6553 and 0.01 about 328.
constexpr double kFull = 32767.0;

class SoundBankClipTest : public ::testing::TestWithParam<int> {
protected:
    SoundClip Id() const { return static_cast<SoundClip>(GetParam()); }
};

TEST_P(SoundBankClipTest, IsAShortCleanAudibleClipNamedAfterItsValue) {
    const AudioClip clip = SoundBankClip(Id());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.name(), SoundClipName(Id()));
    ASSERT_TRUE(clip.channels() == 1 || clip.channels() == 2);
    const auto& s = clip.samples();
    ASSERT_FALSE(s.empty());
    // Samples of a stereo clip alternate between channels, so an odd count would leave half a
    // frame at the end.
    EXPECT_EQ(s.size() % static_cast<size_t>(clip.channels()), 0u);

    const bool fanfare = Id() == SoundClip::Game_Win || Id() == SoundClip::Level_Up_Win_Panel;
    EXPECT_GT(clip.length(), 0.03);
    EXPECT_LT(clip.length(), fanfare ? 3.0 : 1.6);

    int peak = 0;
    double sum = 0;
    for (int16_t v : s) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        sum += v;
    }
    EXPECT_LT(peak, 0.9 * kFull) << "too close to clipping";
    EXPECT_GT(peak, 0.2 * kFull) << "too quiet to hear beside the others";
    // Swings above and below zero cancel out, so the mean must stay within about 164.
    EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.005 * kFull) << "offset from zero";
    // Starts and ends at rest, so neither end clicks.
    const size_t ch = static_cast<size_t>(clip.channels());
    // Looks at one whole frame at each end: with two channels and 8 samples, indexes 0 and 1, then
    // 6 and 7.
    for (size_t c = 0; c < ch; ++c) {
        EXPECT_LT(std::abs(s[c]), 0.01 * kFull);
        EXPECT_LT(std::abs(s[s.size() - ch + c]), 0.01 * kFull);
    }
}

// The end of Range is exclusive, so the last value run is kSoundClipCount - 1.
INSTANTIATE_TEST_SUITE_P(Values, SoundBankClipTest, ::testing::Range(0, kSoundClipCount), [](const auto& tested) {
    return std::string(SoundClipName(static_cast<SoundClip>(tested.param)));
});

TEST(SoundBankTest, EachListSlotHoldsTheClipOfTheValueMappedToIt) {
    const auto game = GameClipList();
    const auto menu = MenuClipList();
    ASSERT_EQ(game.size(), static_cast<size_t>(kGameClipSlots));
    ASSERT_EQ(menu.size(), static_cast<size_t>(kMenuClipSlots));
    for (const auto& c : game) EXPECT_TRUE(c);
    for (const auto& c : menu) EXPECT_TRUE(c);
    for (int v = 0; v < kSoundClipCount; ++v) {
        const auto id = static_cast<SoundClip>(v);
        // A value without a slot in a list is skipped.
        if (auto slot = GameClipSlot(id)) {
            EXPECT_EQ(game[static_cast<size_t>(*slot)].name(), SoundClipName(id));
        }
        if (auto slot = MenuClipSlot(id)) {
            EXPECT_EQ(menu[static_cast<size_t>(*slot)].name(), SoundClipName(id));
        }
    }
    EXPECT_EQ(game[12].name(), "Distribution_Spiderette");
    EXPECT_EQ(game[3], menu[0]);  // one click, shared by both lists
}

TEST(SoundBankTest, ClipsAreSharedForTheRunAndMadeTheSameEveryTime) {
    EXPECT_EQ(SoundBankClip(SoundClip::Click), SoundBankClip(SoundClip::Click));
    EXPECT_EQ(SynthesizeSoundClip(SoundClip::Click).samples(), SoundBankClip(SoundClip::Click).samples());
    // One past the last value and one below the first both give an empty clip.
    EXPECT_FALSE(SoundBankClip(static_cast<SoundClip>(kSoundClipCount)));
    EXPECT_FALSE(SynthesizeSoundClip(static_cast<SoundClip>(-1)));
}

}  // namespace
}  // namespace spider
