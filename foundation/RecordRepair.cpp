#include "foundation/RecordRepair.h"

#include <cmath>
#include <string_view>
#include <type_traits>
#include <variant>

#include "foundation/PlayerName.h"
#include "foundation/PlayerSaveDataFields.h"

namespace spider {
namespace {

constexpr int32_t kLanguageCount = 8;  // the text tables (LocalizationManager)
constexpr int32_t kGameTypeCount = 4;  // one to four suits
constexpr int32_t kGameModeCount = 2;  // Spider, Spiderette

bool StartsWith(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

// Statistics and the game's counters: never below zero.
bool IsCount(std::string_view name) {
    // Matching is by prefix, so "totalWin_3_S1" counts; a new statistic with another beginning
    // must be added here.
    return StartsWith(name, "total") || StartsWith(name, "minMove") || StartsWith(name, "maxMove") ||
           StartsWith(name, "BestScore") || name == "savedGameMoves" || name == "savedGameScore" || name == "Avatar";
}

template <typename T>
void Set(std::vector<std::string>& repairs, std::string_view name, T& value, T repaired) {
    // The line is built before the assignment because it quotes the old value.
    repairs.push_back("Record value " + std::string(name) + " " + std::to_string(value) + " is out of range; set to " +
                      std::to_string(repaired));
    value = repaired;
}

void Range(std::vector<std::string>& repairs, std::string_view name, int32_t& value, int32_t count, int32_t fallback) {
    // With a count of 4, 0 to 3 stay, while -1 and 4 become the fallback.
    if (value < 0 || value >= count) Set(repairs, name, value, fallback);
}

}  // namespace

std::vector<std::string> RepairRecordValues(PlayerSaveData& d) {
    std::vector<std::string> repairs;
    for (const PlayerSaveDataField& field : kPlayerSaveDataFields) {
        if (auto* member = std::get_if<int32_t PlayerSaveData::*>(&field.member)) {
            if (IsCount(field.name) && d.**member < 0) Set(repairs, field.name, d.**member, 0);
        } else if (auto* real = std::get_if<float PlayerSaveData::*>(&field.member)) {
            // Times and the level bar: finite and not below zero.
            float& v = d.**real;
            if (!std::isfinite(v) || v < 0) {
                repairs.push_back("Record value " + std::string(field.name) + " is not a time or fill; set to 0");
                v = 0;
            }
        }
    }
    if (d.fillAmount > 1) Set(repairs, "fillAmount", d.fillAmount, 1.0f);
    if (d.PlayerLevel < 1) Set(repairs, "PlayerLevel", d.PlayerLevel, 1);
    if (d.PlayerXP < 0) Set(repairs, "PlayerXP", d.PlayerXP, int64_t{0});
    // An unknown suit count is played as four suits, as the scoring counts it.
    Range(repairs, "savedGameType", d.savedGameType, kGameTypeCount, kGameTypeCount - 1);
    Range(repairs, "savedGameMode", d.savedGameMode, kGameModeCount, 0);
    Range(repairs, "LanguageIndex", d.LanguageIndex, kLanguageCount, 0);
    // The name is outside text: loading cleans it as typing does.
    if (auto line = RepairLoadedPlayerName(d.PlayerName)) repairs.push_back(*line);
    return repairs;
}

}  // namespace spider
