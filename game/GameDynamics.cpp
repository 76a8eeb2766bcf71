#include "game/GameDynamics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Saturating.h"
#include "foundation/UltimateScript.h"

namespace spider {

int32_t GameDynamics::GetSuitNumber(GameType gameType) {
    switch (gameType) {
        case GameType::Suit_1: return 1;
        case GameType::Suit_2: return 2;
        case GameType::Suit_3: return 3;
        default: return 4;
    }
}

int32_t GameDynamics::CalculateSuitBonus(GameType gameType) {
    switch (gameType) {
        case GameType::Suit_1: return baseSuitBonus_1;
        case GameType::Suit_2: return baseSuitBonus_2;
        case GameType::Suit_3: return baseSuitBonus_3;
        default: return baseSuitBonus_4;
    }
}

int32_t GameDynamics::CalculateTimeBonus(float time) {
    // A clock that is not a number or beyond any game's length earns nothing.
    if (!(time < static_cast<float>(baseTimeBonus))) return 0;
    // A negative clock can only come from a damaged record; it earns no more than the base.
    if (time < 0) return baseTimeBonus;
    const int64_t whole = static_cast<int64_t>(std::trunc(time));
    return static_cast<int32_t>(std::max<int64_t>(0, baseTimeBonus - whole));
}

int32_t GameDynamics::CalculateMoveBonus(GameType gameType, int32_t moves) {
    // A negative move count (a damaged record) must not wrap the bonus past what it holds.
    const int64_t bonus = (2 * static_cast<int64_t>(baseMoveBonus) - moves) * GetSuitNumber(gameType);
    return static_cast<int32_t>(std::clamp<int64_t>(bonus, 0, std::numeric_limits<int32_t>::max()));
}

int32_t GameDynamics::CalculateFinalScore(int32_t baseScore, float time, int32_t moves, GameType gameType) {
    // A running score at the top of what it holds stays there instead of wrapping negative.
    int32_t score = SaturatingAdd(baseScore, CalculateTimeBonus(time));
    score = SaturatingAdd(score, CalculateSuitBonus(gameType));
    return SaturatingAdd(score, CalculateMoveBonus(gameType, moves));
}

int32_t GameDynamics::CalculateGainedStars(int32_t finalScore, GameType) {
    // The thresholds are the same for every suit count.
    if (finalScore < twoStarThresholdSuit_1) return 1;
    if (finalScore < threeStarThresholdSuit_1) return 2;
    return 3;
}

float GameDynamics::ChangeXP() { return ChangeXP(UltimateScript::Inst()->PlayerData()); }
int32_t GameDynamics::CalculateMultiplier() { return CalculateMultiplier(UltimateScript::Inst()->PlayerData()); }
bool GameDynamics::CalculateLevel() { return CalculateLevel(UltimateScript::Inst()->PlayerData()); }
float GameDynamics::CalculateFillAmount(int32_t multiplier) {
    return CalculateFillAmount(UltimateScript::Inst()->PlayerData(), multiplier);
}

float GameDynamics::ChangeXP(PlayerSaveData& d) {
    d.PlayerXP = SaturatingAdd(d.PlayerXP, static_cast<int64_t>(perGameGainedXP));
    const int32_t multiplier = CalculateMultiplier(d);
    if (CalculateLevel(d)) return 1.0f;
    return CalculateFillAmount(d, multiplier);
}

int32_t GameDynamics::CalculateMultiplier(const PlayerSaveData& d) {
    const int32_t level = d.PlayerLevel;
    return (level - level % 5) / 5 + 1;
}

float GameDynamics::LevelThreshold(int32_t level) {
    // Summed in float as the rule says while that takes no time; beyond, the same sum in
    // closed form, so a record at the top level costs no billions of steps. Level i adds
    // 5 × (⌊i/5⌋ + 1): with q = ⌊L/5⌋ and r = L mod 5 the ⌊i/5⌋ part sums to
    // 5 q (q - 1) / 2 + q (r + 1).
    constexpr int32_t kSummedLevels = 1 << 16;
    if (level <= kSummedLevels) {
        float total = 0;
        for (int32_t i = 1; i <= level; ++i) total += perLevelRequiredXP * static_cast<float>(i / 5 + 1);
        return total;
    }
    const double q = static_cast<double>(level / 5), r = static_cast<double>(level % 5);
    const double steps = static_cast<double>(level) + 5 * q * (q - 1) / 2 + q * (r + 1);
    return static_cast<float>(static_cast<double>(perLevelRequiredXP) * steps);
}

bool GameDynamics::CalculateLevel(PlayerSaveData& d) {
    if (LevelThreshold(d.PlayerLevel) > static_cast<float>(d.PlayerXP)) return false;
    if (d.PlayerLevel == std::numeric_limits<int32_t>::max()) return false;  // the top level stays
    d.PlayerLevel += 1;
    d.playerLevelUp = true;
    return true;
}

float GameDynamics::CalculateFillAmount(const PlayerSaveData& d, int32_t multiplier) {
    // A damaged level (0 or below gives no multiplier) must not divide by zero.
    const float step = multiplier > 0 ? perLevelRequiredXP / (static_cast<float>(multiplier) * perLevelRequiredXP) : 1.0f;
    return step + (d.fillAmount < 1.0f ? d.fillAmount : 0.0f);
}

}  // namespace spider
