// Text in any script: shaped, ordered right to left where it reads so, drawn with a fallback
// face for what the game's font lacks, and the replacement mark for what no font has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/rich_text.h"
#include "platform/text_render.h"
#include "platform/unicode_text.h"

namespace spider {
namespace {

int64_t Ink(const Texture& t) {
    int64_t sum = 0;
    const auto& px = t->Pixels();
    for (size_t i = 3; i < px.size(); i += 4) sum += px[i];
    return sum;
}

// How far the left `width` columns of `line` differ from `glyph` (alpha, summed).
int64_t LeftDiffers(const Texture& line, const Texture& glyph) {
    int64_t d = 0;
    const auto& a = line->Pixels();
    const auto& b = glyph->Pixels();
    for (int y = 0; y < std::min(line->height, glyph->height); ++y)
        for (int x = 0; x < std::min(line->width, glyph->width); ++x)
            d += std::abs(int{a[(static_cast<size_t>(y) * static_cast<size_t>(line->width) + static_cast<size_t>(x)) * 4 + 3]} -
                          int{b[(static_cast<size_t>(y) * static_cast<size_t>(glyph->width) + static_cast<size_t>(x)) * 4 + 3]});
    return d;
}

TEST(TextScripts, HebrewReadsRightToLeftAndArabicLettersJoin) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    // Alef then bet: bet shows at the left.
    const Texture pair = TextRenderer::RenderLine("\xd7\x90\xd7\x91", 40);
    const Texture alef = TextRenderer::RenderLine("\xd7\x90", 40), bet = TextRenderer::RenderLine("\xd7\x91", 40);
    EXPECT_LT(LeftDiffers(pair, bet), LeftDiffers(pair, alef));
    // Joined letters take less room than the same letters standing alone.
    const std::string word = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";  // marhaba
    float alone = 0;
    for (const char* letter : {"\xd9\x85", "\xd8\xb1", "\xd8\xad", "\xd8\xa8", "\xd8\xa7"}) alone += TextRenderer::Measure(letter, 40).x;
    EXPECT_LT(TextRenderer::Measure(word, 40).x, alone);
}

TEST(TextScripts, WordsOfARightToLeftLineShowFromRightToLeft) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    struct Case {
        std::string text;
        std::vector<std::string> shownLeftToRight;
    };
    const std::string alefBet = "\xd7\x90\xd7\x91", gimelDalet = "\xd7\x92\xd7\x93", marhaba = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";
    const Case cases[] = {
        {alefBet + " " + gimelDalet, {gimelDalet, alefBet}},
        {marhaba + " " + alefBet, {alefBet, marhaba}},
        {marhaba + " " + alefBet + " abc", {"abc", alefBet, marhaba}},
        {"abc " + alefBet + " " + gimelDalet + " def", {"abc", gimelDalet, alefBet, "def"}},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.wrap = false;
        auto pieces = LayoutText(c.text, style, Color::white(), {0, 0, 2000, 100}, 1);
        std::sort(pieces.begin(), pieces.end(), [](const TextPiece& a, const TextPiece& b) { return a.rect.x < b.rect.x; });
        std::vector<std::string> shown;
        for (const auto& p : pieces) shown.push_back(p.text);
        EXPECT_EQ(shown, c.shownLeftToRight) << c.text;
    }
}

TEST(TextScripts, GlyphsTheGameFontLacksComeFromAFallbackAndTheRestAreTheReplacementMark) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    const Texture mark = TextRenderer::RenderLine("\xef\xbf\xbd", 40);
    const Texture missing = TextRenderer::RenderLine("\xcd\xb8", 40);  // unassigned: no font has it
    ASSERT_GT(Ink(mark), 0);
    struct Case {
        const char* text;
        bool replaced;
    };
    const Case cases[] = {
        {"\xe6\x97\xa5", false},      // a CJK ideograph
        {"\xf0\x9f\x8e\x89", false},  // an emoji
        {"\xcd\xb8", true},           // unassigned: no font has it
    };
    for (const Case& c : cases) {
        const Texture t = TextRenderer::RenderLine(c.text, 40);
        ASSERT_TRUE(t && t->width > 0) << c.text;
        EXPECT_GT(Ink(t), 0) << c.text << " draws something, never nothing";
        EXPECT_EQ(t->Pixels() == mark->Pixels(), c.replaced) << c.text;
        // A font's empty box for a glyph it lacks is not a drawing of the character.
        EXPECT_EQ(t->Pixels() == missing->Pixels(), c.replaced) << c.text;
    }
}

TEST(UnicodeText, CharactersAreWhatAReaderCounts) {
    struct Case {
        std::string text;
        size_t count;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", 1},                       // a flag: two regional letters
        {"e\xcc\x81", 1},                                               // e and a combining accent
        {"\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", 1},           // woman, joiner, girl
        {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(GraphemeCount(c.text), c.count) << c.text;
    EXPECT_EQ(GraphemeTruncate("ab\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", 2), "ab");
    EXPECT_EQ(GraphemeTruncate("ab\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", 3), "ab\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa");
    EXPECT_EQ(RemoveControls("a\r\n\tb\x01" "c\xe2\x80\xae" "d\xe2\x80\x8d" "e"), "a bcd\xe2\x80\x8d" "e");
    EXPECT_EQ(RemoveControls("bad \xff byte"), "bad  byte");
}

}  // namespace
}  // namespace spider
