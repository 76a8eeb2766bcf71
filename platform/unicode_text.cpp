/*
 * Answers questions about UTF-8 text with ICU, taking and returning byte offsets although ICU's
 * break and bidi calls here work on UTF-16. ToUtf16 builds the bridge: the converted text plus a
 * table leading each unit back to its byte, which GraphemeBounds and BidiLevels use to translate
 * their results. RemoveControls and HasRightToLeft need no such table and walk the bytes directly.
 * Nothing is kept between calls.
 */
#include "platform/unicode_text.h"

#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>

namespace spider {
namespace {

// UTF-16 offset of each UTF-8 byte offset, for texts handed to ICU.
struct Utf16Text {
    icu::UnicodeString text;
    std::vector<int32_t> byteOf;  // UTF-8 offset of each UTF-16 unit, and of the end
};

// A character beyond the basic plane takes two units, both mapped to its first byte: a two-byte
// letter followed by a four-byte emoji gives byteOf 0, 2, 2, 6.
Utf16Text ToUtf16(const std::string& utf8) {
    Utf16Text out;
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto n = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    while (i < n) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(s, i, n, c);
        // Malformed bytes become the replacement character, so they still hold a place and the
        // offsets after them stay right.
        if (c < 0) c = 0xFFFD;
        out.text.append(c);
        while (static_cast<int32_t>(out.byteOf.size()) < out.text.length()) out.byteOf.push_back(start);
    }
    // The extra entry lets a boundary at the end of the text, or the range of the last unit, be
    // looked up like the others.
    out.byteOf.push_back(n);
    return out;
}

bool IsSeparator(UChar32 c) { return c == '\t' || c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029; }

bool IsBidiControl(UChar32 c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

}  // namespace

std::vector<size_t> GraphemeBounds(const std::string& utf8) {
    std::vector<size_t> bounds;
    // One bound even for empty text keeps the size() - 1 in GraphemeCount and GraphemeTruncate
    // from wrapping below zero.
    if (utf8.empty()) return {0};
    Utf16Text t = ToUtf16(utf8);
    UErrorCode status = U_ZERO_ERROR;
    // The root locale makes the boundaries independent of the user's language.
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        // No break rules: one code point a character.
        for (size_t i = 0; i + 1 < t.byteOf.size(); ++i)
            if (bounds.empty() || bounds.back() != static_cast<size_t>(t.byteOf[i])) bounds.push_back(static_cast<size_t>(t.byteOf[i]));
        bounds.push_back(utf8.size());
        return bounds;
    }
    it->setText(t.text);
    for (int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next())
        bounds.push_back(static_cast<size_t>(t.byteOf[static_cast<size_t>(p)]));
    return bounds;
}

size_t GraphemeCount(const std::string& utf8) { return GraphemeBounds(utf8).size() - 1; }

std::string GraphemeTruncate(const std::string& utf8, size_t limit) {
    auto bounds = GraphemeBounds(utf8);
    if (bounds.size() - 1 <= limit) return utf8;
    // bounds[limit] is where the first dropped cluster starts: bounds 0, 1, 3, 4 with limit 2 keep
    // three bytes.
    return utf8.substr(0, bounds[limit]);
}

std::string RemoveControls(const std::string& utf8) {
    std::string out;
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto n = static_cast<int32_t>(utf8.size());
    bool lastWasSeparator = false;
    int32_t i = 0;
    while (i < n) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(s, i, n, c);
        if (c < 0) continue;
        // Tested before the control check, since tab and newline are control characters too and
        // would vanish instead of leaving a space; "a\r\nb" becomes "a b".
        if (IsSeparator(c)) {
            if (!lastWasSeparator) out.push_back(' ');
            lastWasSeparator = true;
            continue;
        }
        lastWasSeparator = false;
        if (u_charType(c) == U_CONTROL_CHAR || IsBidiControl(c)) continue;
        out.append(utf8, static_cast<size_t>(start), static_cast<size_t>(i - start));
    }
    return out;
}

std::vector<uint8_t> BidiLevels(const std::string& utf8) {
    std::vector<uint8_t> levels(utf8.size(), 0);
    // Text with nothing right-to-left skips ICU and keeps level 0 throughout; the ICU failures
    // below return the same zeros.
    if (utf8.empty() || !HasRightToLeft(utf8)) return levels;
    Utf16Text t = ToUtf16(utf8);
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(t.text.length(), 0, &status);
    if (U_FAILURE(status)) return levels;
    // ICU keeps a pointer to this buffer rather than a copy, so t has to stay alive and unchanged
    // until the close.
    ubidi_setPara(bidi, t.text.getBuffer(), t.text.length(), UBIDI_DEFAULT_LTR, nullptr, &status);
    const UBiDiLevel* l = U_SUCCESS(status) ? ubidi_getLevels(bidi, &status) : nullptr;
    // Each unit fills the bytes up to the next unit's offset. For a surrogate pair the first range
    // is empty and the second covers the whole character.
    if (l && U_SUCCESS(status))
        for (int32_t u = 0; u < t.text.length(); ++u)
            for (int32_t b = t.byteOf[static_cast<size_t>(u)]; b < t.byteOf[static_cast<size_t>(u) + 1]; ++b)
                levels[static_cast<size_t>(b)] = l[u];
    // The level array belongs to this object, so it is closed only after the copy.
    ubidi_close(bidi);
    return levels;
}

std::vector<int> VisualOrder(const std::vector<uint8_t>& levels) {
    std::vector<int> order(levels.size());
    if (levels.empty()) return order;
    // Levels 0, 1, 1, 0 give the order 0, 2, 1, 3: the right-to-left pair swaps, its neighbours
    // stay.
    ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), order.data());
    return order;
}

bool HasRightToLeft(const std::string& utf8) {
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto n = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    while (i < n) {
        UChar32 c = 0;
        U8_NEXT(s, i, n, c);
        // No right-to-left character lies below U+0590, so common Latin text avoids the property
        // lookup; malformed bytes, which decode as negative, are passed over here too.
        if (c < 0x0590) continue;
        const auto d = u_charDirection(c);
        if (d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC || d == U_RIGHT_TO_LEFT_EMBEDDING ||
            d == U_RIGHT_TO_LEFT_OVERRIDE || d == U_RIGHT_TO_LEFT_ISOLATE)
            return true;
    }
    return false;
}

}  // namespace spider
