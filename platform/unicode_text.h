#pragma once
// What a reader sees in a UTF-8 text: its characters as grapheme clusters (a flag, an
// accented letter or a family emoji is one), its controls, and the order of its
// left-to-right and right-to-left runs on a line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace spider {

// Byte offsets where grapheme clusters start, and the text's end (so size() - 1 clusters).
std::vector<size_t> GraphemeBounds(const std::string& utf8);
size_t GraphemeCount(const std::string& utf8);
// The text cut to at most `limit` grapheme clusters, never through one.
std::string GraphemeTruncate(const std::string& utf8, size_t limit);

// The text without control characters: those that end a line or separate (tab, newline,
// line and paragraph separators) become one space a run, the rest (C0, C1, the bidi
// embedding, override and isolate controls that could turn the rest of a label round,
// and byte sequences that are not UTF-8) go. Joiners and variation selectors stay.
std::string RemoveControls(const std::string& utf8);

// Bidi embedding level of each byte of one line (even: left to right), the paragraph
// direction taken from its first strong character.
std::vector<uint8_t> BidiLevels(const std::string& utf8);
// The visual order of items with the given levels (index of the item shown at each place).
std::vector<int> VisualOrder(const std::vector<uint8_t>& levels);
// Whether any character of the text reads right to left.
bool HasRightToLeft(const std::string& utf8);

}  // namespace spider
