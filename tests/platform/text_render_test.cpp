// Lines of text drawn and measured the same however many font sizes were used in between
// (only a few fonts stay open; the rest are closed and opened again when needed).
#include <gtest/gtest.h>

#include <algorithm>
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

// A clock, a count and a score are drawn from pictures of their characters: side by side
// they are the very pixels of the whole line, and they measure as the line does.
TEST(TextRenderer, NumbersDrawnGlyphByGlyphAreTheWholeLinesPixels) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    const std::vector<std::string> lines = {"00:00:00", "12:34:56", "07:19:48", "1000", "-1", "+100", "1,250", "3.75", "111"};
    int drawn = 0;
    for (int px = 9; px <= 64; ++px)
        for (FontStyle style : {FontStyle::Regular, FontStyle::Bold})
            for (const std::string& line : lines) {
                const auto glyphs = TextRenderer::Glyphs(line, px, style);
                const Vec2 size = TextRenderer::Measure(line, px, style);
                const Texture whole = TextRenderer::RenderLine(line, px, style);
                ASSERT_TRUE(whole);
                EXPECT_EQ(size.x, static_cast<float>(whole->width)) << line << " at " << px;
                if (glyphs.empty()) continue;
                ++drawn;
                const int w = glyphs.back().x + glyphs.back().image->width, h = glyphs.front().image->height;
                ASSERT_EQ(w, whole->width) << line << " at " << px;
                ASSERT_EQ(h, whole->height) << line << " at " << px;
                std::vector<uint8_t> side(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
                for (const auto& g : glyphs)
                    for (int y = 0; y < h; ++y)
                        std::copy_n(g.image->Pixels().begin() + static_cast<long>(y) * g.image->width * 4, g.image->width * 4,
                                    side.begin() + (static_cast<long>(y) * w + g.x) * 4);
                EXPECT_EQ(side, whole->Pixels()) << line << " at " << px << (style == FontStyle::Bold ? " bold" : "");
            }
    // Most sizes draw them so (the HUD's among them); any other text is shaped whole.
    EXPECT_GT(drawn, 56 * 2 * static_cast<int>(lines.size()) / 2);
    EXPECT_FALSE(TextRenderer::Glyphs("00:00:00", 28, FontStyle::Bold).empty());
    EXPECT_TRUE(TextRenderer::Glyphs("Score 12", 28, FontStyle::Bold).empty());
    EXPECT_TRUE(TextRenderer::Glyphs("", 28, FontStyle::Bold).empty());
}

}  // namespace
}  // namespace spider
