/*
 * Turns a label's string into positioned pieces and draws them. Text::Draw and Text::PreferredSize
 * call LayoutText, which answers from a memo in the engine state or hands the work to
 * ComputeLayout. There Tokenize cuts the string into styled runs, and LayoutAt measures, wraps and
 * aligns them, again at smaller scales when best fit is on and the text overflows. Pieces are in
 * local units with y up, while fonts are measured in whole pixels. The memo has no lock, so layout
 * must stay on one thread.
 */
#include "platform/rich_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "platform/dump.h"
#include "platform/engine_state.h"
#include "platform/text_render.h"

namespace spider {
namespace {

// Carries its own resolved style, so layout needs no markup state. LayoutAt tells a space from a
// word by comparing the text with " ", which works because a word run never contains a space.
struct Run {
    std::string text;  // one word, one space, or empty for a sprite / line break
    SpriteRef sprite;
    bool newline = false;
    Color color;
    float size;
    bool bold;
};

// Takes six or eight hex digits after an optional '#'. Six get an opaque alpha byte appended, so
// "#FF8000" becomes 0xFF8000FF and then about {1, 0.5, 0, 1}. On false, out is untouched, which
// Tokenize relies on to keep the current colour.
bool ParseHexColor(const std::string& v, Color& out) {
    std::string h = v;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() != 6 && h.size() != 8) return false;
    char* end = nullptr;
    unsigned long x = std::strtoul(h.c_str(), &end, 16);
    if (*end) return false;
    if (h.size() == 6) x = (x << 8) | 0xFF;
    out = {((x >> 24) & 0xFF) / 255.0f, ((x >> 16) & 0xFF) / 255.0f, ((x >> 8) & 0xFF) / 255.0f, (x & 0xFF) / 255.0f};
    return true;
}

// Splits text into words, spaces and line breaks, applying markup when `rich`.
std::vector<Run> Tokenize(const std::string& text, const TextStyle& style, Color base, bool rich,
                          const std::vector<SpriteRef>& sprites) {
    std::vector<Run> runs;
    // Colour and size are stacks whose bottom entry is the label's own style and is never popped,
    // so back() stays valid after stray closing tags. Bold needs only a nesting count.
    std::vector<Color> colors{base};
    std::vector<float> sizes{style.fontSize};
    int bold = style.bold ? 1 : 0;
    std::string word;
    // Emits the word gathered so far in the style in force. A tag must call this before it changes
    // a style, or letters already read would take the new one: "ab<b>cd" gives a regular "ab" and
    // a bold "cd", two runs that may wrap apart.
    auto flush = [&] {
        if (!word.empty()) runs.push_back({word, nullptr, false, colors.back(), sizes.back(), bold > 0});
        word.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (rich && ch == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.rfind("color=", 0) == 0) {
                    Color c = colors.back();
                    std::string v = tag.substr(6);
                    if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
                    // The parsed alpha is scaled by the label's, so tagged text fades with its
                    // label. An unreadable value still pushes a copy of the current colour, which
                    // keeps the closing tag balanced.
                    if (ParseHexColor(v, c)) c.a *= base.a;
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b") {
                    flush();
                    bold = std::max(0, bold - 1);
                } else if (tag.rfind("size=", 0) == 0) {
                    flush();
                    float v = std::strtof(tag.c_str() + 5, nullptr);
                    // A zero, negative or unreadable size repeats the current one, so the closing
                    // tag still has an entry to pop.
                    sizes.push_back(v > 0 ? v : sizes.back());
                } else if (tag == "/size") {
                    flush();
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag.rfind("sprite=", 0) == 0) {
                    flush();
                    int n = std::atoi(tag.c_str() + 7);
                    SpriteRef s = (n >= 0 && n < static_cast<int>(sprites.size())) ? sprites[static_cast<size_t>(n)] : nullptr;
                    // Sprites ignore the text colour and take just the label's alpha.
                    runs.push_back({"", s, false, Color{1, 1, 1, base.a}, sizes.back(), false});
                } else if (tag == "br") {
                    flush();
                    runs.push_back({"", nullptr, true, colors.back(), sizes.back(), false});
                } else {
                    // An unknown tag, like a '<' with no '>' after it, falls through and is kept
                    // as ordinary characters.
                    known = false;
                }
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        if (ch == '\n') {
            flush();
            runs.push_back({"", nullptr, true, colors.back(), sizes.back(), false});
        } else if (ch == ' ') {
            flush();
            runs.push_back({" ", nullptr, false, colors.back(), sizes.back(), bold > 0});
        } else {
            word += ch;
        }
    }
    flush();
    return runs;
}

struct Placed {
    Run run;
    float width;
    float height;
};

// Lays the runs out at `scale` times their size. The first pass gathers lines with their widths
// and tallest run, because alignment needs the totals before anything can be placed; the second
// assigns rectangles from the top line down.
std::vector<TextPiece> LayoutAt(const std::vector<Run>& runs, const TextStyle& style, Rect area, float ppu, float scale,
                                bool& fits) {
    // Measure at the pixel size the screen shows, then convert back to local units.
    auto measure = [&](const Run& r) -> Vec2 {
        float size = r.size * scale;
        // Size 20 at 1.5 pixels per unit is measured at 30 pixels and the result divided by 1.5.
        // The pixelSize set further down must round the same way, or the drawn text would not
        // match the width laid out for it.
        int px = std::max(1, static_cast<int>(std::lround(size * ppu)));
        if (r.sprite) return {size * 1.1f, size};
        Vec2 m = TextRenderer::Measure(r.text, px, r.bold ? FontStyle::Bold : FontStyle::Regular);
        // The height comes from a fixed sample, so runs of one size are equally tall whatever
        // letters they hold.
        float h = TextRenderer::Measure("Ag", px, FontStyle::Regular).y;
        return {m.x / ppu, h / ppu};
    };
    std::vector<std::vector<Placed>> lines(1);
    std::vector<float> widths(1, 0), heights(1, 0);
    for (const Run& r : runs) {
        if (r.newline) {
            // A line with nothing on it takes the height of a letter, so consecutive breaks leave
            // a visible gap.
            if (heights.back() == 0) heights.back() = measure(Run{"A", nullptr, false, r.color, r.size, false}).y;
            lines.emplace_back();
            widths.push_back(0);
            heights.push_back(0);
            continue;
        }
        Vec2 m = measure(r);
        bool space = r.text == " ";
        // Wrapping needs something already on the line, so a word wider than the area is placed
        // whole. The half unit absorbs rounding from pixel measuring: in an area 100 wide, 60 +
        // 40.4 stays and 60 + 40.6 wraps.
        if (style.wrap && !space && widths.back() > 0 && widths.back() + m.x > area.width + 0.5f) {
            // Trailing spaces do not count at a wrap.
            while (!lines.back().empty() && lines.back().back().run.text == " ") {
                widths.back() -= lines.back().back().width;
                lines.back().pop_back();
            }
            lines.emplace_back();
            widths.push_back(0);
            heights.push_back(0);
        }
        // This also drops spaces after an explicit break; only the first line can keep an indent.
        if (space && lines.back().empty() && lines.size() > 1) continue;  // no leading space after a wrap
        lines.back().push_back({r, m.x, m.y});
        widths.back() += m.x;
        heights.back() = std::max(heights.back(), m.y);
    }
    float total = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A trailing break leaves a last line with nothing to measure, so its height is estimated
        // from the base size.
        if (heights[i] == 0) heights[i] = style.fontSize * scale * 1.17f;
        // Spacing stretches each line but the last: two lines of 20 at spacing 1.5 total 30 + 20 =
        // 50.
        total += heights[i] * (i + 1 < lines.size() ? style.lineSpacing : 1);
    }
    float maxWidth = *std::max_element(widths.begin(), widths.end());
    // With wrapping on, height alone decides the fit; without it the widest line must stay inside
    // the area too.
    fits = total <= area.height + 0.5f && (style.wrap || maxWidth <= area.width + 0.5f);

    // The anchors run left, centre, right within upper, middle, lower, so remainder and quotient
    // by three give column and row: LowerCenter is 7, hence column 1 and row 2. Reordering the
    // enum would break this.
    int a = static_cast<int>(style.alignment);
    int col = a % 3, row = a / 3;
    // y is the top edge of the current line. A block 50 high, centred in an area from 0 to 100,
    // starts at 75 and ends at 25.
    float y = row == 0 ? area.y + area.height : row == 1 ? area.y + (area.height + total) / 2 : area.y + total;
    std::vector<TextPiece> pieces;
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = col == 0 ? area.x : col == 1 ? area.x + (area.width - widths[i]) / 2 : area.x + area.width - widths[i];
        float lineH = heights[i];
        for (const Placed& p : lines[i]) {
            // Spaces yield no piece but still advance x.
            if (p.run.text != " ") {
                TextPiece piece;
                piece.text = p.run.text;
                piece.sprite = p.run.sprite;
                piece.color = p.run.color;
                piece.bold = p.run.bold;
                piece.pixelSize = std::max(1, static_cast<int>(std::lround(p.run.size * scale * ppu)));
                float h = p.run.sprite ? p.run.size * scale : p.height;
                piece.rect = {x, y - lineH + (lineH - h) / 2, p.width, h};
                pieces.push_back(std::move(piece));
            }
            x += p.width;
        }
        y -= lineH * style.lineSpacing;
    }
    return pieces;
}

// Everything a layout depends on: the same inputs always give the same pieces.
struct LayoutKey {
    std::string text;
    TextStyle style;
    Color color;
    Rect area;
    float ppu;
    // Sprites count by identity: addresses are compared and hashed, never followed.
    std::vector<const Sprite*> sprites;

    // Floats are compared exactly, so a label whose rectangle or alpha changes every frame misses
    // the memo each time. A new TextStyle field that affects layout must be added here, or labels
    // differing only in it would share pieces.
    bool operator==(const LayoutKey& o) const {
        auto sameStyle = [](const TextStyle& a, const TextStyle& b) {
            return a.fontSize == b.fontSize && a.bold == b.bold && a.alignment == b.alignment && a.wrap == b.wrap &&
                   a.richText == b.richText && a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit &&
                   a.minSize == b.minSize;
        };
        return text == o.text && sameStyle(style, o.style) && color.r == o.color.r && color.g == o.color.g &&
               color.b == o.color.b && color.a == o.color.a && area.x == o.area.x && area.y == o.area.y &&
               area.width == o.area.width && area.height == o.area.height && ppu == o.ppu && sprites == o.sprites;
    }
};

// lineSpacing and minSize are left out, which is allowed because equality still tells such keys
// apart; they merely collide. Whatever is hashed here must also take part in equality.
struct LayoutKeyHash {
    size_t operator()(const LayoutKey& k) const {
        size_t h = std::hash<std::string>{}(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        for (float f : {k.style.fontSize, k.color.r, k.color.g, k.color.b, k.color.a, k.area.x, k.area.y, k.area.width,
                        k.area.height, k.ppu})
            mix(std::hash<float>{}(f));
        // Multiplying by 16 leaves the low four bits to the flags: alignment 4 with bold and wrap
        // gives 64 + 1 + 2 = 67.
        mix(static_cast<size_t>(k.style.alignment) * 16 + (k.style.bold ? 1 : 0) + (k.style.wrap ? 2 : 0) +
            (k.style.richText ? 4 : 0) + (k.style.bestFit ? 8 : 0));
        for (const Sprite* s : k.sprites) mix(std::hash<const Sprite*>{}(s));
        return h;
    }
};

std::vector<TextPiece> ComputeLayout(const std::string& text, const TextStyle& style, Color color, Rect area,
                                     float pixelsPerUnit, const std::vector<SpriteRef>& sprites);

}  // namespace

struct TextLayoutMemo {
    std::unordered_map<LayoutKey, std::vector<TextPiece>, LayoutKeyHash> recent;
};

std::vector<TextPiece> LayoutText(const std::string& text, const TextStyle& style, Color color, Rect area,
                                  float pixelsPerUnit, const std::vector<SpriteRef>& sprites) {
    // Labels are laid out every frame they are drawn while their text rarely changes, and
    // shaping is the dearest part of a frame: remember recent layouts. The main thread is
    // the only one that lays text out.
    auto& memo = detail::State().textLayouts;
    if (!memo) memo = std::make_shared<TextLayoutMemo>();
    auto& recent = memo->recent;
    LayoutKey key{text, style, color, area, pixelsPerUnit, {}};
    key.sprites.reserve(sprites.size());
    for (const SpriteRef& s : sprites) key.sprites.push_back(s.get());
    if (auto it = recent.find(key); it != recent.end()) return it->second;
    auto pieces = ComputeLayout(text, style, color, area, pixelsPerUnit, sprites);
    // The memo is emptied whole instead of tracking the age of entries, at the cost of laying
    // current labels out once more. Callers receive copies, so clearing leaves no one with a
    // dangling reference.
    if (recent.size() >= 2048) recent.clear();
    recent.emplace(std::move(key), pieces);
    return pieces;
}

namespace {
std::vector<TextPiece> ComputeLayout(const std::string& text, const TextStyle& style, Color color, Rect area,
                                     float pixelsPerUnit, const std::vector<SpriteRef>& sprites) {
    auto runs = Tokenize(text, style, color, style.richText, sprites);
    // The floor keeps LayoutAt from dividing by zero or a negative scale.
    float ppu = std::max(0.01f, pixelsPerUnit);
    bool fits = true;
    auto pieces = LayoutAt(runs, style, area, ppu, 1.0f, fits);
    if (style.bestFit && !fits) {
        // Shrink until it fits, down to the minimum size.
        float lo = std::min(1.0f, style.minSize / std::max(1.0f, style.fontSize)), hi = 1.0f;
        // Bisects the scale. lo is the largest scale found to fit, or the minimum, which is used
        // even if the text still overflows there. Size 40 with minimum 10 starts between 0.25 and
        // 1 and tries 0.625 first; eight halvings leave a gap of about 0.003.
        for (int i = 0; i < 8; ++i) {
            float mid = (lo + hi) / 2;
            LayoutAt(runs, style, area, ppu, mid, fits);
            if (fits) lo = mid; else hi = mid;
        }
        pieces = LayoutAt(runs, style, area, ppu, lo, fits);
    }
    return pieces;
}
}  // namespace

// Drops the tags and keeps the text between them. A break or sprite leaves nothing in its place,
// so "a<br>b" gives "ab". A tag added to Tokenize needs adding here as well.
std::string StripRichText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                if (tag.rfind("color", 0) == 0 || tag.rfind("/color", 0) == 0 || tag == "b" || tag == "/b" ||
                    tag.rfind("size", 0) == 0 || tag.rfind("/size", 0) == 0 || tag.rfind("sprite", 0) == 0 || tag == "br") {
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

// The static empty list lets a plain label return a reference that outlives the call.
const std::vector<SpriteRef>& Text::InlineSprites() const {
    static const std::vector<SpriteRef> none;
    return none;
}

namespace {
float PixelsPerUnit(const Graphic& g) {
    // Text is rasterised at the size the canvas shows it, not at the size a tween scales it to.
    Canvas* c = g.ParentCanvas();
    return c ? c->scaleFactor() : 1.0f;
}
}  // namespace

void Text::Draw(DrawList& out) const {
    auto* rt = rectTransform();
    if (!rt || text.empty()) return;
    Color c = EffectiveColor();
    if (c.a <= 0) return;
    auto pieces = LayoutText(text, style, c, rt->rect(), PixelsPerUnit(*this), InlineSprites());
    for (auto& p : pieces) {
        if (p.sprite) {
            if (p.sprite->texture) AddLocalQuad(out, p.rect, p.sprite->texture, p.sprite->uv, p.color);
            continue;
        }
        // The texture is rendered in pixels while the quad is in local units; the piece's
        // rectangle makes the conversion.
        Texture t = TextRenderer::RenderLine(p.text, p.pixelSize, p.bold ? FontStyle::Bold : FontStyle::Regular);
        if (t && t->width > 0) AddLocalQuad(out, p.rect, t, {0, 0, 1, 1}, p.color);
    }
}

// Returns the box around the pieces of an unwrapped layout in a huge area, where best fit has no
// cause to shrink ordinary text. Explicit breaks still start lines. Blanks make no pieces, so
// those at the ends of a line add nothing, and text of blanks alone gives a zero size.
Vec2 Text::PreferredSize() const {
    TextStyle s = style;
    s.wrap = false;
    auto pieces = LayoutText(text, s, color, {0, 0, 1e6f, 1e6f}, PixelsPerUnit(*this), InlineSprites());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto& p : pieces) {
        minX = std::min(minX, p.rect.x), maxX = std::max(maxX, p.rect.x + p.rect.width);
        minY = std::min(minY, p.rect.y), maxY = std::max(maxY, p.rect.y + p.rect.height);
    }
    return pieces.empty() ? Vec2{} : Vec2{maxX - minX, maxY - minY};
}

void Text::Describe(Dump& out) const {
    Graphic::Describe(out);
    // A plain label keeps its angle brackets here, since it draws them as characters.
    out.Set("text", style.richText ? StripRichText(text) : text);
}

}  // namespace spider
