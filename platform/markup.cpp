/*
 * Recognizes tags by exact, case-sensitive text; for those carrying a value, only the prefix is
 * checked.
 */
#include "platform/markup.h"

namespace spider {

bool IsMarkupTag(const std::string& tag) {
    auto starts = [&tag](const char* p) { return tag.rfind(p, 0) == 0; };
    return starts("color=") || tag == "/color" || tag == "b" || tag == "/b" || starts("size=") || tag == "/size" ||
           starts("sprite=") || tag == "br";
}

}  // namespace spider
