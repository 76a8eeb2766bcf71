// Layout groups, the size fitter, the masked scroll view and the text input, in process.
#include <gtest/gtest.h>

#include "platform/rich_text.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_input.h"
#include "platform/ui_layout.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// Shared helpers for the fixtures below. MakeCanvas has to run inside BuildScene before anything
// is parented to canvas_, and it runs again for each rebuilt scene, replacing the pointer to the
// old canvas.
class UiWidgetsTest : public testing::EngineTest {
protected:
    GameObject* canvas_ = nullptr;

    void MakeCanvas() {
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<RectTransform>();
        canvas_->AddComponent<Canvas>();
    }
    // Neither anchors nor pivot are set, so placement rests on the defaults of RectTransform. The
    // expected values take those as centred: a 400x300 box at {0, 0} spans 760..1160 and 390..690.
    static GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject* g = GameObject::Create(name, &parent->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return g;
    }
    // Dereferences the result without a check, so the object must have a RectTransform that can be
    // placed on screen, which here means one under the canvas.
    static Rect ScreenOf(GameObject* g) { return *g->GetComponent<RectTransform>()->ScreenRect(); }
    void Tap(Vec2 windowPx) {
        Input::QueuePointerDown(windowPx);
        Step();
        Input::QueuePointerUp(windowPx);
        Step();
    }
};

// A 600-wide list of rows of 100, 50 and 80 with padding 10/20 and spacing 5; the middle
// row may be switched off.
TEST_F(UiWidgetsTest, VerticalGroupStacksActiveRowsAndTheFitterTakesTheirHeight) {
    struct Case {
        bool middleActive;
        std::vector<float> tops;  // screen y of each active row's top edge, from the list's top
        float height;
    };
    // Each top is the one before plus that row's height and the spacing: 20, then 20 + 100 + 5 =
    // 125, then 125 + 50 + 5 = 180. With the middle row off, the last row moves up to 125 and just
    // one gap is counted, so the height drops from 280 to 225.
    const Case cases[] = {{true, {20, 125, 180}, 20 + 100 + 5 + 50 + 5 + 80 + 20},
                          {false, {20, 125}, 20 + 100 + 5 + 80 + 20}};
    for (const auto& c : cases) {
        GameObject* list = nullptr;
        std::vector<GameObject*> rows;
        BuildScene([&](Scene&) {
            MakeCanvas();
            // The height of 10 is a placeholder that the fitter must replace, while the width of
            // 600 has to survive. The rows' width of 50 is likewise meant to be overruled by the
            // group.
            list = MakeRect("List", canvas_, {0, 0}, {600, 10});
            auto* group = list->AddComponent<VerticalLayoutGroup>();
            // The order is left, right, top, bottom: rows start 10 in from the left and 20 down,
            // and their width is 600 - 10 - 10 = 580.
            group->padding = {10, 10, 20, 20};
            group->spacing = 5;
            list->AddComponent<ContentSizeFitter>();
            for (float h : {100.0f, 50.0f, 80.0f}) rows.push_back(MakeRect("Row", list, {0, 0}, {50, h}));
            rows[1]->SetActive(c.middleActive);
        });
        // The layout results are read after a step, which gives the group and the fitter their
        // chance to run on the finished scene.
        Step();
        Rect l = ScreenOf(list);
        EXPECT_NEAR(l.height, c.height, 0.01);
        size_t k = 0;
        for (GameObject* row : rows) {
            // The skip comes before k advances, because the expected tops list active rows only.
            if (!row->activeSelf()) continue;
            Rect r = ScreenOf(row);
            EXPECT_NEAR(r.y - l.y, c.tops[k++], 0.01);
            EXPECT_NEAR(r.x - l.x, 10, 0.01);
            EXPECT_NEAR(r.width, 580, 0.01) << "rows take the list's width less its padding";
        }
    }
}

TEST_F(UiWidgetsTest, HorizontalGroupCentresRowsThatKeepTheirSize) {
    GameObject* strip = nullptr;
    std::vector<GameObject*> items;
    BuildScene([&](Scene&) {
        MakeCanvas();
        strip = MakeRect("Strip", canvas_, {0, 0}, {10, 100});
        auto* group = strip->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
        // Without expansion the items keep 40x40 and 60x80, and the width of the strip is 40 + 10
        // + 60 = 110.
        group->childForceExpand = false;
        auto* fit = strip->AddComponent<ContentSizeFitter>();
        fit->horizontalFit = true;
        // The strip has to keep its height of 100, since the centring is measured against it: (100
        // - 40) / 2 = 30 for the first item and (100 - 80) / 2 = 10 for the second.
        fit->verticalFit = false;
        items.push_back(MakeRect("A", strip, {0, 0}, {40, 40}));
        items.push_back(MakeRect("B", strip, {0, 0}, {60, 80}));
    });
    Step();
    Rect s = ScreenOf(strip), a = ScreenOf(items[0]), b = ScreenOf(items[1]);
    EXPECT_NEAR(s.width, 110, 0.01);
    EXPECT_NEAR(a.x - s.x, 0, 0.01);
    EXPECT_NEAR(b.x - s.x, 50, 0.01);
    EXPECT_NEAR(a.y - s.y, 30, 0.01);
    EXPECT_NEAR(b.y - s.y, 10, 0.01);
}

// A 400x300 viewport in the screen's centre (760..1160, 390..690) over ten rows of 100.
class ScrollTest : public UiWidgetsTest {
protected:
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    std::vector<Button*> rows;
    // Index of the row clicked last, or -1 while none has been; a row's listener stores its own
    // index here.
    int tapped = -1;

    void BuildList() {
        BuildScene([&](Scene&) {
            MakeCanvas();
            GameObject* view = MakeRect("Scroll", canvas_, {0, 0}, {400, 300});
            // Fully transparent, so its quad falls under the alpha 0 count in the draw test and is
            // not mistaken for a visible row.
            view->AddComponent<Image>()->color = Color::clear();
            scroll = view->AddComponent<ScrollRect>();
            content = &scroll->MakeVerticalList()->gameObject();
            for (int i = 0; i < 10; ++i) {
                // The width of 0 is left for the list to fill in. Taps at x = 960 could not hit a
                // row that stayed that narrow.
                GameObject* row = MakeRect("Row", content, {0, 0}, {0, 100});
                row->AddComponent<Image>();
                auto* b = row->AddComponent<Button>();
                // The index is captured by value, because the loop variable is gone by the time a
                // click arrives.
                b->onClick.AddListener([this, i] { tapped = i; });
                rows.push_back(b);
            }
        });
        Step();
    }
    // Moves in ten equal parts with a step after each, so the scroll view sees a gradual drag; 650
    // to 450 goes 20 pixels at a time. A smaller y is higher on the screen, so that drag pushes
    // the content up. The start must lie inside the viewport, 390..690, for the press to land on
    // it.
    void Drag(float fromY, float toY) {
        Input::QueuePointerDown({960, fromY});
        Step();
        for (int i = 1; i <= 10; ++i) {
            Input::QueuePointerMove({960, fromY + (toY - fromY) * static_cast<float>(i) / 10});
            Step();
        }
        Input::QueuePointerUp({960, toY});
        Step();
    }
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsEnds) {
    BuildList();
    // The normalized position is 1 at the top of the list and 0 at the bottom, opposite to the
    // anchored y, which grows from 0 to 700 on the way down.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Drag(650, 450);  // up by 200
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 200, 0.5);
    EXPECT_EQ(tapped, -1) << "a drag is not a tap";
    Drag(650, 100);  // far past the end: the last row rests on the viewport's bottom
    // Ten rows of 100 in a viewport of 300 leave 1000 - 300 = 700 to scroll. From 200 the drag
    // asks for 550 more, which would be 750, so the end has to stop it.
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 700, 0.01);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    // One drag covers 600 pixels, less than the 700 to go back, so a second is needed to reach the
    // top and push beyond it.
    Drag(400, 1000);
    Drag(400, 1000);  // and back past the top
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 0, 0.01);
}

TEST_F(ScrollTest, RowsOutsideTheViewportNeitherDrawNorTakeTouches) {
    BuildList();
    // Row 3 spans 690..790, below the viewport: a tap there reaches nothing.
    Tap({960, 740});
    EXPECT_EQ(tapped, -1);
    Tap({960, 640});  // row 2 (590..690) is inside
    EXPECT_EQ(tapped, 2);

    DrawList list;
    BuildDrawList(list);
    size_t masked = 0, shown = 0;
    for (auto& q : list.quads()) {
        ASSERT_TRUE(q.clip);
        EXPECT_NEAR(q.clip->y, 390, 0.01);
        // Transparent quads are counted apart, since they are in the list without showing
        // anything. Rows 3 to 9 must be missing altogether; if they were merely clipped, the shown
        // count would be 10.
        if (q.color.a <= 0) ++masked; else ++shown;
    }
    // The viewport's 300 holds exactly three rows of 100. Row 3 starts at 690, right on the bottom
    // edge, and does not count as visible.
    EXPECT_EQ(shown, 3u) << "rows 0 to 2 lie in the viewport";
    EXPECT_GT(masked, 0u);
}

class InputFieldTest : public UiWidgetsTest {
protected:
    InputField* field = nullptr;
    int endEdits = 0;
    std::string lastEnded;

    // A limit of 0 means no limit, as the twelve characters of "Ada Lovelace" show below.
    void BuildField(int limit = 0) {
        BuildScene([&](Scene&) {
            MakeCanvas();
            GameObject* g = MakeRect("NameInput", canvas_, {0, 0}, {400, 80});
            g->AddComponent<Image>();
            field = g->AddComponent<InputField>();
            field->characterLimit = limit;
            GameObject* label = GameObject::Create("Text", &g->transform());
            label->AddComponent<RectTransform>()->Stretch();
            auto* t = label->AddComponent<Text>();
            t->style.alignment = TextAnchor::MiddleLeft;
            // The label stretches over the whole field, so it is kept out of hit testing and taps
            // go to the field's own image.
            t->raycastTarget = false;
            field->textComponent = t;
            GameObject* bar = MakeRect("Caret", label, {0, 0}, {4, 50});
            field->caret = bar->AddComponent<Image>();
            // Counts the endings and keeps the text as it was at that moment, so the tests can
            // tell a missing event from a repeated one.
            field->onEndEdit.AddListener([this] {
                ++endEdits;
                lastEnded = field->text();
            });
        });
        Step();
    }
    // The whole string is queued as one piece of text and handled in a single step, so a character
    // limit may have to cut within it.
    void Type(const std::string& s) {
        Input::QueueText(s);
        Step();
    }
    void Key(const std::string& k) {
        Input::QueueKeyDown(k);
        Step();
        Input::QueueKeyUp(k);
        Step();
    }
};

TEST_F(InputFieldTest, TypingGoesInOnlyWhileFocused) {
    struct Case {
        int limit;
        std::vector<std::string> typed;  // "<bs>" is Backspace
        std::string want;
    };
    // In the limit case "Åsa" is three characters in four bytes, which leaves room for "Ma";
    // counting bytes would leave room for "M" alone. The control character literal is split in two
    // because c is a hex digit and would otherwise be read as part of the \x01 escape.
    const Case cases[] = {
        {0, {"Ada", " Lovelace"}, "Ada Lovelace"},
        {0, {"Zoë", "<bs>", "e"}, "Zoe"},            // Backspace takes a whole character
        {5, {"Åsa", "Marie"}, "ÅsaMa"},              // the limit counts characters, not bytes
        {0, {"a\tb\x01" "c\x7f"}, "abc"},            // control characters never go in
        {0, {"<bs>", "x"}, "x"},                     // Backspace on nothing does nothing
    };
    for (const auto& c : cases) {
        BuildField(c.limit);
        // Reset after the build, unlike in the next test: the field of the previous case was still
        // focused when its scene was replaced, and an ending counted then does not belong to this
        // case.
        endEdits = 0;
        // This text must be dropped, not held back until the field gains focus, since the expected
        // results below do not contain it.
        Type("ignored");
        EXPECT_EQ(field->text(), "") << "not focused yet";
        Tap({960, 540});
        ASSERT_TRUE(field->isFocused());
        for (auto& t : c.typed) t == "<bs>" ? Key("backspace") : Type(t);
        EXPECT_EQ(field->text(), c.want);
        EXPECT_EQ(endEdits, 0);
    }
}

TEST_F(InputFieldTest, EditingEndsOnReturnATapElsewhereOrDisabling) {
    enum class End { Return, Escape, TapElsewhere, Disable };
    for (End how : {End::Return, End::Escape, End::TapElsewhere, End::Disable}) {
        endEdits = 0;
        BuildField();
        Tap({960, 540});
        Type("Kim");
        switch (how) {
            case End::Return: Key("return"); break;
            case End::Escape: Key("escape"); break;
            // The field spans 760..1160 by 500..580, so this point is well outside it, on empty
            // screen.
            case End::TapElsewhere: Tap({100, 100}); break;
            case End::Disable: field->gameObject().SetActive(false); Step(); break;
        }
        EXPECT_FALSE(field->isFocused());
        // Exactly one event for each way of ending. Escape is no cancel here: it too keeps "Kim"
        // and reports it.
        EXPECT_EQ(endEdits, 1);
        EXPECT_EQ(lastEnded, "Kim");
        Type("more");
        EXPECT_EQ(field->text(), "Kim");
    }
}

TEST_F(InputFieldTest, CaretBlinksAtTheEndOfTheTextWhileFocused) {
    BuildField();
    // The raw pointer is taken once and used to the end of the test, which works because the scene
    // is not rebuilt in between.
    Graphic* caret = field->caret.get();
    EXPECT_FALSE(caret->enabled()) << "no caret before the field is focused";
    Tap({960, 540});
    Type("Wide name");
    ASSERT_TRUE(caret->enabled());
    Rect label = ScreenOf(&field->textComponent->gameObject());
    float textWidth = field->textComponent->PreferredSize().x;
    Rect bar = ScreenOf(&caret->gameObject());
    // The text is left aligned, so its end is the label's left edge plus the preferred width. That
    // width can be added to screen pixels directly because the canvas scale is 1 here.
    EXPECT_NEAR(bar.x, label.x + textWidth + 2, 3) << "just after the last character";
    // kCaretBlink is the length of one half of the blink. The extra 0.05 carries the time just
    // past the switch, and the next wait of exactly one half keeps that margin.
    StepSeconds(InputField::kCaretBlink + 0.05);
    EXPECT_FALSE(caret->enabled()) << "off for the second half of the blink";
    StepSeconds(InputField::kCaretBlink);
    EXPECT_TRUE(caret->enabled());
    Key("return");
    // The caret had just come back on, so it is the loss of focus that hides it here and not the
    // blink.
    EXPECT_FALSE(caret->enabled());
}

TEST(Utf8, LengthAndTruncationCountCodePoints) {
    EXPECT_EQ(Utf8Length("Åsa"), 3u);
    // The fourth code point is the space, which is kept and not trimmed. In the next case each
    // letter takes two bytes, so cutting at 2 keeps four bytes, and a limit beyond the length
    // returns the text whole.
    EXPECT_EQ(Utf8Truncate("Åsa Marie", 4), "Åsa ");
    EXPECT_EQ(Utf8Truncate("Яна", 2), "Ян");
    EXPECT_EQ(Utf8Truncate("abc", 10), "abc");
}

}  // namespace
}  // namespace spider
