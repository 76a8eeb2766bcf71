#pragma once
// Text labels: the plain UI label and the rich-text label (colour, bold, size and inline
// sprite tags: <color=#RRGGBB>, <b>, <size=N>, <sprite=N>), both laid out in their rect
// with wrapping and alignment and drawn with the app's font.
#include <optional>
#include <string>
#include <vector>

#include "platform/text_render.h"
#include "platform/ui.h"

namespace spider {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One laid-out piece of text or an inline sprite, in the label's local units (y up).
struct TextPiece {
    std::string text;  // empty for a sprite
    SpriteRef sprite;
    Rect rect;
    Color color;
    int pixelSize = 0;
    bool bold = false;
};

struct TextStyle {
    float fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = false;
    float lineSpacing = 1;
    bool bestFit = false;
    float minSize = 10;
    // One line whatever the text holds: line breaks read as spaces, nothing wraps, and a
    // text too wide for its rect ends in an ellipsis.
    bool singleLine = false;
};

// The style for text a player (or any outside source) wrote, such as a name: drawn as it
// stands, never read as markup, on one line, ellipsised to fit.
void MakePlayerText(TextStyle& style);

// How a text lies in a rect at its style's size: whether it fits, its widest line and the
// lines it takes (local units).
struct TextFit {
    bool fits = true;
    float width = 0;
    float height = 0;
    int lines = 0;
};
TextFit MeasureTextFit(const std::string& text, const TextStyle& style, Rect area, float pixelsPerUnit);

// Lays the text out in `area` (local units) at `pixelsPerUnit` screen pixels per unit.
std::vector<TextPiece> LayoutText(const std::string& text, const TextStyle& style, Color color, Rect area,
                                  float pixelsPerUnit, const std::vector<SpriteRef>& sprites = {});
// The text without markup, as a reader sees it.
std::string StripRichText(const std::string& text);

// Everything a layout depends on: the same inputs always give the same pieces.
struct TextLayoutInputs {
    std::string text;
    TextStyle style;
    Color color;
    Rect area;
    float ppu = 0;
    // Addresses are enough: a layout that draws a sprite holds it in its pieces, so no other
    // sprite can take that address while the pieces live, and one it does not draw changes
    // nothing (a sprite's box follows the font size alone).
    std::vector<const Sprite*> sprites;

    bool Same(const std::string& t, const TextStyle& s, Color c, Rect a, float p, const std::vector<SpriteRef>& sp) const;
    bool operator==(const TextLayoutInputs& o) const;
};

// One label's layout with the pictures its pieces draw, kept while the label's inputs stay
// the same: a label drawn on every frame with the same text, size, colour and rect lays out,
// copies and looks up nothing.
class LabelLayout {
public:
    struct Piece {
        TextPiece piece;
        std::vector<TextRenderer::Glyph> glyphs;  // a number drawn glyph by glyph, when asked for
        Texture line;                             // else the whole line (none for a sprite)
    };
    // `glyphs`: numbers are drawn from their characters' pictures (TextRenderer::Glyphs).
    const std::vector<Piece>& Get(const std::string& text, const TextStyle& style, Color color, Rect area,
                                  float pixelsPerUnit, const std::vector<SpriteRef>& sprites, bool glyphs);

private:
    std::optional<TextLayoutInputs> inputs_;
    bool glyphs_ = false;
    std::vector<Piece> pieces_;
};

class Text : public Graphic {
public:
    std::string text;
    TextStyle style;

    void Draw(DrawList& out) const override;
    void Describe(Dump& out) const override;
    // The size the laid-out text takes, in local units.
    Vec2 PreferredSize() const;
    // What the text inks on screen (pixels from the top left), if anything.
    std::optional<Rect> DrawnRect() const;
    // The height the text takes when wrapped at `width` local units (unwrapped without style.wrap).
    float PreferredHeight(float width) const;

protected:
    virtual const std::vector<SpriteRef>& InlineSprites() const;

private:
    mutable LabelLayout drawn_;
};

class RichText : public Text {
public:
    RichText() { style.richText = true; }
    std::vector<SpriteRef> spriteAsset;  // <sprite=N> takes entry N
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

protected:
    const std::vector<SpriteRef>& InlineSprites() const override { return spriteAsset; }
};

}  // namespace spider
