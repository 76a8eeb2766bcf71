#pragma once
// Scoring, experience and prize constants and the formulas built on them: the final score
// of a won game, its stars, the experience of a win and the level bar. No state of its
// own; experience, level and bar live in the player record.
#include <cstdint>

#include "foundation/GameType.h"
#include "game/rules/Table.h"

namespace spider {

struct PlayerSaveData;

class GameDynamics {
public:
    static constexpr float perGameGainedXP = 5.0f;
    static constexpr float perLevelRequiredXP = 5.0f;
    static constexpr int32_t perMoveScore = -1;
    static constexpr int32_t perSetCompleteScore = rules::kSetScore;
    static constexpr int32_t perSetCompleteUndoScore = -100;
    static constexpr int32_t twoStarThresholdSuit_1 = 4500;
    static constexpr int32_t threeStarThresholdSuit_1 = 5000;
    static constexpr int32_t twoStarThresholdSuit_2 = 4500;
    static constexpr int32_t threeStarThresholdSuit_2 = 5000;
    static constexpr int32_t twoStarThresholdSuit_3 = 4500;
    static constexpr int32_t threeStarThresholdSuit_3 = 5000;
    static constexpr int32_t twoStarThresholdSuit_4 = 4500;
    static constexpr int32_t threeStarThresholdSuit_4 = 5000;
    static constexpr int32_t baseMoveBonus = 1000;
    static constexpr int32_t baseTimeBonus = 1000;
    static constexpr int32_t baseSuitBonus_1 = 1000;
    static constexpr int32_t baseSuitBonus_2 = 2000;
    static constexpr int32_t baseSuitBonus_3 = 3000;
    static constexpr int32_t baseSuitBonus_4 = 4000;
    static constexpr int32_t baseGameScore = 1000;
    static constexpr int32_t perLevelGoldPrize = 1;
    static constexpr int32_t perDayReward = 1;

    static int32_t CalculateSuitBonus(GameType gameType);
    // 1000 minus the whole seconds, never below 0.
    static int32_t CalculateTimeBonus(float time);
    // (2000 - moves) x the suit number, never below 0.
    static int32_t CalculateMoveBonus(GameType gameType, int32_t moves);
    // 1 to 4; any value outside the four suit counts counts as 4.
    static int32_t GetSuitNumber(GameType gameType);
    static int32_t CalculateFinalScore(int32_t baseScore, float time, int32_t moves, GameType gameType);
    static int32_t CalculateGainedStars(int32_t finalScore, GameType gameType);

    // The record-based rules work on the root's record; the overloads taking a record are
    // the same rules on any record.
    static float ChangeXP();
    static float ChangeXP(PlayerSaveData& d);
    static int32_t CalculateMultiplier();
    static int32_t CalculateMultiplier(const PlayerSaveData& d);
    static bool CalculateLevel();
    static bool CalculateLevel(PlayerSaveData& d);
    static float CalculateFillAmount(int32_t multiplier);
    static float CalculateFillAmount(const PlayerSaveData& d, int32_t multiplier);
    // Experience that takes a player of `level` to the next level, counted from zero.
    static float LevelThreshold(int32_t level);
};

}  // namespace spider
