// Captions that fit: one size along a row, the largest at which its longest caption fits,
// two lines for a caption that would read too small on one, and player text on one line
// ellipsised to its field without cutting a character.
#include <gtest/gtest.h>

#include "platform/caption_fit.h"
#include "platform/rich_text.h"
#include "platform/text_render.h"
#include "platform/unicode_text.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// Builds small caption scenes for the tests. Row fits real components by stepping a frame, while
// the later tests call the fitting and layout functions directly on a box and need no scene.
class CaptionFitTest : public testing::EngineTest {
protected:
    // Wrapping is off, so a word too long for its box can only be answered by a smaller size. The
    // returned pointer belongs to the new object under the parent.
    Text* Caption(GameObject* parent, const std::string& text, Vec2 pos, Vec2 size, float fontSize) {
        GameObject* g = GameObject::Create("Caption", &parent->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        auto* t = g->AddComponent<RichText>();
        t->text = text;
        t->style.fontSize = fontSize;
        t->style.bold = true;
        t->style.wrap = false;
        return t;
    }
    // Inside this class the method's name hides the component type, which is why the type is
    // written spider::Canvas below.
    GameObject* Canvas() {
        GameObject* g = GameObject::Create("Canvas");
        g->AddComponent<RectTransform>();
        g->AddComponent<spider::Canvas>()->referenceResolution = {1920, 1080};
        return g;
    }
    // Four captions of 260x60 along a row, the last a long word.
    CaptionRow* Row(std::vector<Text*>& texts) {
        CaptionRow* row = nullptr;
        BuildScene([&](Scene&) {
            GameObject* canvas = Canvas();
            row = canvas->AddComponent<CaptionRow>();
            const char* words[] = {"Menu", "Settings", "Hint", "Extraordinarily"};
            for (int i = 0; i < 4; ++i) {
                // The x positions run -600, -300, 0, 300, so boxes 260 wide stand 40 apart. Every
                // caption starts at 40, the design size the tests expect back.
                texts.push_back(Caption(canvas, words[i], {-600.0f + 300 * i, 0}, {260, 60}, 40));
                row->Add(texts.back());
            }
        });
        // The row fits during a frame, so its size is read only after this step.
        Step();
        return row;
    }
};

TEST_F(CaptionFitTest, ARowTakesTheLargestSizeAtWhichItsLongestCaptionFits) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    std::vector<Text*> texts;
    CaptionRow* row = Row(texts);
    const float size = row->size();
    // Guards the checks below: a row that never found a size must not pass as a small one.
    ASSERT_GT(size, 10);
    EXPECT_LT(size, 40) << "the long word needed a smaller size";
    for (Text* t : texts) {
        EXPECT_EQ(t->style.fontSize, size) << t->text << ": one size along the row";
        EXPECT_TRUE(MeasureTextFit(t->text, t->style, t->rectTransform()->rect(), 1).fits) << t->text;
    }
    // A little larger and the longest no longer fits on its line.
    TextStyle larger = texts[3]->style;
    // One unit more must already fail, which pins the row's size to within a unit of the largest
    // that fits.
    larger.fontSize = size + 1;
    EXPECT_FALSE(MeasureTextFit(texts[3]->text, larger, texts[3]->rectTransform()->rect(), 1).fits);

    // A shorter text refits the row on the next frame.
    texts[3]->text = "Undo";
    Step();
    // The row wrote its smaller size into each caption's style, yet it returns to exactly 40. It
    // must therefore remember the design size rather than start from the squeezed one.
    EXPECT_EQ(row->size(), 40);
}

TEST_F(CaptionFitTest, ARowRefitsWhenACaptionsBoxOrShowingChanges) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    std::vector<Text*> texts;
    CaptionRow* row = Row(texts);
    const float squeezed = row->size();
    // Without a squeeze to begin with, the later returns to 40 would prove nothing.
    ASSERT_LT(squeezed, 40);
    RectTransform* longest = texts[3]->rectTransform();
    longest->sizeDelta = {1200, 60};
    Step();
    EXPECT_EQ(row->size(), 40) << "a wider box lets the long word fit at the design size";
    longest->sizeDelta = {260, 60};
    Step();
    // Exact equality is meant: the same boxes and texts give the same size again, with no drift
    // from repeated fitting.
    EXPECT_EQ(row->size(), squeezed);
    texts[3]->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(row->size(), 40) << "a hidden caption does not hold the row back";
    texts[3]->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(row->size(), squeezed);
}

TEST_F(CaptionFitTest, ACaptionTooSmallOnOneLineWrapsToTwo) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    TextStyle style;
    style.bold = true;
    const Rect box{0, 0, 180, 100};
    const CaptionSize one = LargestCaptionSize("Tap", style, 40, box, 1, 26);
    EXPECT_EQ(one.size, 40);
    EXPECT_EQ(one.lines, 1);
    // The text must fall below 26 on one line for this case to mean anything. The flat box below
    // has the same width and shows that it does.
    const CaptionSize two = LargestCaptionSize("Spalte aufdecken", style, 40, box, 1, 26);
    EXPECT_EQ(two.lines, 2);
    EXPECT_GE(two.size, 26) << "two lines read larger than one";
    // No room for a second line: the one-line size stands, however small.
    const CaptionSize flat = LargestCaptionSize("Spalte aufdecken", style, 40, {0, 0, 180, 40}, 1, 26);
    EXPECT_EQ(flat.lines, 1);
    EXPECT_LT(flat.size, 26);
}

TEST_F(CaptionFitTest, PlayerTextIsOnePlainLineEllipsisedWithoutCuttingACharacter) {
    if (!TextRenderer::Available()) GTEST_SKIP() << "no fonts on this machine";
    TextStyle style;
    style.fontSize = 40;
    // The font size is set before this call, so the check for 40 below also shows that the call
    // leaves it alone.
    MakePlayerText(style);
    const Rect field{0, 0, 600, 60};
    struct Case {
        std::string text;
        bool cut;
    };
    // The cases cover a short name, markup that must not take effect, a line break that must not
    // start a second line, and two texts too wide for the field. In the last, each character takes
    // several bytes, so a cut at any byte could split one.
    const Case cases[] = {
        {"Ada", false},
        {"<size=200>HUGE", false},  // drawn as it stands
        {"Line1\nLine2", false},
        {std::string(60, 'W'), true},
        {"\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa"
         "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa"
         "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa",
         true},
    };
    for (const Case& c : cases) {
        const auto pieces = LayoutText(c.text, style, Color::white(), field, 1);
        // Stops here on an empty layout, because pieces[0] is read next.
        ASSERT_FALSE(pieces.empty()) << c.text;
        std::string shown;
        float right = 0, top = pieces[0].rect.y;
        for (const TextPiece& p : pieces) {
            // Joining relies on the pieces coming in reading order. The top of the first piece is
            // the line all others must share.
            shown += p.text;
            right = std::max(right, p.rect.x + p.rect.width);
            EXPECT_EQ(p.rect.y, top) << c.text << ": one line";
            EXPECT_EQ(p.pixelSize, 40) << c.text << ": never shrunk";
        }
        // Half a unit of slack allows for rounding in the measured widths.
        EXPECT_LE(right, field.width + 0.5f) << c.text;
        const std::string ellipsis = "\xe2\x80\xa6";
        // The length is tested first because the subtraction is unsigned: a shown text shorter
        // than the three-byte ellipsis would wrap to a huge offset and make compare throw.
        const bool cut = shown.size() >= ellipsis.size() && shown.compare(shown.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
        EXPECT_EQ(cut, c.cut) << c.text;
        if (cut) {
            // Whole characters before the ellipsis: a prefix of the text at a character boundary.
            const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
            const auto bounds = GraphemeBounds(c.text);
            // The kept length must be one of the text's own character boundaries. The next check
            // adds that the kept bytes are its beginning, not merely as long.
            EXPECT_NE(std::find(bounds.begin(), bounds.end(), kept.size()), bounds.end()) << c.text;
            EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << c.text;
        }
    }
}

}  // namespace
}  // namespace spider
