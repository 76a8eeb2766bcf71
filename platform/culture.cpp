/*
 * Builds casing and number rules for a language tag from ICU data, then applies them without
 * calling ICU's own formatters. Create checks the tag and copies the separators, signs and group
 * sizes into plain fields; whatever it does not replace keeps the invariant defaults. Current
 * keeps the last culture built in the engine state. The casing methods walk UTF-8 one code point
 * at a time, title casing being built on the other two. The number methods produce plain ASCII
 * digits first and then insert the culture's symbols.
 */
#include "platform/culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <set>
#include <system_error>

#include "platform/device.h"
#include "platform/engine_state.h"

namespace spider {
namespace {

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

void AppendUtf8(std::string& out, UChar32 c) {
    char buf[U8_MAX_LENGTH];
    int32_t n = 0;
    // The unsafe macro checks neither the buffer nor the value, so c must be a valid code point;
    // callers filter out negative results of Decode first.
    U8_APPEND_UNSAFE(buf, n, c);
    out.append(buf, static_cast<size_t>(n));
}

// One step through UTF-8 text: the code point at `pos` (negative when the bytes there are
// ill-formed) and the position after it.
struct CodePoint {
    UChar32 c;
    size_t next;
};

CodePoint Decode(std::string_view text, size_t pos) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    auto i = static_cast<int32_t>(pos);
    const auto length = static_cast<int32_t>(text.size());
    UChar32 c = 0;
    // Needs pos below the text's size. It moves on by at least one byte even on ill-formed input,
    // so the loops that continue from next always end. ICU indexes with 32 bits, which limits the
    // text's length.
    U8_NEXT(s, i, length, c);
    return {c, static_cast<size_t>(i)};
}

// Languages the library has locale data for; a tag naming any other language is refused.
const std::set<std::string>& KnownLanguages() {
    // Built once, on the first call, and shared by every later lookup.
    static const std::set<std::string> languages = [] {
        std::set<std::string> out;
        const int32_t count = uloc_countAvailable();
        for (int32_t i = 0; i < count; ++i) {
            char lang[ULOC_LANG_CAPACITY] = {};
            UErrorCode status = U_ZERO_ERROR;
            uloc_getLanguage(uloc_getAvailable(i), lang, ULOC_LANG_CAPACITY, &status);
            if (U_SUCCESS(status) && lang[0] != '\0') out.insert(lang);
        }
        return out;
    }();
    return languages;
}

bool IsLetter(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0; }
bool IsLowerLetter(UChar32 c) { return u_charType(c) == U_LOWERCASE_LETTER; }
// What ends a word in title casing: spaces, controls, format characters, punctuation and
// symbols. Digits and marks stay inside a word.
bool IsWordSeparator(UChar32 c) {
    constexpr uint32_t mask = U_GC_Z_MASK | U_GC_CC_MASK | U_GC_CF_MASK | U_GC_P_MASK | U_GC_S_MASK;
    return (U_GET_GC_MASK(c) & mask) != 0;
}

constexpr UChar32 kCapitalDottedI = 0x0130;
constexpr UChar32 kSmallDotlessI = 0x0131;

}  // namespace

std::optional<Culture> Culture::Create(std::string_view name) {
    if (name.empty()) return Invariant();

    const std::string tag(name);
    char localeId[ULOC_FULLNAME_CAPACITY] = {};
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(tag.c_str(), localeId, ULOC_FULLNAME_CAPACITY, &parsed, &status);
    // A partly parsed tag ("en_US", "not a culture") is refused rather than cut short.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || parsed != static_cast<int32_t>(tag.size()))
        return std::nullopt;

    char language[ULOC_LANG_CAPACITY] = {};
    uloc_getLanguage(localeId, language, ULOC_LANG_CAPACITY, &status);
    if (U_FAILURE(status) || !KnownLanguages().contains(language)) return std::nullopt;

    Culture culture;
    char canonical[ULOC_FULLNAME_CAPACITY] = {};
    uloc_toLanguageTag(localeId, canonical, ULOC_FULLNAME_CAPACITY, /*strict=*/true, &status);
    if (U_FAILURE(status)) return std::nullopt;
    culture.name_ = canonical;
    const std::string_view lang(language);
    culture.turkic_ = lang == "tr" || lang == "az";

    // Separators of the Latin digits, as the app always shows ASCII digits.
    icu::Locale locale(localeId);
    locale.setKeywordValue("numbers", "latn", status);
    icu::DecimalFormatSymbols symbols(locale, status);
    // ICU calls do nothing once status holds a failure, so this one check covers both the keyword
    // and the symbols.
    if (U_FAILURE(status)) return std::nullopt;
    culture.group_ = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    culture.decimal_ = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    culture.minus_ = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    culture.nan_ = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kNaNSymbol));
    culture.infinity_ = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kInfinitySymbol));

    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    // Failure here is not fatal: the culture keeps the default groups of three. A size of 0 makes
    // Group return the digits untouched.
    if (U_SUCCESS(status)) {
        if (const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format.get())) {
            culture.groupSize_ = decimal->isGroupingUsed() ? std::max(0, decimal->getGroupingSize()) : 0;
            culture.secondaryGroupSize_ = std::max(0, decimal->getSecondaryGroupingSize());
        }
    }
    return culture;
}

Culture Culture::Invariant() { return Culture{}; }

Culture Culture::Current() {
    // Built again only when the device language changes.
    auto& cache = detail::State().culture;
    const std::string& name = Device::Language();
    if (cache.name != name) {
        cache.culture = Create(name).value_or(Invariant());
        // Stores the name asked for, not the culture's own, so an invalid device language falls
        // back once and is not parsed again on each call.
        cache.name = name;
    }
    return cache.culture;
}

std::string Culture::ToUpper(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const auto [c, next] = Decode(text, pos);
        if (c < 0)
            out.append(text.substr(pos, next - pos));
        else
            AppendUtf8(out, turkic_ && c == 'i' ? kCapitalDottedI : u_toupper(c));
        pos = next;
    }
    return out;
}

std::string Culture::ToLower(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const auto [c, next] = Decode(text, pos);
        if (c < 0)
            out.append(text.substr(pos, next - pos));
        else
            AppendUtf8(out, turkic_ && c == 'I' ? kSmallDotlessI : u_tolower(c));
        pos = next;
    }
    return out;
}

std::string Culture::ToTitleCase(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    // The rest of a word goes lower case only when it holds a lower-case letter; an
    // apostrophe closes such a stretch, as in .NET ("DON'T" gives "DON't").
    auto appendRest = [&](size_t from, size_t to, bool hasLower) {
        const auto part = text.substr(from, to - from);
        out += hasLower ? ToLower(part) : std::string(part);
    };
    for (size_t pos = 0; pos < text.size();) {
        const auto [c, next] = Decode(text, pos);
        if (c < 0 || !IsLetter(c)) {
            out.append(text.substr(pos, next - pos));
            pos = next;
            continue;
        }
        // The first letter: the Latin digraphs (DŽ, LJ, NJ, DZ) take their title form.
        const UChar32 title = u_totitle(c);
        // For ordinary letters the title and upper forms agree, and ToUpper is used so that a
        // Turkish i still gets its dot. Only letters with a title form of their own take the other
        // branch.
        if (title != u_toupper(c))
            AppendUtf8(out, title);
        else
            out += ToUpper(text.substr(pos, next - pos));
        pos = next;
        size_t restStart = pos;
        // The first letter counts too: in "hELLO" only the h is lower case, and that is enough to
        // lower the rest.
        bool hasLower = IsLowerLetter(c);
        while (pos < text.size()) {
            const auto [d, after] = Decode(text, pos);
            if (d >= 0 && IsLetter(d)) {
                hasLower = hasLower || IsLowerLetter(d);
            } else if (d == '\'') {
                // The stretch is written up to and including the apostrophe. Setting hasLower
                // afterwards forces the next stretch to lower case, which is what turns the T of
                // "DON'T" into t.
                appendRest(restStart, after, hasLower);
                restStart = after;
                hasLower = true;
            } else if (d >= 0 && IsWordSeparator(d)) {
                // Leaves pos on the separator, which the outer loop copies. Digits, marks and
                // ill-formed bytes do not stop the word, so "a1b" gives "A1b".
                break;
            }
            pos = after;
        }
        appendRest(restStart, pos, hasLower);
    }
    return out;
}

std::string Culture::Group(std::string digits) const {
    if (groupSize_ <= 0 || digits.size() <= static_cast<size_t>(groupSize_)) return digits;
    size_t end = digits.size();
    size_t size = static_cast<size_t>(groupSize_);
    std::string tail;
    // Cuts groups from the right; the strict comparison keeps a separator from leading the number.
    // With sizes 3 and 2, "1234567" gives ",567", then ",34,567", and the remaining "12" completes
    // "12,34,567".
    while (end > size) {
        tail = group_ + digits.substr(end - size, size) + tail;
        end -= size;
        if (secondaryGroupSize_ > 0) size = static_cast<size_t>(secondaryGroupSize_);
    }
    return digits.substr(0, end) + tail;
}

std::string Culture::FormatN0(int64_t value) const {
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does
    // not fit the signed type.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string grouped = Group(std::to_string(magnitude));
    return value < 0 ? minus_ + grouped : grouped;
}

std::string Culture::FormatN0(double value) const {
    if (std::isnan(value)) return nan_;
    if (std::isinf(value)) return value < 0 ? minus_ + infinity_ : infinity_;
    const double rounded = std::round(std::fabs(value));  // half away from zero
    // The largest double has 309 digits before the decimal point, so the buffer holds any finite
    // value.
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 0);
    std::string digits = ec == std::errc{} ? std::string(buf, end) : std::string("0");
    std::string grouped = Group(std::move(digits));
    // The sign depends on the rounded value: -0.4 gives "0", while -2.5 gives 3 with the minus
    // sign.
    return value < 0 && rounded != 0 ? minus_ + grouped : grouped;
}

std::string Culture::FormatGeneral(double value) const {
    if (std::isnan(value)) return nan_;
    if (std::isinf(value)) return value < 0 ? minus_ + infinity_ : infinity_;

    // Shortest round-trip digits and the decimal exponent of the first one.
    char buf[64];
    // For 1234.5 this writes "1.2345e+03", from which the digits "12345" and the exponent 3 are
    // taken.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    if (ec != std::errc{}) return nan_;
    const std::string_view sci(buf, static_cast<size_t>(end - buf));
    const size_t e = sci.find('e');
    std::string digits;
    for (char ch : sci.substr(0, e))
        if (ch != '.') digits += ch;
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so a plus is skipped first.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

    // signbit also catches negative zero, which therefore keeps its sign here, unlike in FormatN0.
    std::string out = std::signbit(value) ? minus_ : std::string();
    const int count = static_cast<int>(digits.size());
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (count > 1) out += decimal_ + digits.substr(1);
        const int absExp = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        // The exponent has at least two digits: 2.5e-7 ends in "E-07".
        if (absExp < 10) out += '0';
        out += std::to_string(absExp);
    } else if (exponent < 0) {
        // 0.0012 has digits "12" and exponent -3, so two zeros go between the separator and the
        // digits.
        out += "0" + decimal_ + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        // A whole number is padded with the zeros the shortest form dropped: 1200 has digits "12"
        // and exponent 3, so two are added.
        out += digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    } else {
        // The first exponent + 1 digits are the whole part: "12345" with exponent 3 splits into
        // "1234" and "5".
        out += digits.substr(0, static_cast<size_t>(exponent + 1)) + decimal_ +
               digits.substr(static_cast<size_t>(exponent + 1));
    }
    return out;
}

}  // namespace spider
