// Values from the save file are brought into range before the game uses them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "foundation/RecordRepair.h"
#include "foundation/Saturating.h"

namespace spider {
namespace {

TEST(RecordRepair, BringsIndicesCountsAndModesIntoRange) {
    struct Case {
        const char* name;
        std::function<void(PlayerSaveData&)> damage;
        std::function<bool(const PlayerSaveData&)> repaired;
    };
    // Not every value goes to the nearest limit. A suit count outside the range becomes 3 from
    // either side, so -1 gives 3, while a bad mode or language falls back to 0. The fill bar is
    // clamped to its nearer end, 3 to 1 and -0.5 to 0. Times that are not finite become 0, as a
    // plain range comparison would let NaN through.
    const Case cases[] = {
        {"level 0", [](auto& d) { d.PlayerLevel = 0; }, [](auto& d) { return d.PlayerLevel == 1; }},
        {"level at the bottom", [](auto& d) { d.PlayerLevel = INT32_MIN; }, [](auto& d) { return d.PlayerLevel == 1; }},
        {"negative experience", [](auto& d) { d.PlayerXP = -1; }, [](auto& d) { return d.PlayerXP == 0; }},
        {"suit count 4", [](auto& d) { d.savedGameType = 4; }, [](auto& d) { return d.savedGameType == 3; }},
        {"suit count -1", [](auto& d) { d.savedGameType = -1; }, [](auto& d) { return d.savedGameType == 3; }},
        {"mode 2", [](auto& d) { d.savedGameMode = 2; }, [](auto& d) { return d.savedGameMode == 0; }},
        {"language 8", [](auto& d) { d.LanguageIndex = 8; }, [](auto& d) { return d.LanguageIndex == 0; }},
        {"language -2", [](auto& d) { d.LanguageIndex = -2; }, [](auto& d) { return d.LanguageIndex == 0; }},
        {"negative win count", [](auto& d) { d.totalWin_3_S1 = -7; }, [](auto& d) { return d.totalWin_3_S1 == 0; }},
        {"negative best score", [](auto& d) { d.BestScore_2 = -1; }, [](auto& d) { return d.BestScore_2 == 0; }},
        {"negative avatar", [](auto& d) { d.Avatar = -1; }, [](auto& d) { return d.Avatar == 0; }},
        {"negative score", [](auto& d) { d.savedGameScore = -5; }, [](auto& d) { return d.savedGameScore == 0; }},
        {"time not a number", [](auto& d) { d.minTime_4 = std::nanf(""); }, [](auto& d) { return d.minTime_4 == 0; }},
        {"infinite clock", [](auto& d) { d.savedGameTime = INFINITY; }, [](auto& d) { return d.savedGameTime == 0; }},
        {"bar over full", [](auto& d) { d.fillAmount = 3; }, [](auto& d) { return d.fillAmount == 1; }},
        {"bar below empty", [](auto& d) { d.fillAmount = -0.5f; }, [](auto& d) { return d.fillAmount == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record per case keeps one damaged field from being counted in the next.
        PlayerSaveData d;
        c.damage(d);
        const auto repairs = RepairRecordValues(d);
        // Exactly one entry also shows that the default record needs no repair, and that mending
        // one field does not report others.
        EXPECT_EQ(repairs.size(), 1u);
        EXPECT_TRUE(c.repaired(d));
        EXPECT_TRUE(RepairRecordValues(d).empty());  // a repaired record stays as it is
    }
}

TEST(RecordRepair, LeavesValuesInRangeAlone) {
    PlayerSaveData d;
    // Level and experience have a lower bound but no upper one, so the largest values their types
    // hold must pass.
    d.PlayerLevel = INT32_MAX;
    d.PlayerXP = INT64_MAX;
    d.PlayerGold = -20;  // a balance may go below zero
    // These sit at the upper edge of their ranges: one step more, 4, 2 or 8, is what the test
    // above expects to be repaired.
    d.savedGameType = 3;
    d.savedGameMode = 1;
    d.LanguageIndex = 7;
    d.fillAmount = 1;
    // Copied before the call, to catch a repair that changes one of these three values without
    // listing it.
    const PlayerSaveData before = d;
    EXPECT_TRUE(RepairRecordValues(d).empty());
    EXPECT_EQ(d.PlayerLevel, before.PlayerLevel);
    EXPECT_EQ(d.PlayerXP, before.PlayerXP);
    EXPECT_EQ(d.PlayerGold, before.PlayerGold);
}

TEST(Saturating, StopsAtTheLimitsInsteadOfWrapping) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max(), min = std::numeric_limits<int64_t>::min();
    // Signed overflow is undefined in C++, so the limit has to be detected without relying on a
    // wrapped sum. Each operation is tried at both ends; subtracting -5 from the maximum is an
    // addition in disguise and must stop there too.
    EXPECT_EQ(SaturatingAdd(max, int64_t{5}), max);
    EXPECT_EQ(SaturatingAdd(min, int64_t{-5}), min);
    EXPECT_EQ(SaturatingSub(min, int64_t{5}), min);
    EXPECT_EQ(SaturatingSub(max, int64_t{-5}), max);
    // Results in range stay exact, and passing zero is no limit: 2 + (-5) and 2 - 5 both give -3.
    EXPECT_EQ(SaturatingAdd(int32_t{2}, int32_t{-5}), -3);
    EXPECT_EQ(SaturatingSub(int32_t{2}, int32_t{5}), -3);
}

}  // namespace
}  // namespace spider
