// The drawables a frame collects and their order are kept from frame to frame: every change
// to which objects are active, what they hold, where they sit or how they sort shows on the
// next frame all the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

class DrawOrderTest : public testing::EngineTest {
public:
    // A, B with its child C, and D, each drawing one sprite renderer, in that hierarchy order.
    void SetUp() override {
        EngineTest::SetUp();
        // Layers are listed from back to front: a sprite on Back draws before those on Default.
        SortingLayers::Register({"Back", "Default", "Front"});
        // C is made after D but sits under B, so the expected ABCD comes from the hierarchy and
        // not from the order of creation. Unseen has a disabled renderer and must not appear in
        // any result.
        BuildScene([this](Scene&) {
            for (const char* name : {"A", "B", "D"}) Make(name, nullptr);
            Make("C", &Object("B")->transform());
            GameObject::Create("Unseen")->AddComponent<SpriteRenderer>()->SetEnabled(false);
        });
    }

    void Frame() { Step(); }
    SpriteRenderer* Make(const std::string& name, Transform* parent) {
        auto* r = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
        renderers_.push_back(r);
        return r;
    }
    // Reads through each remembered pointer, and nothing removes a destroyed renderer from the
    // list, so look names up before the frame that destroys one. Gives null for an unknown name,
    // which Renderer does not accept.
    GameObject* Object(const std::string& name) const {
        for (SpriteRenderer* r : renderers_)
            if (r->gameObject().name() == name) return &r->gameObject();
        return nullptr;
    }
    SpriteRenderer* Renderer(const std::string& name) const { return Object(name)->GetComponent<SpriteRenderer>(); }

    // Joins the names in drawing order, first drawn first, so a later letter lies on top.
    static std::string Drawn() {
        std::string names;
        for (const Drawable* d : CollectDrawables()) names += d->gameObject().name();
        return names;
    }

    std::vector<SpriteRenderer*> renderers_;
};

TEST_F(DrawOrderTest, EachChangeShowsOnTheNextCollection) {
    struct Case {
        const char* change;
        std::function<void(DrawOrderTest&)> apply;
        const char* drawn;
    };
    const Case cases[] = {
        {"nothing", [](DrawOrderTest&) {}, "ABCD"},
        {"a renderer disabled", [](DrawOrderTest& t) { t.Renderer("B")->SetEnabled(false); }, "ACD"},
        {"an object deactivated", [](DrawOrderTest& t) { t.Object("B")->SetActive(false); }, "AD"},
        {"moved to the first sibling", [](DrawOrderTest& t) { t.Object("D")->transform().SetAsFirstSibling(); }, "DABC"},
        {"given another parent", [](DrawOrderTest& t) { t.Object("C")->transform().SetParent(&t.Object("D")->transform()); },
         "ABDC"},
        {"a renderer added", [](DrawOrderTest& t) { t.Make("E", &t.Object("A")->transform()); }, "AEBCD"},
        {"an object destroyed",
         [](DrawOrderTest& t) {
             // Destruction waits for the end of a frame, hence the step. C goes with its parent,
             // leaving AD.
             Destroy(t.Object("B"));
             t.Frame();
         },
         "AD"},
        {"a renderer destroyed",
         [](DrawOrderTest& t) {
             // Only the component goes here, so the object A stays but has nothing to draw.
             Destroy(t.Renderer("A"));
             t.Frame();
         },
         "BCD"},
        {"an order raised", [](DrawOrderTest& t) { t.Renderer("A")->sortingOrder = 5; }, "BCDA"},
        {"a layer changed", [](DrawOrderTest& t) { t.Renderer("D")->sortingLayerName = "Back"; }, "DABC"},
        {"the layers registered anew",
         [](DrawOrderTest& t) {
             // A alone on Back draws first, which looks the same as before. Once Back is
             // registered after Default, A must move to the end: BCDA.
             t.Renderer("A")->sortingLayerName = "Back";
             ASSERT_EQ(Drawn(), "ABCD");  // behind the others until the layers change
             SortingLayers::Register({"Default", "Back"});
         },
         "BCDA"},
        {"a sorting group added", [](DrawOrderTest& t) { t.Object("B")->AddComponent<SortingGroup>()->sortingOrder = 9; },
         "ADBC"},
        {"a sorting group disabled",
         [](DrawOrderTest& t) {
             // The group must first be seen to take effect, or the return to ABCD after disabling
             // it would prove nothing.
             auto* group = t.Object("A")->AddComponent<SortingGroup>();
             group->sortingOrder = 9;
             ASSERT_EQ(Drawn(), "BCDA");
             group->SetEnabled(false);
         },
         "ABCD"},
        {"kept across loads", [](DrawOrderTest& t) { DontDestroyOnLoad(t.Object("A")); }, "BCDA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // This collection also fills whatever is kept between frames, so the change that follows
        // has something to make out of date.
        ASSERT_EQ(Drawn(), "ABCD");  // the set kept from an earlier frame
        c.apply(*this);
        EXPECT_EQ(Drawn(), c.drawn);
        // Each case gets a fresh scene. The list is emptied between the two calls because its
        // pointers belong to the old scene and SetUp appends the new ones. The last SetUp is
        // paired with the TearDown that gtest runs itself.
        TearDown();
        renderers_.clear();
        SetUp();
    }
}

}  // namespace
}  // namespace spider
