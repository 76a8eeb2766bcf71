// Final score, stars, experience and levels.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/PlayerSaveData.h"
#include "game/GameDynamics.h"

namespace spider {
namespace {

using GD = GameDynamics;

// The inputs of one finished game, then the bonuses and suit number expected from them.
struct BonusCase {
    GameType type;
    float time;
    int32_t moves;
    int32_t timeBonus, suitBonus, moveBonus, suitNumber;
};

TEST(Scoring, BonusesFollowTimeMovesAndSuits) {
    // The time bonus is 1000 less the whole seconds: 300.7 gives 1000 - 300 = 700. The move bonus
    // is 2000 less the moves, times the suit number: 100 moves in three suits give 1900 × 3 =
    // 5700. Neither falls below zero, and a negative time earns no more than 1000.
    const BonusCase cases[] = {
        {GameType::Suit_1, 300.7f, 120, 700, 1000, 1880, 1},
        {GameType::Suit_3, 0, 100, 1000, 3000, 5700, 3},
        {GameType::Suit_4, 1000, 2500, 0, 4000, 0, 4},
        {GameType::Suit_4, 999.9f, 0, 1, 4000, 8000, 4},
        {GameType::Suit_2, 5000, 2000, 0, 2000, 0, 2},
        {GameType::Default, -3, 1999, 1000, 4000, 4, 4},  // a value outside the four counts as four suits
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(GD::CalculateTimeBonus(c.time), c.timeBonus);
        EXPECT_EQ(GD::CalculateSuitBonus(c.type), c.suitBonus);
        EXPECT_EQ(GD::CalculateMoveBonus(c.type, c.moves), c.moveBonus);
        EXPECT_EQ(GD::GetSuitNumber(c.type), c.suitNumber);
    }
}

TEST(Scoring, FinalScoreAddsTheBonusesToTheRunningScore) {
    // 1000 running score + 700 for time + 1000 for suits + 1880 for moves = 4580, just past the
    // 4500 needed for two stars.
    const int32_t final = GD::CalculateFinalScore(1000, 300.7f, 120, GameType::Suit_1);
    EXPECT_EQ(final, 4580);
    EXPECT_EQ(GD::CalculateGainedStars(final, GameType::Suit_1), 2);
}

TEST(Scoring, ScoresAtTheTopOfTheirRangeStayThere) {
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    constexpr int32_t bottom = std::numeric_limits<int32_t>::min();
    // Taking the lowest int32 from 2000 already leaves the int32 range, even before multiplying by
    // the suits, so the result must stop at the top.
    EXPECT_EQ(GD::CalculateMoveBonus(GameType::Suit_4, bottom), top);
    EXPECT_EQ(GD::CalculateMoveBonus(GameType::Suit_1, bottom + 1), top);
    // Only 50 points of room are left while the bonuses are 800, 1000 and 1899, so the sum itself
    // has to be limited.
    EXPECT_EQ(GD::CalculateFinalScore(top - 50, 200, 101, GameType::Suit_1), top);
    EXPECT_EQ(GD::CalculateFinalScore(top, 0, bottom, GameType::Suit_4), top);
    EXPECT_EQ(GD::CalculateGainedStars(top, GameType::Suit_1), 3);
}

TEST(Scoring, ATimeThatIsNoNumberEarnsNoTimeBonus) {
    // NaN fails every ordinary comparison and can slip through a range check, and converting it to
    // an integer is undefined in C++.
    EXPECT_EQ(GD::CalculateTimeBonus(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(GD::CalculateTimeBonus(std::numeric_limits<float>::infinity()), 0);
}

TEST(Scoring, StarThresholdsAreTheSameForEverySuitCount) {
    // Each threshold is tested from both sides: 4499 and 4500 for two stars, 4999 and 5000 for
    // three.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {4499, 1}, {4500, 2}, {4999, 2}, {5000, 3}, {20000, 3}};
    for (GameType type : {GameType::Suit_1, GameType::Suit_2, GameType::Suit_3, GameType::Suit_4})
        for (auto [score, stars] : cases) EXPECT_EQ(GD::CalculateGainedStars(score, type), stars) << score;
}

TEST(Scoring, LevelThresholdsSumTheWinsOfEachLevel) {
    // Level i adds 5 × (i / 5 + 1) in whole-number division. Levels 1 to 4 add 5 each, giving 20;
    // levels 5 to 9 add 10 each, giving 70; level 10 adds 15, giving 85.
    const std::pair<int32_t, float> cases[] = {{1, 5}, {2, 10}, {3, 15}, {4, 20}, {5, 30}, {6, 40},
                                               {9, 70}, {10, 85}, {14, 145}, {15, 165}};
    for (auto [level, xp] : cases) EXPECT_FLOAT_EQ(GD::LevelThreshold(level), xp) << level;
}

TEST(Scoring, HighLevelThresholdsAreTheSameSumInClosedForm) {
    for (int32_t level : {65536, 65537, 65541, 1'000'000, std::numeric_limits<int32_t>::max()}) {
        double exact = 0;  // the sum in whole numbers, without float's rounding
        // Up to a million levels the sum is added term by term; for the largest int32 that would
        // take two billion steps, so an approximate formula stands in.
        if (level <= 1'000'000)
            for (int32_t i = 1; i <= level; ++i) exact += 5.0 * (i / 5 + 1);
        else
            exact = 5.0 * level * (level / 10.0 + 1);  // about L²/2 at the top
        // The ratio is compared because the values are huge: within 0.1 percent of the exact sum,
        // and within 1 percent where the expected value is itself approximate.
        EXPECT_NEAR(GD::LevelThreshold(level) / exact, 1.0, level <= 1'000'000 ? 1e-3 : 1e-2) << level;
    }
    // The next level must still cost more: level 65537 adds 5 × (13107 + 1) = 65540.
    EXPECT_LT(GD::LevelThreshold(65536), GD::LevelThreshold(65537));
}

// A win from a record at the top of experience or level: no wrap, no endless count.
TEST(Scoring, AWinAtTheTopOfExperienceAndLevelStaysInRange) {
    constexpr int64_t maxXP = std::numeric_limits<int64_t>::max();
    constexpr int32_t maxLevel = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t level;
        int64_t xp;
        int32_t wantLevel;
        int64_t wantXP;
    };
    // With 2 points of room left, a win's 5 points stop at the maximum. A record far over its
    // threshold still rises by one level only, and one at the top level keeps that level while its
    // experience goes on growing.
    const Case cases[] = {
        {1, maxXP, 2, maxXP},
        {1, maxXP - 2, 2, maxXP},
        {maxLevel, 0, maxLevel, 5},
        {maxLevel, maxXP, maxLevel, maxXP},
        {maxLevel - 1, maxXP, maxLevel, maxXP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.xp));
        PlayerSaveData d;
        d.PlayerLevel = c.level;
        d.PlayerXP = c.xp;
        const float fill = GD::ChangeXP(d);
        EXPECT_EQ(d.PlayerLevel, c.wantLevel);
        EXPECT_EQ(d.PlayerXP, c.wantXP);
        EXPECT_GE(fill, 0.0f);
        EXPECT_LE(fill, 1.0f);
    }
}

struct WinStep {
    int32_t level;
    int64_t xp;
    float fill;
    bool levelUp;
};

TEST(Scoring, ANewPlayersWinsRaiseTheLevelAndFillTheBar) {
    PlayerSaveData d;
    d.PlayerLevel = 1;
    d.PlayerXP = 0;
    d.fillAmount = 0;
    // Each win adds 5 points. Up to level 4 one win fills the bar, and 20 points reach level 5.
    // Its threshold is 30, so 25 points fill half the bar and 30 raise the level; the bar then
    // starts afresh at half.
    const WinStep steps[] = {
        {2, 5, 1.0f, true},   {3, 10, 1.0f, true}, {4, 15, 1.0f, true}, {5, 20, 1.0f, true},
        {5, 25, 0.5f, false}, {6, 30, 1.0f, true}, {6, 35, 0.5f, false},
    };
    int win = 0;
    for (const WinStep& s : steps) {
        SCOPED_TRACE(++win);
        // Cleared before each win, so a flag left by an earlier level-up cannot pass for a new
        // one.
        d.playerLevelUp = false;
        // The returned fill is stored back because the next win builds on it.
        d.fillAmount = GD::ChangeXP(d);
        EXPECT_EQ(d.PlayerLevel, s.level);
        EXPECT_EQ(d.PlayerXP, s.xp);
        EXPECT_FLOAT_EQ(d.fillAmount, s.fill);
        EXPECT_EQ(d.playerLevelUp, s.levelUp);
    }
}

TEST(Scoring, ARecordFarAboveItsLevelGainsOneLevelPerWin) {
    PlayerSaveData d;
    d.PlayerLevel = 1;
    // 100 points are past the thresholds 5, 10, 15 and 20 of levels 1 to 4, yet each win may raise
    // the level only once.
    d.PlayerXP = 100;
    for (int32_t expected = 2; expected <= 5; ++expected) {
        d.fillAmount = GD::ChangeXP(d);
        EXPECT_EQ(d.PlayerLevel, expected);
        EXPECT_FLOAT_EQ(d.fillAmount, 1.0f);
    }
}

TEST(Scoring, MultiplierAndBarStepFollowTheLevel) {
    // The multiplier is level / 5 + 1 in whole numbers, so it steps up at levels 5, 10 and 15. It
    // is also the number of wins that fill the bar.
    const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}, {15, 4}};
    for (auto [level, m] : cases) {
        PlayerSaveData d;
        d.PlayerLevel = level;
        EXPECT_EQ(GD::CalculateMultiplier(d), m) << level;
        d.fillAmount = 0.25f;
        // At multiplier 2 this is 0.5 + 0.25 = 0.75. At multiplier 1 it is 1.25, so the step is
        // not capped at a full bar here.
        EXPECT_FLOAT_EQ(GD::CalculateFillAmount(d, m), 1.0f / static_cast<float>(m) + 0.25f);
        d.fillAmount = 1.0f;  // after a level-up the bar starts afresh
        EXPECT_FLOAT_EQ(GD::CalculateFillAmount(d, m), 1.0f / static_cast<float>(m));
    }
    PlayerSaveData broken;
    broken.PlayerLevel = -7;  // damaged: no division by zero
    // For level -7 the plain formula gives -1 + 1 = 0, which could not be divided by; the expected
    // 1.0 is the step for a multiplier of 1.
    EXPECT_FLOAT_EQ(GD::CalculateFillAmount(broken, GD::CalculateMultiplier(broken)), 1.0f);
}

}  // namespace
}  // namespace spider
