#pragma once
// Numbers as display text. Gold amounts always use a full stop between thousands, whatever
// the device language.
#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace spider {

class StringHelper {
public:
    // The magnitude letters for 10^3, 10^6, ... 10^18.
    static constexpr std::array<std::string_view, 6> NumberSuffix = {"K", "M", "B", "T", "Q", "S"};

    // "1.234.567"; a negative amount keeps its sign ("-2").
    static std::string FormatGold(int64_t goldAmount);
    // A decimal amount, rounded half away from zero to a whole number first.
    static std::string FormatGold(double goldAmount);
    template <std::integral T>
    static std::string FormatGold(T goldAmount) { return FormatGold(static_cast<int64_t>(goldAmount)); }

    // "99.999": whole number, full stops between thousands.
    static std::string DotDecimal(int64_t value);
    static std::string DotDecimal(double value);
    template <std::integral T>
    static std::string DotDecimal(T value) { return DotDecimal(static_cast<int64_t>(value)); }

    // Short form with a magnitude letter: 1500 gives "1.5K", 123456 "123.46K" (the device's
    // decimal separator; halves go to the even neighbour). Below 1000 the plain number.
    // A negative number gives the form of its magnitude after a minus sign ("-1.5K").
    static std::string ReducedDecimal(int64_t number);
    // A price given in millionths, "{0:0.##}": at most two decimals, rounded half away from
    // zero, no grouping, no trailing zeros, a zero before the separator ("0.99", "2",
    // "1234.5"), in the device's number format.
    static std::string FormatPrice(int64_t micros);
    // DotDecimal below 100000, else ReducedDecimal.
    static std::string OptimizedDecimal(int64_t number);
};

}  // namespace spider
