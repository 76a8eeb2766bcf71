#pragma once
// Text rasterised with the app's fonts into white-on-transparent images (tint when drawing).
#include <string>

#include "platform/render.h"

namespace spider {

enum class FontStyle { Regular, Bold };

class TextRenderer {
public:
    // One line of UTF-8 text at a pixel size; an empty image for empty text or no font.
    static Texture RenderLine(const std::string& utf8, int pixelSize, FontStyle style = FontStyle::Regular);
    // Width and height in pixels of the line as RenderLine would draw it.
    static Vec2 Measure(const std::string& utf8, int pixelSize, FontStyle style = FontStyle::Regular);
    static bool Available();
    static void Shutdown();
};

}  // namespace spider
