// Damage tracking: the areas to redraw cover every changed box, no pixel twice, and many
// scattered boxes leave the screen between them untouched.
#include <gtest/gtest.h>

#include <random>

#include "platform/damage.h"

namespace spider {
namespace {

const PixelRect kFrame{0, 0, 1920, 1080};

// Every pixel of every box lies in exactly one area; answers the pixels of all areas.
int64_t ExpectCoversOnce(const std::vector<PixelRect>& boxes, const std::vector<PixelRect>& areas) {
    int64_t total = 0;
    for (size_t i = 0; i < areas.size(); ++i) {
        total += areas[i].area();
        EXPECT_EQ(Intersect(areas[i], kFrame), areas[i]) << "area " << i << " leaves the frame";
        for (size_t j = i + 1; j < areas.size(); ++j) EXPECT_TRUE(Intersect(areas[i], areas[j]).empty()) << i << " " << j;
    }
    for (const PixelRect& b : boxes) {
        const PixelRect in = Intersect(b, kFrame);
        int64_t covered = 0;
        for (const PixelRect& a : areas) covered += Intersect(a, in).area();
        EXPECT_EQ(covered, in.area()) << b.x << "," << b.y;
    }
    return total;
}

TEST(Damage, AFewBoxesJoinWhereTheyOverlapOrNearlyTouchAndStaySeparateElsewhere) {
    const std::vector<PixelRect> boxes = {{100, 100, 50, 50}, {140, 120, 50, 50}, {153, 100, 10, 10},
                                          {900, 500, 40, 40}, {1900, 1060, 100, 100}};
    const auto areas = Coalesce(boxes, kFrame);
    ExpectCoversOnce(boxes, areas);
    EXPECT_EQ(areas.size(), 3u);
    EXPECT_TRUE(Coalesce({}, kFrame).empty());
    EXPECT_TRUE(Coalesce({{-50, -50, 20, 20}}, kFrame).empty());
}

TEST(Damage, ScatteredConfettiStaysSmallOnTheGrid) {
    std::minstd_rand rng(3);
    std::uniform_int_distribution<int> x(0, 1900), y(0, 1060);
    std::vector<PixelRect> boxes;
    for (int i = 0; i < 300; ++i) boxes.push_back({x(rng), y(rng), 24, 30});
    const auto areas = Coalesce(boxes, kFrame);
    const int64_t total = ExpectCoversOnce(boxes, areas);
    EXPECT_LT(total, kFrame.area() / 3);  // far from the whole screen
    EXPECT_GT(areas.size(), 24u);
}

TEST(Damage, BoxesCoveringMostOfTheirSpanBecomeOneRectangle) {
    std::vector<PixelRect> boxes;
    for (int i = 0; i < 100; ++i) boxes.push_back({(i % 10) * 190, (i / 10) * 105, 200, 110});
    const auto areas = Coalesce(boxes, kFrame);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (PixelRect{0, 0, 1910, 1055}));  // round them all
}

TEST(Damage, ChangedAreasAreWhatMovedAppearedWentOrChangedPlaceInTheStack) {
    const std::vector<DamageMark> before = {{1, {0, 0, 1920, 1080}}, {2, {100, 100, 50, 50}}, {3, {400, 400, 50, 50}},
                                            {4, {800, 100, 50, 50}}, {5, {1200, 600, 50, 50}}};
    EXPECT_TRUE(ChangedAreas(before, before, kFrame).empty());
    // 2 moved, 3 went, 6 appeared, 4 and 5 swapped places in the drawing order.
    const std::vector<DamageMark> now = {{1, {0, 0, 1920, 1080}}, {7, {130, 100, 50, 50}}, {5, {1200, 600, 50, 50}},
                                         {4, {800, 100, 50, 50}}, {6, {1500, 900, 30, 30}}};
    const auto areas = ChangedAreas(before, now, kFrame);
    ExpectCoversOnce({{100, 100, 80, 50}, {400, 400, 50, 50}, {1500, 900, 30, 30}}, areas);
    int64_t total = 0, swapped = 0;
    for (const PixelRect& a : areas) {
        total += a.area();
        swapped += Intersect(a, {800, 100, 50, 50}).area() + Intersect(a, {1200, 600, 50, 50}).area();
    }
    EXPECT_EQ(swapped, 2500);  // one of the two is drawn again, over the other
    EXPECT_LT(total, 20000);
}

}  // namespace
}  // namespace spider
