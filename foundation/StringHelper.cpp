/*
 * Turns numbers into display text along two routes. Gold and dotted numbers use fixed cultures
 * built once on first use, while short forms and prices fetch the device's current culture on each
 * call. The latter two split off the sign and work on an unsigned magnitude.
 */
#include "foundation/StringHelper.h"

#include <cmath>
#include <optional>

#include "platform/culture.h"
#include "platform/log.h"

namespace spider {
namespace {

// Gold uses the Icelandic number format, dotted numbers the German one: both put a full
// stop between groups of three.
Culture BuildDotted(std::string_view name) {
    if (auto culture = Culture::Create(name)) return *culture;
    Debug::LogError("StringHelper: no number format for \"" + std::string(name) + "\"");
    // The first culture that can be built wins, and the invariant one is the last resort, so
    // callers get a usable format in every case.
    for (std::string_view other : {"de-DE", "is-IS"})
        if (auto culture = Culture::Create(other)) return *culture;
    return Culture::Invariant();
}

const Culture& GoldCulture() {
    static const Culture culture = BuildDotted("IS-is");
    return culture;
}

const Culture& DotCulture() {
    static const Culture culture = BuildDotted("de-DE");  // the specific culture of "de"
    return culture;
}

// Negating after the cast to unsigned also works for the smallest int64_t, whose magnitude of 2^63
// does not fit the signed type.
uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// Math.Round: the nearest whole number, a half going to the even neighbour.
double RoundHalfEven(double x) {
    const double r = std::round(x);
    // Halving, rounding and doubling lands on the even neighbour: 2.5 gives 2 * round(1.25) = 2,
    // and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return r;
}

}  // namespace

std::string StringHelper::FormatGold(int64_t goldAmount) { return GoldCulture().FormatN0(goldAmount); }
std::string StringHelper::FormatGold(double goldAmount) { return GoldCulture().FormatN0(goldAmount); }

std::string StringHelper::DotDecimal(int64_t value) { return DotCulture().FormatN0(value); }
std::string StringHelper::DotDecimal(double value) { return DotCulture().FormatN0(value); }

std::string StringHelper::ReducedDecimal(int64_t number) {
    const Culture culture = Culture::Current();
    const std::string sign = number < 0 ? culture.NegativeSign() : std::string();
    const uint64_t magnitude = Magnitude(number);
    const double value = static_cast<double>(magnitude);

    // Zero is handled apart because log10(0) is minus infinity, which cannot be cast to int.
    int n = magnitude == 0 ? 0 : static_cast<int>(std::log10(value));
    // Lowers the exponent to a multiple of three, so 123456 goes from 5 to 3.
    if (n > 2) n -= n % 3;
    if (n < 3) return sign + std::to_string(magnitude);

    // Scaling by 100 keeps two decimals: 123456 becomes 12345.6, rounds to 12346 and yields 123.46
    // with suffix index 0.
    const double x = value / std::pow(10.0, n) * 100.0;
    const double shortened = RoundHalfEven(x) / 100.0;
    return sign + culture.FormatGeneral(shortened) + std::string(NumberSuffix[static_cast<size_t>(n / 3 - 1)]);
}

std::string StringHelper::FormatPrice(int64_t micros) {
    const Culture culture = Culture::Current();
    const uint64_t magnitude = Magnitude(micros);
    // One cent is 10000 millionths, so 995000 gives 99 plus 1 for the remainder of 5000.
    const uint64_t cents = magnitude / 10000 + (magnitude % 10000 >= 5000 ? 1 : 0);
    // The sign depends on the rounded cents, so -4000 shows "0" and not "-0".
    std::string text = (micros < 0 && cents > 0 ? culture.NegativeSign() : std::string()) + std::to_string(cents / 100);
    std::string fraction = std::to_string(cents % 100);
    // Padding must precede the removal of zeros: 5 cents become "05", whereas 50 cents shrink to
    // "5".
    if (fraction.size() < 2) fraction.insert(0, "0");
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += culture.DecimalSeparator() + fraction;
    return text;
}

std::string StringHelper::OptimizedDecimal(int64_t number) {
    // Negative numbers take the first branch whatever their size.
    return number < 100000 ? DotDecimal(number) : ReducedDecimal(number);
}

}  // namespace spider
