// The snapping picker: its emphasis, its release rules, the endless strip's stored index, and
// what it does when it could not start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "meta/ScrollSnap.h"
#include "scenes/UiBuild.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// The two colours differ in red as well as in alpha, so a tint that is not blended shows up in
// either channel.
const Color kMax = Color::white();
const Color kMin{0.2f, 0.2f, 0.2f, 0.5f};

class ScrollSnapTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The record and the session are reached through Inst(), so both objects must be in the
        // scene before a test or a picker asks for them.
        BuildScene([&](Scene&) {
            GameObject::Create("Root")->AddComponent<UltimateScript>();
            GameObject::Create("Session")->AddComponent<SessionDataContainer>();
            canvas_ = build::Canvas("Canvas", 0);
        });
        Step();
    }

    PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }
    SessionDataContainer& Session() { return *SessionDataContainer::Inst(); }

    // A horizontal picker of `n` items, resting on what the record holds for `type`.
    ScrollSnap* Make(int n, ImageType type, bool endless = false, float distance = 500, bool items = true) {
        GameObject* view = build::Rect("ScrollSnap", canvas_, {0.5f, 0.5f}, {0, 0}, {1000, 300});
        GameObject* content = build::Rect("Content", view, {0.5f, 0.5f}, {0, 0}, {0, 300});
        // With the pivot on its left edge the content's position is the strip's coordinate: slot k
        // is centred at -k * distance, for example -1000 for slot 2 at a distance of 500.
        content->GetComponent<RectTransform>()->pivot = {0, 0.5f};
        for (int k = 0; k < n; ++k) {
            GameObject* item = build::Rect("Item" + std::to_string(k), content, {0, 0.5f}, {0, 0}, {200, 200});
            Image* image = build::AddImage(item, nullptr);
            // Without this component the picker does not initialize, which is how a test gets one
            // that could not start.
            if (items) item->AddComponent<ScrollItem>()->_images.emplace_back(image);
            // Both lists keep growing when a test makes several pickers. Scale and Tint therefore
            // count from the first item of the first picker, and a second picker after one of
            // three items begins at 3.
            images_.push_back(image);
            items_.push_back(item);
        }
        auto* snap = view->AddComponent<ScrollSnap>();
        snap->imageType = type;
        snap->_isInfinity = endless;
        snap->_itemDistance = distance;
        snap->_maxColor = kMax;
        snap->_minColor = kMin;
        snap->_scrollContent = content->GetComponent<RectTransform>();
        // This must come after the fields are set, because the strip is laid out from the content,
        // the distance and the type's stored choice.
        snap->InitializeScroll();
        Step();
        return snap;
    }

    // Press at x, move to x + by over `frames` frames, release.
    void Drag(ScrollSnap& snap, float from, float by, int frames = 10) {
        const Vec2 press{from, 540};
        snap.OnBeginDrag({press, press, {}});
        Vec2 at = press;
        for (int f = 1; f <= frames; ++f) {
            // Each position is worked out from the start and not added up, so the last one is
            // exactly from + by. A drag of -150 from 900 in 10 frames goes 885, 870 and so on to
            // 750.
            const Vec2 next{from + by * static_cast<float>(f) / static_cast<float>(frames), 540};
            snap.OnDrag({next, press, next - at});
            at = next;
            // One frame passes for each move, so the frame count sets how long the drag lasts and
            // with it whether it is quick or slow.
            Step();
        }
        snap.OnEndDrag({at, press, {}});
    }
    // Long enough for the strip to come to rest, so the tests can compare its coordinate with an
    // exact slot.
    void Settle() { StepSeconds(3); }

    float Scale(int k) const { return items_[static_cast<size_t>(k)]->transform().localScale().x; }
    Color Tint(int k) const { return images_[static_cast<size_t>(k)]->color; }

    GameObject* canvas_ = nullptr;
    std::vector<GameObject*> items_;
    std::vector<Image*> images_;
};

TEST_F(ScrollSnapTest, TheCentredItemIsFullSizeAndColourAndItsNeighbourGrowsAsTheStripMoves) {
    Record().CardFront = 2;
    ScrollSnap* snap = Make(5, ImageType::CardFront);
    Settle();
    EXPECT_FLOAT_EQ(snap->ContentCoordinate(), -1000);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(Scale(k), k == 2 ? 1.0f : 0.7f) << k;
        EXPECT_FLOAT_EQ(Tint(k).a, k == 2 ? kMax.a : kMin.a) << k;
    }
    // Held half-way to the next slot: both share the emphasis. The strip follows the
    // finger, including the few pixels before the drag began.
    const Vec2 press{900, 540}, held{650, 540};
    // The drag begins 10 pixels after the press. The strip must move by 650 - 900 = -250, from
    // -1000 to -1250; counted from the begin point it would stop at -1240.
    snap->OnBeginDrag({{890, 540}, press, {}});
    snap->OnDrag({held, press, {-240, 0}});
    Step();
    EXPECT_FLOAT_EQ(snap->ContentCoordinate(), -1250);
    EXPECT_FALSE(snap->moving());
    // Half a slot from the centre gives half the emphasis: 0.7 + 0.3 / 2 = 0.85. Item 1 is a slot
    // and a half away and stays at the smallest scale.
    EXPECT_NEAR(Scale(2), 0.85f, 1e-5);
    EXPECT_NEAR(Scale(3), 0.85f, 1e-5);
    EXPECT_NEAR(Tint(3).r, (kMax.r + kMin.r) / 2, 1e-5);
    EXPECT_FLOAT_EQ(Scale(1), 0.7f);
}

TEST_F(ScrollSnapTest, AReleaseStepsOrSnapsAndStoresWhereItSettles) {
    struct Case {
        const char* what;
        int start;
        float by;
        int frames;
        int want;
    };
    // Slot 2 rests at -1000. A swipe of 150 is only 0.3 of a slot, so rounding alone would bring
    // it back; the step comes from the swipe being quick and short. A drag of -400 ends at slot
    // 2.8 and snaps to 3, and the slow -250 ends at 2.5, where the tie goes to 2.
    const Case cases[] = {
        {"a quick short swipe toward smaller x steps forward", 2, -150, 10, 3},
        {"a quick short swipe the other way steps back", 2, 150, 10, 1},
        {"on the last item it stays there", 4, -150, 10, 4},
        {"a long drag snaps to the nearest slot", 2, -400, 10, 3},
        {"a slow drag half-way between two slots snaps to the even one", 2, -250, 320, 2},
        {"a release where the press began stays and still stores", 3, 0, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record().CardBackground = c.start;
        // The session outlives each case, so the flag is cleared here to make sure that this
        // case's release set it.
        Session().anyChangesOnThemeCardBack = false;
        ScrollSnap* snap = Make(5, ImageType::CardBackground);
        Settle();
        Drag(*snap, 900, c.by, c.frames);
        Settle();
        EXPECT_EQ(snap->StoredIndex(), c.want);
        EXPECT_FLOAT_EQ(snap->ContentCoordinate(), -500.0f * static_cast<float>(c.want));
        EXPECT_EQ(Record().CardBackground, c.want);
        EXPECT_TRUE(Session().anyChangesOnThemeCardBack);
        // The next case builds its picker on the same canvas, so this one is switched off first.
        snap->gameObject().SetActive(false);
    }
}

TEST_F(ScrollSnapTest, AnEndlessStripStoresItsSlotTakenIntoTheItemRangeAndWrapsItsItems) {
    Record().Background = 0;
    ScrollSnap* snap = Make(3, ImageType::Background, true);
    Settle();
    Drag(*snap, 900, 150);  // back from the first item: the last one comes in from the left
    Settle();
    // The slot itself runs on below zero while the stored index is taken into 0 to 2: -1 + 3 = 2.
    // A bare % would give -1 here, which is no item.
    EXPECT_EQ(snap->currentScreen(), -1);
    EXPECT_EQ(snap->StoredIndex(), 2);
    EXPECT_EQ(Record().Background, 2);
    EXPECT_FLOAT_EQ(Scale(2), 1.0f);
    // The item on show sits in the middle of the view.
    EXPECT_FLOAT_EQ(snap->ContentCoordinate() + items_[2]->GetComponent<RectTransform>()->anchoredPosition().x, 0);
    // Four steps on from slot -1 lead to slot 3, which is item 0 again.
    for (int i = 0; i < 4; ++i) {  // on round: 0, 1, 2, 0
        Drag(*snap, 900, -150);
        Settle();
    }
    EXPECT_EQ(snap->StoredIndex(), 0);
    EXPECT_EQ(Record().Background, 0);
    EXPECT_FLOAT_EQ(Scale(0), 1.0f);
}

TEST_F(ScrollSnapTest, APickerThatCouldNotStartIgnoresDrags) {
    Record().CardFront = 1;
    for (bool items : {false, true}) {
        SCOPED_TRACE(items ? "no items" : "an item without ScrollItem");
        // When items is true the picker gets no items at all, and when it is false it gets three
        // that lack ScrollItem. The last argument is false both times.
        ScrollSnap* snap = Make(items ? 0 : 3, ImageType::CardFront, false, 500, false);
        EXPECT_FALSE(snap->isInitialized());
        Drag(*snap, 900, -150);
        snap->ArrowPressed(false);
        EXPECT_EQ(Record().CardFront, 1);
        EXPECT_FALSE(Session().anyChangesOnThemeCardFront);
        snap->gameObject().SetActive(false);
    }
}

TEST_F(ScrollSnapTest, ArrowsStepStoreAndFlagLikeARelease) {
    Record().Background = 1;
    ScrollSnap* snap = Make(4, ImageType::Background);
    snap->ArrowPressed(false);
    Settle();
    EXPECT_EQ(Record().Background, 2);
    EXPECT_TRUE(Session().anyChangesOnThemeBG);
    // No frame runs between the presses, so each must count from the step before it. From 2, three
    // steps back would reach -1, and the strip stops at 0.
    snap->ArrowPressed(true);
    snap->ArrowPressed(true);
    snap->ArrowPressed(true);
    Settle();
    EXPECT_EQ(Record().Background, 0) << "the plain strip stops at its first item";
}

TEST_F(ScrollSnapTest, OddDistancesAndStartingIndicesAreHandled) {
    // A distance below one is taken as one unit: no division by zero.
    Record().CardFront = 0;
    ScrollSnap* tiny = Make(3, ImageType::CardFront, true, 0.4f);
    Drag(*tiny, 900, -0.5f);
    Settle();
    // The half-pixel drag is half a unit long, so the test asks only that the stored index stays
    // within the items, not which one it is.
    EXPECT_GE(Record().CardFront, 0);
    EXPECT_LT(Record().CardFront, 3);
    tiny->gameObject().SetActive(false);

    // One past the last item is accepted: the first item shows, the next release clamps.
    Record().CardFront = 3;
    ScrollSnap* past = Make(3, ImageType::CardFront);
    Settle();
    EXPECT_FLOAT_EQ(Scale(3 + 0), 1.0f);  // item 0 of this picker
    // A drag of 0 does not move the strip, so the change from 3 to 2 comes from the clamp at
    // release alone.
    Drag(*past, 900, 0);
    EXPECT_EQ(Record().CardFront, 2);
    past->gameObject().SetActive(false);

    // A stored choice the picker does not hold starts on the first item.
    Record().CardFront = 9;
    // Index 9 lies beyond the one extra place accepted above, so the picker falls back to item 0
    // and still starts.
    ScrollSnap* outside = Make(3, ImageType::CardFront);
    EXPECT_TRUE(outside->isInitialized());
    EXPECT_EQ(outside->StoredIndex(), 0);
}

}  // namespace
}  // namespace spider
