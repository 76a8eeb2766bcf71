// Lines of text drawn and measured the same however many font sizes were used in between
// (only a few fonts stay open; the rest are closed and opened again when needed).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/text_render.h"

namespace spider {
namespace {

TEST(TextRenderer, ALineDrawnAfterItsFontWasClosedAndOpenedAgainIsTheSame) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    const Texture first = TextRenderer::RenderLine("Score 1000", 31, FontStyle::Bold);
    ASSERT_TRUE(first && first->width > 0);
    const std::vector<uint8_t> firstPixels = first->Pixels();
    // Best-fit labels trying many sizes in both styles, with more lines than are remembered.
    for (int i = 0; i < 600; ++i) {
        const int px = 12 + i % 48;
        const std::string text = "Daily prize " + std::to_string(i);
        const FontStyle style = i % 2 ? FontStyle::Bold : FontStyle::Regular;
        EXPECT_GT(TextRenderer::Measure(text, px, style).x, 0) << i;
        EXPECT_TRUE(TextRenderer::RenderLine(text, px, style)) << i;
    }
    // The first image is still whole, and the font opened again draws and measures alike.
    EXPECT_EQ(first->Pixels(), firstPixels);
    const Texture fresh = TextRenderer::RenderLine("Score 1000", 31, FontStyle::Bold);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.get(), first.get()) << "the line was drawn anew";
    EXPECT_EQ(fresh->Pixels(), firstPixels);
    const Vec2 size = TextRenderer::Measure("Moves 12", 44, FontStyle::Regular);
    const Texture moves = TextRenderer::RenderLine("Moves 12", 44, FontStyle::Regular);
    ASSERT_TRUE(moves);
    EXPECT_EQ(size.x, static_cast<float>(moves->width));
    EXPECT_EQ(size.y, static_cast<float>(moves->height));
}

// Pictures with text (a design's shop icon) are drawn on the scaling helper threads when
// many show at once: lines drawn on several threads together come out as drawn alone.
TEST(TextRenderer, LinesDrawnOnSeveralThreadsAtOnceAreWhole) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    const Texture alone = TextRenderer::RenderLine("Queen 12", 40, FontStyle::Bold);
    ASSERT_TRUE(alone);
    const std::vector<uint8_t> want = alone->Pixels();
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &want, &wrong] {
            for (int i = 0; i < 150; ++i) {
                // Sizes beyond what is remembered, so fonts open and close under each other.
                TextRenderer::RenderLine("K " + std::to_string(t * 1000 + i), 14 + (i * 7 + t) % 60, FontStyle::Bold);
                TextRenderer::Measure("Jack " + std::to_string(i), 10 + (i + t) % 50, FontStyle::Regular);
                const Texture again = TextRenderer::RenderLine("Queen 12", 40, FontStyle::Bold);
                if (!again || again->Pixels() != want) ++wrong[static_cast<size_t>(t)];
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(wrong[static_cast<size_t>(t)], 0) << "thread " << t;
}

}  // namespace
}  // namespace spider
