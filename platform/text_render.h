#pragma once
// Text rasterised with the app's fonts into white-on-transparent images (tint when drawing).
#include <string>
#include <vector>

#include "platform/render.h"

namespace spider {

enum class FontStyle { Regular, Bold };

class TextRenderer {
public:
    // One line of UTF-8 text at a pixel size; an empty image for empty text or no font.
    static Texture RenderLine(const std::string& utf8, int pixelSize, FontStyle style = FontStyle::Regular);
    // Width and height in pixels of the line as RenderLine would draw it.
    static Vec2 Measure(const std::string& utf8, int pixelSize, FontStyle style = FontStyle::Regular);
    // Short numbers that change often (a clock, a count, a score) are drawn from pictures of
    // their characters, each rendered once per size and style, so a new value renders and
    // shapes nothing. The pictures of `utf8` side by side (`x`: pixels from the line's left),
    // the same pixels RenderLine gives; empty when the line cannot be drawn so (another
    // character, a pair the font kerns, ink past a character's own width).
    struct Glyph {
        Texture image;
        int x = 0;
    };
    static std::vector<Glyph> Glyphs(const std::string& utf8, int pixelSize, FontStyle style = FontStyle::Regular);
    static bool Available();
    static void Shutdown();
};

}  // namespace spider
