#pragma once
// The markup a rich-text label reads: <color=...>, <b>, <size=N>, <sprite=N>, <br> and the
// closing tags.
#include <string>

namespace spider {

// Whether `tag` (what stands between < and >) is markup a rich-text label reads.
bool IsMarkupTag(const std::string& tag);

}  // namespace spider
