/*
 * Checks how numbers become the texts a player reads: gold grouped with full stops, short forms
 * such as 1.5K, and prices given in millionths. It also checks the prefixes of debug lines. Where
 * a test builds a DeviceLanguage, that object sets the culture for the StringHelper calls after
 * it, so it has to exist before the first text is formatted. Gold looks the same under each
 * culture tried, while short forms and prices take their decimal separator from it. The debug test
 * collects lines through a listener and removes it before the list goes out of scope.
 */
#include "foundation/StringHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "foundation/QelDebug.h"
#include "platform/log.h"
#include "support/device_language.h"

namespace spider {
namespace {

using testing::DeviceLanguage;
using testing::GameLanguages;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The smallest int64_t has no positive counterpart in that type, so a formatter that simply
// negates the amount overflows; the text ending in 808 catches that.
TEST(StringHelperTest, GoldHasFullStopsInEveryLanguage) {
    struct Case {
        int64_t amount;
        const char* text;
    };
    // The eight languages of the game, and a device language the game has no table for.
    std::vector<std::string> devices = GameLanguages();
    devices.push_back("ja-JP");
    ASSERT_EQ(devices.size(), 9u);
    for (const std::string& device : devices) {
        DeviceLanguage language(device);
        for (const Case& c : {Case{1234567, "1.234.567"}, Case{1000, "1.000"}, Case{999, "999"}, Case{0, "0"},
                              Case{-2, "-2"}, Case{-1500, "-1.500"}, Case{kMax, "9.223.372.036.854.775.807"},
                              Case{kMin, "-9.223.372.036.854.775.808"}})
            EXPECT_EQ(StringHelper::FormatGold(c.amount), c.text) << device << " " << c.amount;
    }
    // An int converts to int64_t and to double equally well, so this call compiles only while
    // FormatGold accepts a plain int without a tie.
    EXPECT_EQ(StringHelper::FormatGold(1), "1");  // an int argument
    EXPECT_EQ(StringHelper::FormatGold(int64_t{6000}), "6.000");
}

TEST(StringHelperTest, GoldOfADecimalAmountRoundsHalfAwayFromZero) {
    struct Case {
        double amount;
        const char* text;
    };
    // Rounding comes before grouping, so 999.5 becomes 1000 and gains a full stop. 2.5 gives 3,
    // where rounding half to even would give 2, and -0.25 becomes 0 without a minus sign.
    for (const Case& c : {Case{1234567.0, "1.234.567"}, Case{999.5, "1.000"}, Case{2.5, "3"}, Case{-2.5, "-3"},
                          Case{-0.25, "0"}, Case{1000.49, "1.000"}})
        EXPECT_EQ(StringHelper::FormatGold(c.amount), c.text) << c.amount;
}

TEST(StringHelperTest, DotDecimal) {
    DeviceLanguage language("en-US");
    EXPECT_EQ(StringHelper::DotDecimal(99999), "99.999");
    EXPECT_EQ(StringHelper::DotDecimal(int64_t{1000000}), "1.000.000");
    EXPECT_EQ(StringHelper::DotDecimal(-12345), "-12.345");
    EXPECT_EQ(StringHelper::DotDecimal(12345.5), "12.346");
}

struct ReducedCase {
    int64_t number;
    const char* text;
};

class ReducedDecimalTest : public ::testing::TestWithParam<ReducedCase> {};

TEST_P(ReducedDecimalTest, ShortFormWithAFullStopCulture) {
    DeviceLanguage language("en-US");
    EXPECT_EQ(StringHelper::ReducedDecimal(GetParam().number), GetParam().text);
}

// The suffix is chosen before rounding: 999999 is 999.999 thousands and reads 1000K, not 1M. Ties
// go to the even digit, so 1.125 gives 1.12 and 1.375 gives 1.38.
INSTANTIATE_TEST_SUITE_P(Cases, ReducedDecimalTest,
                         ::testing::Values(ReducedCase{0, "0"}, ReducedCase{7, "7"}, ReducedCase{999, "999"},
                                           ReducedCase{1000, "1K"}, ReducedCase{1125, "1.12K"},
                                           ReducedCase{1375, "1.38K"}, ReducedCase{1500, "1.5K"},
                                           ReducedCase{123456, "123.46K"}, ReducedCase{999999, "1000K"},
                                           ReducedCase{1000000, "1M"}, ReducedCase{2500000, "2.5M"},
                                           ReducedCase{1000000000, "1B"}, ReducedCase{1000000000000, "1T"},
                                           ReducedCase{1000000000000000, "1Q"}, ReducedCase{kMax, "9.22S"},
                                           // A negative number keeps its sign.
                                           ReducedCase{-1, "-1"}, ReducedCase{-999, "-999"},
                                           ReducedCase{-1500, "-1.5K"}, ReducedCase{-2500000, "-2.5M"},
                                           ReducedCase{kMin, "-9.22S"}));

TEST(StringHelperTest, ReducedDecimalUsesTheDeviceDecimalSeparator) {
    DeviceLanguage language("de-DE");
    EXPECT_EQ(StringHelper::ReducedDecimal(1500), "1,5K");
    EXPECT_EQ(StringHelper::ReducedDecimal(-123456), "-123,46K");
    EXPECT_EQ(StringHelper::ReducedDecimal(999), "999");
}

// The limited offer's price in each of the game's languages: the device's decimal separator,
// never a thousands separator.
TEST(StringHelperTest, PricesFollowTheDeviceDecimalSeparatorInEveryLanguage) {
    struct Case {
        const char* culture;
        const char* below_one;  // 0.99
        const char* large;      // 1234.5
    };
    const Case cases[] = {{"en-US", "0.99", "1234.5"}, {"es-ES", "0,99", "1234,5"}, {"tr-TR", "0,99", "1234,5"},
                          {"fr-FR", "0,99", "1234,5"}, {"de-DE", "0,99", "1234,5"}, {"pt-PT", "0,99", "1234,5"},
                          {"id-ID", "0,99", "1234,5"}, {"ru-RU", "0,99", "1234,5"}};
    std::vector<std::string> covered;
    for (const Case& c : cases) {
        DeviceLanguage language(c.culture);
        covered.push_back(c.culture);
        EXPECT_EQ(StringHelper::FormatPrice(990000), c.below_one) << c.culture;
        EXPECT_EQ(StringHelper::FormatPrice(1234500000), c.large) << c.culture;
        EXPECT_EQ(StringHelper::FormatPrice(2000000), "2") << c.culture;
    }
    // The comparison includes the order, so the rows above must follow GameLanguages, and a
    // language added there fails here until it has a row.
    EXPECT_EQ(covered, GameLanguages());
}

// "{0:0.##}" of a price in millionths: a zero before the separator, no trailing zeros.
TEST(StringHelperTest, PricesHaveAtMostTwoDecimalsAndALeadingZero) {
    DeviceLanguage language("en-US");
    // The cut-offs lie at half a hundredth: 994999 stays 0.99 while 995000 rounds up to 1, and
    // 5000 shows 0.01 while 4999 shows 0. An amount that rounds to zero loses its sign, as -4000
    // does.
    const std::pair<int64_t, const char*> cases[] = {
        {990000, "0.99"},   {1990000, "1.99"},  {3980000, "3.98"}, {2000000, "2"},      {1500000, "1.5"},
        {994999, "0.99"},   {995000, "1"},      {5000, "0.01"},    {4999, "0"},         {0, "0"},
        {1234500000, "1234.5"}, {-1990000, "-1.99"}, {-4000, "0"},
    };
    for (const auto& [micros, text] : cases) EXPECT_EQ(StringHelper::FormatPrice(micros), text) << micros;
    // Built while the English object is still alive: the newer one decides the separator.
    DeviceLanguage german("de-DE");
    EXPECT_EQ(StringHelper::FormatPrice(990000), "0,99");
    EXPECT_EQ(StringHelper::FormatPrice(1234500000), "1234,5");
}

// The short form starts at exactly 100000. A negative amount lies below that limit whatever its
// size, so -2500000 is written in full.
TEST(StringHelperTest, OptimizedDecimalSwitchesAtOneHundredThousand) {
    DeviceLanguage language("en-US");
    EXPECT_EQ(StringHelper::OptimizedDecimal(99999), "99.999");
    EXPECT_EQ(StringHelper::OptimizedDecimal(100000), "100K");
    EXPECT_EQ(StringHelper::OptimizedDecimal(2500000), "2.5M");
    EXPECT_EQ(StringHelper::OptimizedDecimal(-2500000), "-2.500.000");
}

TEST(StringHelperTest, NumberSuffixes) {
    EXPECT_EQ(StringHelper::NumberSuffix.size(), 6u);
    EXPECT_EQ(StringHelper::NumberSuffix.front(), "K");
    EXPECT_EQ(StringHelper::NumberSuffix.back(), "S");
}

TEST(QelDebugTest, WritesThePrefixOfTheStyleAtTheLevelAsked) {
    std::vector<std::pair<LogType, std::string>> lines;
    Debug::SetListener([&](LogType type, std::string_view line) { lines.emplace_back(type, line); });
    QelDebug::Log("plain");
    QelDebug::LogWarning("lined", QelDebug::LogStyle::Lines);
    QelDebug::LogError("starred", QelDebug::LogStyle::Stars);
    // No enumerator has the value 7; such a style must fall back to the bare text.
    QelDebug::Log("odd", static_cast<QelDebug::LogStyle>(7));
    // The listener holds a reference to the local list, so it must be gone before the test
    // returns.
    Debug::SetListener(nullptr);

    // Twenty slashes, twenty style marks and one space make the 41 characters checked at the end.
    const std::string lines41 = std::string(20, '/') + std::string(20, '-') + " ";
    const std::string stars41 = std::string(20, '/') + std::string(20, '*') + " ";
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::make_pair(LogType::Log, std::string("plain")));
    EXPECT_EQ(lines[1], std::make_pair(LogType::Warning, lines41 + "lined"));
    EXPECT_EQ(lines[2], std::make_pair(LogType::Error, stars41 + "starred"));
    EXPECT_EQ(lines[3], std::make_pair(LogType::Log, std::string("odd")));
    EXPECT_EQ(QelDebug::StylePrefix(QelDebug::LogStyle::Lines).size(), 41u);
}

}  // namespace
}  // namespace spider
