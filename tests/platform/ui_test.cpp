/*
 * Builds small canvas scenes on the engine fixture and checks where rects land, which touches
 * become clicks, how groups and masks reach a graphic, what text and images lay out or draw, and
 * how clips play. BuildScene runs a callback that creates the objects, and the test keeps raw
 * pointers to them for use afterwards. Pointer events are queued and handled by a later Step,
 * while rects, colours and quads are read straight from the components. On the 1920x1080 screen
 * one canvas unit is one pixel and the centre is (960, 540), which is where most expected numbers
 * come from.
 */
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/device.h"
#include "platform/rich_text.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

class UiTest : public testing::EngineTest {
protected:
    GameObject* MakeCanvas(Vec2 reference = {1920, 1080}) {
        GameObject* g = GameObject::Create("Canvas");
        g->AddComponent<RectTransform>();
        g->AddComponent<Canvas>()->referenceResolution = reference;
        return g;
    }
    // Positions are in canvas units with y upwards, so {-10, -10} from a top-right anchor moves
    // inwards, though ScreenRect counts y down from the top.
    static GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
        GameObject* g = GameObject::Create(name, &parent->transform());
        auto* rt = g->AddComponent<RectTransform>();
        // With both anchors at one point the rect takes nothing from its parent's size, so
        // sizeDelta is its whole size.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return g;
    }
    void Tap(Vec2 windowPx) {
        Input::QueuePointerDown(windowPx);
        // A frame between press and release lets the press be handled on its own before the
        // release arrives.
        Step();
        Input::QueuePointerUp(windowPx);
        Step();
    }
};

TEST_F(UiTest, AnchorsAndPivotsPlaceRectsOnScreen) {
    struct Case {
        int w, h;
        SafeRect safe;
        bool inSafeArea;
        Rect want;  // the top-right 200x100 box, 10 units in from the corner
    };
    // The reference screen fits the safe area: a wide screen keeps the scale of 1, a 4:3 one
    // shrinks by its width (1024 / 1920), and a notched one lays out inside its safe area.
    const float s = 1024.0f / 1920.0f;
    // On the reference screen the box starts at 1920 - 10 - 200 = 1710. At 1024x768 the width
    // ratio 0.533 is smaller than the height ratio 0.711 and wins, so x is 1024 - 112 = 912. With
    // the notch the scale is 1040 / 1080 = 0.963, giving x = 2240 - 202.2 = 2037.8 and y = 40 +
    // 9.6 = 49.6. The last case keeps that scale but measures from the full screen's corner, so x
    // is 2197.8.
    const Case cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}, false, {1710, 10, 200, 100}},
        {2400, 1080, {0, 0, 2400, 1080}, false, {2190, 10, 200, 100}},
        {1024, 768, {0, 0, 1024, 768}, false, {1024 - 210 * s, 10 * s, 200 * s, 100 * s}},
        // Inset 160 at the right and 40 at the top (y counts from the bottom).
        {2400, 1080, {0, 0, 2240, 1040}, true, {2240 - 210 * (1040.0f / 1080), 40 + 10 * (1040.0f / 1080),
                                                 200 * (1040.0f / 1080), 100 * (1040.0f / 1080)}},
        // The same screen on a canvas that covers the whole of it.
        {2400, 1080, {0, 0, 2240, 1040}, false, {2400 - 210 * (1040.0f / 1080), 10 * (1040.0f / 1080),
                                                  200 * (1040.0f / 1080), 100 * (1040.0f / 1080)}},
    };
    for (const auto& c : cases) {
        // Set before the scene is built, so the new canvas is laid out for this case's screen.
        Device::SetScreen(c.w, c.h, c.safe);
        GameObject* box = nullptr;
        BuildScene([&](Scene&) {
            auto* canvas = MakeCanvas();
            canvas->GetComponent<Canvas>()->contentInSafeArea = c.inSafeArea;
            box = MakeRect("Box", canvas, {1, 1}, {1, 1}, {-10, -10}, {200, 100});
        });
        auto r = box->GetComponent<RectTransform>()->ScreenRect();
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->x, c.want.x, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(r->y, c.want.y, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(r->width, c.want.width, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(r->height, c.want.height, 0.01) << c.w << "x" << c.h;
    }
    // The screen is shared state, so the usual size is put back for the tests that follow.
    Device::SetScreen(1920, 1080, {0, 0, 1920, 1080});
}

TEST_F(UiTest, StretchedChildFollowsItsParent) {
    GameObject* child = nullptr;
    BuildScene([&](Scene&) {
        auto* canvas = MakeCanvas();
        auto* panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
        child = GameObject::Create("Fill", &panel->transform());
        child->AddComponent<RectTransform>()->Stretch();
    });
    auto r = child->GetComponent<RectTransform>()->ScreenRect();
    // The child shows its panel's rect: 400x300 about the centre starts at 960 - 200 = 760 and 540
    // - 150 = 390.
    EXPECT_NEAR(r->x, 760, 0.01);
    EXPECT_NEAR(r->y, 390, 0.01);
    EXPECT_NEAR(r->width, 400, 0.01);
}

TEST_F(UiTest, ButtonsClickOnlyWhenPressedAndReleasedOverThemAndInteractable) {
    Button* button = nullptr;
    GameObject* cover = nullptr;
    int clicks = 0;
    BuildScene([&](Scene&) {
        auto* canvas = MakeCanvas();
        auto* b = MakeRect("Play", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120});
        b->AddComponent<Image>();
        button = b->AddComponent<Button>();
        button->onClick.AddListener([&] { ++clicks; });
        // Created after the button under the same canvas, so it lies on top; it stays inactive
        // until the test wants the button covered.
        cover = MakeRect("Cover", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2000, 2000});
        cover->AddComponent<Image>()->color = Color{0, 0, 0, 0.5f};
        cover->SetActive(false);
    });
    Step();
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    // The button spans x 810 to 1110 and y 480 to 600.
    Tap({100, 100});  // beside it
    EXPECT_EQ(clicks, 1);
    // Pressed on it, released elsewhere: no click.
    Input::QueuePointerDown({960, 540});
    Step();
    Input::QueuePointerMove({100, 100});
    Step();
    Input::QueuePointerUp({100, 100});
    Step();
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    cover->SetActive(true);  // a panel on top takes the touch
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // The cover is still active and still on top, but its group now lets touches through to the
    // button beneath.
    cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({960, 540});
    EXPECT_EQ(clicks, 2);
}

// Lookups up the hierarchy are remembered between frames; each must see a group or mask that
// is added, moved under, or destroyed later.
TEST_F(UiTest, GroupsAndMasksFoundUpTheHierarchyFollowLaterChanges) {
    GameObject *canvas = nullptr, *panel = nullptr, *other = nullptr, *label = nullptr;
    BuildScene([&](Scene&) {
        canvas = MakeCanvas();
        panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
        other = MakeRect("Other", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        label = MakeRect("Label", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
        label->AddComponent<Image>();
    });
    auto* image = label->GetComponent<Image>();
    // A first frame with no group or mask above the label, so that what was remembered then has to
    // give way to the changes below.
    Step();
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 1);
    EXPECT_FALSE(image->ClipRect());

    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    // Read without a Step in between: the new group must count in the same frame.
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.5f);
    other->AddComponent<RectMask2D>();
    label->transform().SetParent(&other->transform());  // out of the group, into the mask
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 1);
    ASSERT_TRUE(image->ClipRect());
    // The label is 200 wide and the mask 100, so this width can come only from the mask.
    EXPECT_NEAR(image->ClipRect()->width, 100, 0.5);

    // Back under the group with alpha 0.5, so its removal makes a visible difference.
    label->transform().SetParent(&panel->transform());
    Destroy(group);
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 1);  // a group going away counts at once
    Step();
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 1);
    // After two moves the canvas is still found, two levels up.
    EXPECT_EQ(image->ParentCanvas(), canvas->GetComponent<Canvas>());
}

TEST_F(UiTest, TextWrapsInsideItsRect) {
    Text* label = nullptr;
    BuildScene([&](Scene&) {
        auto* canvas = MakeCanvas();
        auto* g = MakeRect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 400});
        label = g->AddComponent<Text>();
        label->text = "The quick brown fox jumps over the lazy dog again and again";
        label->style.fontSize = 40;
    });
    // Lays the text out directly in a 300x400 rect centred on the origin, so the edges lie at -150
    // and 150 and the middle at 0.
    auto pieces = LayoutText(label->text, label->style, label->color, {-150, -200, 300, 400}, 1.0f);
    ASSERT_FALSE(pieces.empty());
    // Start beyond any real value, so the first piece sets both; y grows upwards here.
    float top = -1e9f, bottom = 1e9f;
    for (auto& p : pieces) {
        // Half a unit of slack allows for rounding of the measured widths.
        EXPECT_GE(p.rect.x, -150.5f) << p.text;
        EXPECT_LE(p.rect.x + p.rect.width, 150.5f) << p.text;
        top = std::max(top, p.rect.y + p.rect.height);
        bottom = std::min(bottom, p.rect.y);
    }
    EXPECT_GT(top - bottom, 100);  // several lines
    EXPECT_NEAR((top + bottom) / 2, 0, 3);  // centred vertically
    EXPECT_EQ(StripRichText("<color=#FF0000>Hi</color> <b>there</b><sprite=0>"), "Hi there");
}

TEST_F(UiTest, RichTextSpritesAndColours) {
    auto coin = MakeSprite("coin", MakeTexture(2, 2, std::vector<uint8_t>(16, 255)));
    TextStyle style;
    style.richText = true;
    auto pieces = LayoutText("<sprite=0> <color=#FF0000>12</color>", style, Color::white(), {0, 0, 500, 100}, 1, {coin});
    // The space between the sprite and the number makes no piece of its own.
    ASSERT_EQ(pieces.size(), 2u);
    // The number in the tag is an index into the sprite list passed to LayoutText, here its one
    // entry.
    EXPECT_EQ(pieces[0].sprite, coin);
    EXPECT_EQ(pieces[1].text, "12");
    EXPECT_FLOAT_EQ(pieces[1].color.r, 1);
    EXPECT_FLOAT_EQ(pieces[1].color.g, 0);
    EXPECT_GT(pieces[1].rect.x, pieces[0].rect.x);
}

TEST_F(UiTest, FilledImageDrawsItsShare) {
    Image* img = nullptr;
    BuildScene([&](Scene&) {
        auto* canvas = MakeCanvas();
        img = MakeRect("Bar", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40})->AddComponent<Image>();
        img->type = Image::Type::Filled;
        img->fillAmount = 0.25f;
    });
    DrawList list;
    img->Draw(list);
    ASSERT_EQ(list.quads().size(), 1u);
    // The top edge runs from corner 0 to corner 1: a quarter of 400 is 100, and the bar keeps its
    // left end at 960 - 200 = 760.
    EXPECT_NEAR(list.quads()[0].corners[1].x - list.quads()[0].corners[0].x, 100, 0.01);
    EXPECT_NEAR(list.quads()[0].corners[0].x, 760, 0.01);
}

// A bar of a rounded sliced sprite fills as a shorter rounded bar: its ends keep the
// sprite's corners, never a cut or stretched end.
TEST_F(UiTest, ASlicedBarFillsAsAShorterRoundedBar) {
    Image* img = nullptr;
    BuildScene([&](Scene&) {
        auto* canvas = MakeCanvas();
        img = MakeRect("Bar", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40})->AddComponent<Image>();
        // Borders of 16 on each side leave a middle 32 wide and no height between the top and
        // bottom borders of the 32-high picture.
        img->sprite = MakeSlicedSprite("Pill", MakeTexture(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255)), 16, 16, 16, 16);
        img->type = Image::Type::Filled;
        img->fillAmount = 0.25f;
    });
    DrawList list;
    img->Draw(list);
    // A sliced bar may be several quads, so its extent is gathered over them, along with the
    // texture u at the rightmost edge.
    float left = 1e9f, right = -1e9f, rightEndU = 0;
    for (const DrawQuad& q : list.quads()) {
        left = std::min(left, q.corners[0].x);
        if (q.corners[1].x > right) right = q.corners[1].x, rightEndU = q.uv[1].x;
    }
    EXPECT_NEAR(left, 760, 0.01);
    EXPECT_NEAR(right - left, 100, 0.01);
    // A bar merely cut at a quarter of its length would end at a u below 1.
    EXPECT_NEAR(rightEndU, 1, 1e-4) << "the bar ends in the sprite's own right end";
}

TEST_F(UiTest, StatePlayerEndsItsClipWithAnEvent) {
    GameObject* panel = nullptr;
    Animator* animator = nullptr;
    BuildScene([&](Scene&) {
        auto* canvas = MakeCanvas();
        panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        animator = panel->AddComponent<Animator>();
        auto enter = std::make_shared<AnimationClip>();
        enter->name = "Enter";
        enter->length = 0.25f;
        // The empty path targets the object that carries the animator.
        enter->Scale("", {{0, {0.5f, 0.5f, 1}}, {0.25f, {1, 1, 1}}});
        auto exit = std::make_shared<AnimationClip>();
        exit->name = "Exit";
        exit->length = 0.2f;
        exit->Scale("", {{0, {1, 1, 1}}, {0.2f, {0.5f, 0.5f, 1}}});
        // Placed at the clip's very end, so the panel is hidden once the shrinking is done.
        exit->Event(0.2f, [&] { panel->SetActive(false); });
        animator->AddState("Enter", enter);
        animator->AddState("Exit", exit);
    });
    EXPECT_EQ(animator->currentState(), "Enter");
    // The first state added is the default and its first key is applied at once, before any Step.
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.5f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
    animator->Play("Exit");
    // Halfway through the 0.2 second clip the event must not have fired; the next 0.15 takes it to
    // 0.25, past the end.
    StepSeconds(0.1);
    EXPECT_TRUE(panel->activeSelf());
    StepSeconds(0.15);
    EXPECT_FALSE(panel->activeSelf());
    panel->SetActive(true);  // enabling restarts the default state
    EXPECT_EQ(animator->currentState(), "Enter");
}

// A clip that holds a value draws nothing new, so a still screen would sleep through the
// hold: while it plays it asks the loop to wake where it next changes, for either player.
TEST_F(UiTest, AClipHoldingAKeyWakesTheLoopWhereItChangesNext) {
    GameObject* note = nullptr;
    Animation* animation = nullptr;
    Animator* animator = nullptr;
    BuildScene([&](Scene&) {
        auto* canvas = MakeCanvas();
        note = MakeRect("Note", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        auto shown = std::make_shared<AnimationClip>();
        shown->name = "Shown";
        shown->length = 2.5f;
        shown->Alpha("", {{0, 1}, {2, 1}, {2.5f, 0}});  // shown for two seconds, then faded
        animation = note->AddComponent<Animation>();
        animation->AddClip(shown);
        // The same clip on an Animator of another object, which starts by itself; the Animation
        // waits for Play.
        animator = MakeRect("Other", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Animator>();
        animator->AddState("Shown", shown);
    });
    animation->Play();
    StepSeconds(0.5);
    auto wake = Engine::Get().NextTimedWake();
    ASSERT_TRUE(wake);
    // The wake is counted from now: the held value next changes at 2 seconds, and 0.5 have passed.
    // The tolerance covers whole-frame steps.
    EXPECT_NEAR(*wake, 1.5, 0.05);
    // 0.5 + 2.1 = 2.6 seconds, just past the clip's 2.5.
    StepSeconds(2.1);  // both played to their end: nothing more to wake for
    EXPECT_FALSE(Engine::Get().NextTimedWake());
    EXPECT_FALSE(animation->isPlaying());
}

}  // namespace
}  // namespace spider
