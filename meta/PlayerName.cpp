#include "meta/PlayerName.h"

#include "platform/ui_input.h"

namespace spider {
namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && IsBlank(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

}  // namespace

std::optional<std::string> CleanPlayerName(const std::string& typed) {
    std::string out;
    for (size_t i = 0; i < typed.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        // A tag goes whole; a lone bracket goes alone, so no label reads the name as markup.
        if (c == '<') {
            size_t close = typed.find('>', i);
            size_t next = typed.find('<', i + 1);
            if (close != std::string::npos && (next == std::string::npos || close < next)) i = close;
            continue;
        }
        if (c == '>') continue;
        if (c < 0x20 || c == 0x7F) {
            if (c == '\t') out.push_back(' ');
            continue;
        }
        // C1 controls, U+0080 to U+009F, are two bytes: C2 80 to C2 9F.
        if (c == 0xC2 && i + 1 < typed.size()) {
            const unsigned char n = static_cast<unsigned char>(typed[i + 1]);
            if (n >= 0x80 && n <= 0x9F) {
                ++i;
                continue;
            }
        }
        out.push_back(static_cast<char>(c));
    }
    out = Trim(Utf8Truncate(Trim(out), kPlayerNameLimit));
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace spider
