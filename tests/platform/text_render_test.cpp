// Lines of text drawn and measured the same however many font sizes were used in between
// (only a few fonts stay open; the rest are closed and opened again when needed).
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace spider
