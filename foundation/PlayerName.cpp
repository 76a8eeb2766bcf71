/*
 * Name cleaning is a chain in which control characters go first, then markup, then outer spaces,
 * and the result is cut to the limit and trimmed again. Loaded names pass through the same chain,
 * so both routes obey one rule.
 */
#include "foundation/PlayerName.h"

#include "platform/markup.h"
#include "platform/unicode_text.h"

namespace spider {
namespace {

bool IsBlank(unsigned char c) { return c == ' '; }

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && IsBlank(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The text without the tags a rich-text label would read; other brackets stay.
std::string WithoutMarkup(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A '<' with no '>' after it, or whose enclosed text is no tag, is copied like other text,
        // and the scan resumes at the next character.
        if (s[i] == '<') {
            const size_t close = s.find('>', i);
            if (close != std::string::npos && IsMarkupTag(s.substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

}  // namespace

// The outer Trim is needed because the cut can end on a space: 15 letters, a space and more text
// come out as 15 letters.
std::optional<std::string> CleanPlayerName(const std::string& typed) {
    // Markup goes after the controls, so a tag split by a line break cannot survive as one.
    std::string out = Trim(GraphemeTruncate(Trim(WithoutMarkup(RemoveControls(typed))), kPlayerNameLimit));
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> RepairLoadedPlayerName(std::string& name) {
    if (name.empty()) return std::nullopt;
    const std::string repaired = CleanPlayerName(name).value_or(kDefaultPlayerName);
    if (repaired == name) return std::nullopt;
    // Built before the assignment below, since it reports the old name's sizes.
    std::string line = "Record value PlayerName (" + std::to_string(name.size()) + " bytes, " +
                       std::to_string(GraphemeCount(name)) + " characters) held markup, control characters or more than " +
                       std::to_string(kPlayerNameLimit) + " characters; kept as \"" + repaired + "\"";
    name = repaired;
    return line;
}

}  // namespace spider
