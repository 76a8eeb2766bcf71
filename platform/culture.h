#pragma once
// Casing and number rules of one culture, with the results .NET's TextInfo and "{0:n0}" give:
// casing maps one code point to one code point (so "ß" stays "ß"), Turkish and Azeri use the
// dotted and dotless i, and numbers use the culture's own separators with ASCII digits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace spider {

class Culture {
public:
    // A culture from a name such as "tr-TR", "de" or "IS-is" (case does not matter).
    // Nothing when the name is not a well-formed language tag or names a language the
    // library has no data for. The empty name gives the invariant culture.
    static std::optional<Culture> Create(std::string_view name);
    // Neutral rules: English casing, "," between groups, "." before decimals.
    static Culture Invariant();
    // The device's culture (Device::Language()); the invariant one when that is not valid.
    static Culture Current();

    // The canonical tag, e.g. "is-IS" for "IS-is"; empty for the invariant culture.
    const std::string& Name() const { return name_; }

    // Casing of UTF-8 text; bytes that are not valid UTF-8 pass through unchanged.
    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;
    // Each word's first letter upper case and the rest lower case; a word with no
    // lower-case letter is left as it stands (so "HTML" stays, "hELLO" becomes "Hello").
    std::string ToTitleCase(std::string_view text) const;

    const std::string& GroupSeparator() const { return group_; }
    const std::string& DecimalSeparator() const { return decimal_; }
    const std::string& NegativeSign() const { return minus_; }

    // "{0:n0}": grouped whole number, no decimals.
    std::string FormatN0(int64_t value) const;
    // "{0:n0}" of a decimal amount: rounded half away from zero; a result of zero has no sign.
    std::string FormatN0(double value) const;
    // The shortest text that reads back as the same double, .NET style: fixed notation for
    // decimal exponents -4 to 14, else "1.5E+15" / "1E-05"; the culture's separator and sign.
    std::string FormatGeneral(double value) const;

private:
    Culture() = default;
    std::string Group(std::string digits) const;

    std::string name_;
    bool turkic_ = false;
    std::string group_ = ",";
    std::string decimal_ = ".";
    std::string minus_ = "-";
    std::string nan_ = "NaN";
    std::string infinity_ = "\u221E";
    int groupSize_ = 3;
    int secondaryGroupSize_ = 0;  // 0: the primary size repeats
};

}  // namespace spider
