// What a frame keeps from the frame before (the drawables and their order, the labels'
// layouts, the camera's centre, world scales): a frame after any change draws what a frame
// drawn afresh draws.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "platform/camera.h"
#include "platform/device.h"
#include "platform/rich_text.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// Every byte is 200, alpha included, so these pictures are not fully opaque.
Texture Solid(int w, int h) { return MakeTexture(w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 200)); }

// One frame's quads, compared exactly: same count, same order, and no tolerance on positions or
// colours. A kept value must therefore match a freshly worked out one to the last bit. EXPECT_NE
// uses this operator as well, through the C++20 rewriting of !=.
struct Quads {
    std::vector<DrawQuad> quads;
    bool operator==(const Quads& o) const {
        if (quads.size() != o.quads.size()) return false;
        for (size_t i = 0; i < quads.size(); ++i) {
            const DrawQuad &a = quads[i], &b = o.quads[i];
            if (a.image != b.image || a.corners != b.corners || a.uv != b.uv || a.color != b.color || a.clip != b.clip)
                return false;
        }
        return true;
    }
};
// Found by GoogleTest when a comparison fails. It prints only the first corner and the alpha, so
// two lists that differ in image, uv or clip can print alike.
void PrintTo(const Quads& q, std::ostream* os) {
    *os << q.quads.size() << " quads";
    for (const DrawQuad& d : q.quads) *os << " (" << d.corners[0].x << "," << d.corners[0].y << " a" << d.color.a << ")";
}

// The members are public because the case table's functions reach them through a KeptFrameTest
// reference, which protected access would refuse even inside a test derived from it.
class KeptFrameTest : public testing::EngineTest {
public:
    Camera* camera = nullptr;
    GameObject* holder = nullptr;
    SpriteRenderer* card = nullptr;
    WorldText* rank = nullptr;
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    SpriteRef other;

    // Also called by the test itself between cases, so it must rebuild everything and point each
    // field at the new scene's objects.
    void SetUp() override {
        EngineTest::SetUp();
        other = MakeSlicedSprite("other", Solid(12, 12), 4, 4, 4, 4);
        BuildScene([this](Scene&) {
            camera = GameObject::Create("Camera")->AddComponent<Camera>();
            holder = GameObject::Create("Holder");
            holder->transform().SetLocalPosition({1, 0.5f, 0});
            card = GameObject::Create("Card", &holder->transform())->AddComponent<SpriteRenderer>();
            card->sprite = MakeSprite("card", Solid(40, 60));
            rank = GameObject::Create("Rank", &holder->transform())->AddComponent<WorldText>();
            rank->text = "K";

            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>()->Fit();
            GameObject* p = GameObject::Create("Panel", &canvas->transform());
            panel = p->AddComponent<RectTransform>();
            panel->sizeDelta = {400, 300};
            group = p->AddComponent<CanvasGroup>();
            GameObject* i = GameObject::Create("Image", &p->transform());
            // Stretched over the panel, so resizing the panel has to show in the image although
            // nothing on the image is touched.
            i->AddComponent<RectTransform>()->Stretch();
            image = i->AddComponent<Image>();
            image->sprite = MakeSprite("image", Solid(8, 8));
            // Filled from the start, so the case that lowers fillAmount changes that one field
            // only.
            image->type = Image::Type::Filled;
            GameObject* t = GameObject::Create("Label", &p->transform());
            t->AddComponent<RectTransform>()->sizeDelta = {300, 60};
            label = t->AddComponent<Text>();
            label->text = "00:01:59";
            label->style.fontSize = 40;
        });
        // Lets the new objects go through a whole frame before the first drawing is taken.
        Step();
    }

    // Builds the list directly, without stepping a frame, so a change has to be noticed by the
    // drawing itself and not by some update in between.
    static Quads Drawn() {
        DrawList list;
        BuildDrawList(list);
        return {list.quads()};
    }
    // What a frame draws with nothing remembered about where things stand: a transform moved
    // away and back makes every world matrix, scale and the camera's centre be worked out anew.
    Quads DrawnAfresh() const {
        // The saved position is put back as it was, not worked out by subtracting, so no rounding
        // creeps in and the two drawings can be compared exactly.
        const Vec3 at = holder->transform().localPosition();
        holder->transform().SetLocalPosition(at + Vec3{1, 0, 0});
        holder->transform().SetLocalPosition(at);
        return Drawn();
    }
};

TEST_F(KeptFrameTest, AFrameAfterAnyChangeDrawsWhatAFreshFrameDraws) {
    struct Case {
        const char* change;
        std::function<void(KeptFrameTest&)> apply;
    };
    const Case cases[] = {
        {"a sprite's colour", [](KeptFrameTest& t) { t.card->color = Color(1, 0, 0, 0.5f); }},
        {"a sprite swapped", [](KeptFrameTest& t) { t.card->sprite = t.other; }},
        {"a sprite flipped", [](KeptFrameTest& t) { t.card->flipX = true; }},
        {"a sprite sliced",
         [](KeptFrameTest& t) {
             // Three fields change together here: the sprite made with borders, the mode that uses
             // them, and a size for it to fill.
             t.card->sprite = t.other;
             t.card->drawMode = SpriteRenderer::DrawMode::Sliced;
             t.card->size = {3, 2};
         }},
        {"a sprite's parent moved", [](KeptFrameTest& t) { t.holder->transform().SetLocalPosition({-2, 0, 0}); }},
        {"a world text's parent scaled", [](KeptFrameTest& t) { t.holder->transform().SetLocalScale({2, 2, 1}); }},
        {"a world text's text", [](KeptFrameTest& t) { t.rank->text = "Q"; }},
        {"the camera zoomed", [](KeptFrameTest& t) { t.camera->orthographicSize = 3; }},
        {"the camera moved", [](KeptFrameTest& t) { t.camera->transform().SetLocalPosition({0.5f, 0, -10}); }},
        {"an image's colour", [](KeptFrameTest& t) { t.image->color = Color(0, 1, 0, 1); }},
        {"an image filled less", [](KeptFrameTest& t) { t.image->fillAmount = 0.25f; }},
        {"an image's sprite", [](KeptFrameTest& t) { t.image->sprite = t.other; }},
        {"an image's group faded", [](KeptFrameTest& t) { t.group->alpha = 0.5f; }},
        {"an image's parent resized", [](KeptFrameTest& t) { t.panel->sizeDelta = {200, 100}; }},
        {"a button's tint", [](KeptFrameTest& t) { t.image->stateTint = Color(0.5f, 0.5f, 0.5f, 1); }},
        {"a label's text", [](KeptFrameTest& t) { t.label->text = "00:02:00"; }},
        {"a label's colour", [](KeptFrameTest& t) { t.label->color = Color(0, 0, 1, 1); }},
        {"a label's size", [](KeptFrameTest& t) { t.label->style.fontSize = 20; }},
        {"the screen", [](KeptFrameTest&) { ChangeScreen(1280, 720, SafeRect{0, 0, 1280, 720}, Device::Orientation()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const Quads before = Drawn();
        // These two drawings also fill what is remembered before the change. Without them the
        // drawing after it would have nothing old to reuse, and the case would prove nothing.
        ASSERT_EQ(Drawn(), before);  // kept, and the same
        c.apply(*this);
        // Must come before DrawnAfresh, whose moves throw away the remembered values this drawing
        // is meant to rely on.
        const Quads kept = Drawn();
        // Guards against an empty pass: a change that altered nothing on screen would match the
        // fresh drawing as well.
        EXPECT_NE(kept, before) << "the change shows";
        EXPECT_EQ(kept, DrawnAfresh());
        // Each case starts from an untouched scene, so changes don't pile up. Ending on SetUp
        // leaves one for GoogleTest's own TearDown after the body.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace spider
