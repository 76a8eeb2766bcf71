#pragma once
// The analytics facade's vocabulary: the values callers pass, the no-value markers, and the
// records in which calls wait until the service is ready.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace spider {

// Sent as their names.
enum class GameState : int32_t { Start = 0, Continue = 1, Lose = 2, Win = 3, Leave = 4 };
enum class CurrencyUsed : int32_t { none = 0, gold = 1, gem = 2 };
enum class ItemTypes : int32_t { none = 0, iap = 1, game = 2, customize = 3, gift = 4 };

std::string CurrencyUsedName(CurrencyUsed value);
std::string ItemTypesName(ItemTypes value);

// "No value" in the slots of SendCustomEvent and of the standard events.
namespace AnalyticsNoValue {
inline constexpr const char* String = "";
inline constexpr double Double = std::numeric_limits<double>::max();
inline constexpr int32_t Int = std::numeric_limits<int32_t>::max();
}  // namespace AnalyticsNoValue

// Parameter names and their text values, pairwise.
struct CustomParams {
    std::vector<std::string> EventParams;
    std::vector<std::string> ParamValueStrings;

    CustomParams() = default;
    CustomParams(std::vector<std::string> eventParams, std::vector<std::string> paramValueStrings)
        : EventParams(std::move(eventParams)), ParamValueStrings(std::move(paramValueStrings)) {}
};

struct CustomEventParams {
    std::string EventName;
    std::string EventParam;
    std::string ParamValueString;
    double ParamValueDouble;
    int32_t ParamValueInt;
};

struct CustomEventCustomParams {
    std::string EventName;
    spider::CustomParams CustomParams;
};

struct LevelUpEventParams {
    int32_t ParamCount;
    std::string CharacterName;
    int32_t Level;
};

struct LevelStartEventParams {
    int32_t ParamCount;
    std::string LevelName;
};

struct LevelEndEventParams {
    int32_t ParamCount;
    std::string LevelName;
    std::string LevelSuccess;
};

struct MoneyEarnEventParams {
    int32_t ParamCount;
    CurrencyUsed CurrencyName;
    double CurrencyValue;
};

struct MoneySpendEventParams {
    int32_t ParamCount;
    ItemTypes ItemBought;
    CurrencyUsed CurrencyName;
    double CurrencyValue;
};

struct AdImpressionEventParams {
    int32_t ParamCount;
    std::string AdPlatform;
    std::string AdFormat;
    std::string AdSource;
    std::string AdUnitName;
    std::string AdCurrency;
    double AdValue;
};

}  // namespace spider
