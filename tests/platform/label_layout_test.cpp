// A label keeps its layout while its inputs stay the same, and lays out anew on any change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rich_text.h"

namespace spider {
namespace {

// Compares what LabelLayout::Get returns with a direct LayoutText call on the same inputs, which
// serves as the reference. One test calls Get, changes the inputs and calls it again on the same
// label; the other repeats the call unchanged and looks at the identity of the result and of its
// glyph picture. Both work through references into the label's own storage, so a result is checked
// before the next call can replace it.
struct Inputs {
    std::string text = "00:01:59";
    TextStyle style;
    Color color = Color::white();
    // Centred on the origin: x runs from -200 to 200 and y from -30 to 30.
    Rect area{-200, -30, 400, 60};
    float ppu = 1;
    std::vector<SpriteRef> sprites;
};

void ExpectLaidOutAs(const std::vector<LabelLayout::Piece>& got, const Inputs& in) {
    const auto want = LayoutText(in.text, in.style, in.color, in.area, in.ppu, in.sprites);
    // Equal counts are required first because the loop indexes both lists; a mismatch leaves this
    // helper, not the test that called it.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const TextPiece& p = got[i].piece;
        EXPECT_EQ(p.text, want[i].text);
        EXPECT_EQ(p.pixelSize, want[i].pixelSize);
        EXPECT_EQ(p.bold, want[i].bold);
        EXPECT_EQ(p.rect.x, want[i].rect.x);
        EXPECT_EQ(p.rect.y, want[i].rect.y);
        EXPECT_EQ(p.rect.width, want[i].rect.width);
        EXPECT_EQ(p.color.r, want[i].color.r);
        EXPECT_EQ(p.color.a, want[i].color.a);
    }
}

TEST(LabelLayout, ANewValueOfAnyInputLaysTheLabelOutAnew) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    struct Case {
        const char* change;
        std::function<void(Inputs&)> apply;
    };
    const Case cases[] = {
        {"the text", [](Inputs& in) { in.text = "00:02:00"; }},
        {"a longer text", [](Inputs& in) { in.text = "Time 00:02:00"; }},
        {"the size", [](Inputs& in) { in.style.fontSize = 20; }},
        {"bold", [](Inputs& in) { in.style.bold = true; }},
        {"the alignment", [](Inputs& in) { in.style.alignment = TextAnchor::UpperLeft; }},
        {"the colour", [](Inputs& in) { in.color.a = 0.5f; }},
        {"the rect", [](Inputs& in) { in.area.width = 100; }},
        {"the scale", [](Inputs& in) { in.ppu = 2; }},
        {"best fit in a narrow rect",
         [](Inputs& in) {
             in.style.bestFit = true;
             in.area.width = 40;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A fresh label and fresh inputs for each case keep one change from carrying over into the
        // next.
        LabelLayout label;
        Inputs in;
        const auto* first = &label.Get(in.text, in.style, in.color, in.area, in.ppu, in.sprites, true);
        ExpectLaidOutAs(*first, in);
        c.apply(in);
        const auto& again = label.Get(in.text, in.style, in.color, in.area, in.ppu, in.sprites, true);
        ExpectLaidOutAs(again, in);
    }
}

TEST(LabelLayout, TheSameInputsKeepTheLayoutAndItsPictures) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    LabelLayout label;
    Inputs in;
    in.text = "12:34";
    const auto& first = label.Get(in.text, in.style, in.color, in.area, in.ppu, in.sprites, true);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_FALSE(first[0].glyphs.empty()) << "a number is drawn from its characters' pictures";
    // Held as its own handle: `again` turns out to be the same object as `first`, so comparing the
    // two with each other would prove nothing.
    const Texture glyph = first[0].glyphs[0].image;
    const auto& again = label.Get(in.text, in.style, in.color, in.area, in.ppu, in.sprites, true);
    EXPECT_EQ(&again, &first);
    // The same address could also hold a layout made anew in place; the same picture rules that
    // out.
    EXPECT_EQ(again[0].glyphs[0].image, glyph);

    // Asked for whole lines, the same text draws one picture of the line.
    const auto& whole = label.Get(in.text, in.style, in.color, in.area, in.ppu, in.sprites, false);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_TRUE(whole[0].glyphs.empty());
    ASSERT_TRUE(whole[0].line);
    // Compares ids rather than pixels, so the label must hold the very picture RenderLine gives
    // for this text at the laid-out size.
    EXPECT_EQ(whole[0].line->id, TextRenderer::RenderLine(in.text, whole[0].piece.pixelSize)->id);
}

}  // namespace
}  // namespace spider
