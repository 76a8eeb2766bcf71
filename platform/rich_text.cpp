/*
 * Turns a label's string into placed pieces, then draws or measures them. Tokenize resolves markup
 * into runs, LayoutAt wraps and places those runs at one scale, and ComputeLayout chooses the
 * scale and any ellipsis by calling both repeatedly. Two caches sit in front: LayoutText shares
 * results between labels through the engine state, while LabelLayout keeps one label's last pieces
 * with their rendered images. Text::Draw goes through both; the size queries and DrawnRect use
 * LayoutText alone, and MeasureTextFit skips the caches. Pieces are in local units with y running
 * up.
 */
#include "platform/rich_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "platform/dump.h"
#include "platform/markup.h"
#include "platform/engine_state.h"
#include "platform/text_render.h"
#include "platform/unicode_text.h"

namespace spider {
namespace {

// Colour, size and weight are already resolved from the tags, so layout can treat each run alone
// without knowing what markup surrounded it.
struct Run {
    std::string text;  // one word, one space, or empty for a sprite / line break
    SpriteRef sprite;
    bool newline = false;
    Color color;
    float size;
    bool bold;
};

bool ParseHexColor(const std::string& v, Color& out) {
    std::string h = v;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() != 6 && h.size() != 8) return false;
    char* end = nullptr;
    unsigned long x = std::strtoul(h.c_str(), &end, 16);
    if (*end) return false;
    // Six digits mean opaque: FF8000 becomes FF8000FF and gives 1, 0.502, 0, 1. On failure `out`
    // is left as it was, which the caller relies on.
    if (h.size() == 6) x = (x << 8) | 0xFF;
    out = {((x >> 24) & 0xFF) / 255.0f, ((x >> 16) & 0xFF) / 255.0f, ((x >> 8) & 0xFF) / 255.0f, (x & 0xFF) / 255.0f};
    return true;
}

// Splits text into words, spaces and line breaks, applying markup when `rich`.
std::vector<Run> Tokenize(const std::string& text, const TextStyle& style, Color base, bool rich,
                          const std::vector<SpriteRef>& sprites) {
    std::vector<Run> runs;
    // The bottom entry of each stack is the label's own value and is never popped, so back() is
    // valid even after stray closing tags. Bold is a count, so nested tags need as many closings.
    std::vector<Color> colors{base};
    std::vector<float> sizes{style.fontSize};
    int bold = style.bold ? 1 : 0;
    std::string word;
    // Ends the pending word in the style now in force. Each tag must flush before it changes a
    // stack or the count, or the letters before the tag would take the new style.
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
                    // A colour that can't be parsed pushes the current one again, so its closing
                    // tag still pops its own entry. A parsed one is multiplied by the label's
                    // alpha: half alpha in a tag on a label at 0.5 gives 0.25, and fading the
                    // label fades it too.
                    Color c = colors.back();
                    std::string v = tag.substr(6);
                    if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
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
                    // A zero, negative or unreadable size repeats the current one, which keeps the
                    // stack in step with the closing tag.
                    sizes.push_back(v > 0 ? v : sizes.back());
                } else if (tag == "/size") {
                    flush();
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag.rfind("sprite=", 0) == 0) {
                    flush();
                    int n = std::atoi(tag.c_str() + 7);
                    // An index outside the list gives a run with no sprite instead of reading past
                    // the end.
                    SpriteRef s = (n >= 0 && n < static_cast<int>(sprites.size())) ? sprites[static_cast<size_t>(n)] : nullptr;
                    // White keeps the sprite's own colours, and the label's alpha lets it fade
                    // with the text.
                    runs.push_back({"", s, false, Color{1, 1, 1, base.a}, sizes.back(), false});
                } else if (tag == "br") {
                    flush();
                    runs.push_back({"", nullptr, true, colors.back(), sizes.back(), false});
                } else {
                    known = false;
                }
                // Only a recognised tag is swallowed. Otherwise the '<' falls through and is
                // handled as an ordinary character, so "1 < 2" shows as written.
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        if (ch == '\n' && !style.singleLine) {
            flush();
            runs.push_back({"", nullptr, true, colors.back(), sizes.back(), false});
        } else if (ch == ' ' || (style.singleLine && (ch == '\n' || ch == '\r' || ch == '\t'))) {
            flush();
            // Each space is a run of its own, so that wrapping can drop it at a line's end or
            // start.
            runs.push_back({" ", nullptr, false, colors.back(), sizes.back(), bold > 0});
        } else {
            word += ch;
        }
    }
    flush();
    return runs;
}

// Width and height are local units with the layout's scale already applied, whereas the run keeps
// its unscaled size.
struct Placed {
    Run run;
    float width;
    float height;
};

// Puts each line's words in the order they show: right-to-left runs turned round by the
// bidi algorithm. `lines` holds each line's items in logical order.
template <typename Item, typename TextOf>
void OrderLineForDisplay(std::vector<Item>& line, TextOf textOf) {
    // The line is joined into one string so the algorithm sees whole context, and each item then
    // takes the level found at its first byte. Items move as units and their text isn't changed
    // here: two Hebrew words with a space between, all at level 1, come out as second word, space,
    // first word.
    std::string logical;
    std::vector<size_t> starts;
    for (const Item& item : line) {
        starts.push_back(logical.size());
        const std::string& t = textOf(item);
        logical += t.empty() ? std::string("\xEF\xBF\xBC") : t;  // a sprite reads as an object
    }
    // Lines without right-to-left text keep their order and skip the rest of the work.
    if (!HasRightToLeft(logical)) return;
    const std::vector<uint8_t> levels = BidiLevels(logical);
    std::vector<uint8_t> itemLevels;
    for (size_t s : starts) itemLevels.push_back(levels[s]);
    std::vector<Item> shown;
    for (int i : VisualOrder(itemLevels)) shown.push_back(line[static_cast<size_t>(i)]);
    line = std::move(shown);
}

std::vector<TextPiece> LayoutAt(const std::vector<Run>& runs, const TextStyle& style, Rect area, float ppu, float scale,
                                TextFit& fit) {
    // Measure at the pixel size the screen shows, then convert back to local units.
    auto measure = [&](const Run& r) -> Vec2 {
        float size = r.size * scale;
        // This rounding must match the one that sets a piece's pixelSize below, or the image would
        // be stretched to a width measured at another size. Size 10 at 1.26 pixels per unit is
        // 12.6, so it is measured at 13 pixels and divided by 1.26 again.
        int px = std::max(1, static_cast<int>(std::lround(size * ppu)));
        if (r.sprite) return {size * 1.1f, size};
        Vec2 m = TextRenderer::Measure(r.text, px, r.bold ? FontStyle::Bold : FontStyle::Regular);
        // Height comes from a fixed sample, not the run's letters, so "ace" and "gyp" of one size
        // get equal boxes and sit level.
        float h = TextRenderer::Measure("Ag", px, FontStyle::Regular).y;
        return {m.x / ppu, h / ppu};
    };
    // The three vectors run in parallel, one entry per line, and must grow together.
    std::vector<std::vector<Placed>> lines(1);
    std::vector<float> widths(1, 0), heights(1, 0);
    for (const Run& r : runs) {
        if (r.newline) {
            // A break on a line with nothing on it still takes a line's height at the size in
            // force, so "a\n\nb" shows a gap.
            if (heights.back() == 0) heights.back() = measure(Run{"A", nullptr, false, r.color, r.size, false}).y;
            lines.emplace_back();
            widths.push_back(0);
            heights.push_back(0);
            continue;
        }
        Vec2 m = measure(r);
        bool space = r.text == " ";
        // The half unit absorbs rounding: with 90 used of 100, a word of 10.4 stays and one of 12
        // wraps. The first word of a line is placed however wide it is, since wrapping it would
        // only leave an empty line behind.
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
        // Spaces after an explicit break are dropped as well; just the first line keeps its
        // leading ones.
        if (space && lines.back().empty() && lines.size() > 1) continue;  // no leading space after a wrap
        lines.back().push_back({r, m.x, m.y});
        widths.back() += m.x;
        heights.back() = std::max(heights.back(), m.y);
    }
    float total = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Reached by a line that no break ended and nothing filled, such as the one after a final
        // break or that of an empty text.
        if (heights[i] == 0) heights[i] = style.fontSize * scale * 1.17f;
        // Spacing counts between lines and not after the last: three lines of 20 at spacing 1.5
        // make 30 + 30 + 20 = 80.
        total += heights[i] * (i + 1 < lines.size() ? style.lineSpacing : 1);
    }
    float maxWidth = *std::max_element(widths.begin(), widths.end());
    // Wrapped text is judged by height alone, so a single word wider than the area doesn't make it
    // a misfit. Without wrapping both directions count.
    fit.fits = total <= area.height + 0.5f && (style.wrap || maxWidth <= area.width + 0.5f);
    fit.width = maxWidth;
    fit.height = total;
    fit.lines = static_cast<int>(lines.size());
    // Display order comes last because wrapping has to follow reading order; line widths don't
    // change by it.
    for (auto& line : lines) OrderLineForDisplay(line, [](const Placed& p) -> const std::string& { return p.run.text; });

    // The alignment value is read as a 3 by 3 grid, columns left to right and rows top to bottom,
    // so 4 is centred both ways. Here y is the top edge of the first line: centring a total of 40
    // in an area from 0 to 100 starts at 70 and ends at 30.
    int a = static_cast<int>(style.alignment);
    int col = a % 3, row = a / 3;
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
                // A run lower than its line is centred in it: with the line's top at 100, line
                // height 30 and run height 20, the lower edge is 75.
                piece.rect = {x, y - lineH + (lineH - h) / 2, p.width, h};
                pieces.push_back(std::move(piece));
            }
            x += p.width;
        }
        y -= lineH * style.lineSpacing;
    }
    return pieces;
}

// May use only fields that equality compares, so that equal keys hash alike. Line spacing and
// minimum size are left out; keys differing just in those share a hash and are told apart by
// operator==.
struct LayoutKeyHash {
    size_t operator()(const TextLayoutInputs& k) const {
        size_t h = std::hash<std::string>{}(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        for (float f : {k.style.fontSize, k.color.r, k.color.g, k.color.b, k.color.a, k.area.x, k.area.y, k.area.width,
                        k.area.height, k.ppu})
            mix(std::hash<float>{}(f));
        // Alignment is multiplied by 64 to lie above the flag bits, the highest of which is 32.
        mix(static_cast<size_t>(k.style.alignment) * 64 + (k.style.bold ? 1 : 0) + (k.style.wrap ? 2 : 0) +
            (k.style.richText ? 4 : 0) + (k.style.bestFit ? 8 : 0) + (k.style.singleLine ? 32 : 0));
        for (const Sprite* s : k.sprites) mix(std::hash<const Sprite*>{}(s));
        return h;
    }
};

std::vector<TextPiece> ComputeLayout(const std::string& text, const TextStyle& style, Color color, Rect area,
                                     float pixelsPerUnit, const std::vector<SpriteRef>& sprites);

// Floats are compared exactly, so the slightest change means a new layout. A new style field that
// affects layout has to be added here, or both caches would return pieces laid out for its old
// value.
bool SameValues(const TextLayoutInputs& k, const std::string& t, const TextStyle& s, Color c, Rect a, float p) {
    const TextStyle& ks = k.style;
    return k.text == t && ks.fontSize == s.fontSize && ks.bold == s.bold && ks.alignment == s.alignment &&
           ks.wrap == s.wrap && ks.richText == s.richText && ks.lineSpacing == s.lineSpacing &&
           ks.bestFit == s.bestFit && ks.minSize == s.minSize && ks.singleLine == s.singleLine && k.color.r == c.r &&
           k.color.g == c.g && k.color.b == c.b && k.color.a == c.a && k.area.x == a.x && k.area.y == a.y &&
           k.area.width == a.width && k.area.height == a.height && k.ppu == p;
}
}  // namespace

bool TextLayoutInputs::Same(const std::string& t, const TextStyle& s, Color c, Rect a, float p,
                            const std::vector<SpriteRef>& sp) const {
    if (sp.size() != sprites.size()) return false;
    // Sprites are matched by address, in order. Comparing the caller's arguments directly spares a
    // label that hasn't changed from building a key with a copy of its text.
    for (size_t i = 0; i < sp.size(); ++i)
        if (sp[i].get() != sprites[i]) return false;
    return SameValues(*this, t, s, c, a, p);
}

bool TextLayoutInputs::operator==(const TextLayoutInputs& o) const {
    return sprites == o.sprites && SameValues(*this, o.text, o.style, o.color, o.area, o.ppu);
}

struct TextLayoutMemo {
    std::unordered_map<TextLayoutInputs, std::vector<TextPiece>, LayoutKeyHash> recent;
};

std::vector<TextPiece> LayoutText(const std::string& text, const TextStyle& style, Color color, Rect area,
                                  float pixelsPerUnit, const std::vector<SpriteRef>& sprites) {
    // Labels are laid out every frame they are drawn while their text rarely changes, and
    // shaping is the dearest part of a frame: remember recent layouts. The main thread is
    // the only one that lays text out.
    auto& memo = detail::State().textLayouts;
    if (!memo) memo = std::make_shared<TextLayoutMemo>();
    auto& recent = memo->recent;
    TextLayoutInputs key{text, style, color, area, pixelsPerUnit, {}};
    key.sprites.reserve(sprites.size());
    for (const SpriteRef& s : sprites) key.sprites.push_back(s.get());
    // Callers get a copy, so a later clear of the map can't pull pieces from under them.
    if (auto it = recent.find(key); it != recent.end()) return it->second;
    auto pieces = ComputeLayout(text, style, color, area, pixelsPerUnit, sprites);
    // Emptying the whole map bounds its size without tracking age; labels still in use refill it
    // at their next miss.
    if (recent.size() >= 2048) recent.clear();
    recent.emplace(std::move(key), pieces);
    return pieces;
}

const std::vector<LabelLayout::Piece>& LabelLayout::Get(const std::string& text, const TextStyle& style, Color color,
                                                          Rect area, float pixelsPerUnit,
                                                          const std::vector<SpriteRef>& sprites, bool glyphs) {
    // On a hit nothing is looked up or rendered. The returned reference refers to this object's
    // own list, which the next call with different inputs rebuilds.
    if (inputs_ && glyphs_ == glyphs && inputs_->Same(text, style, color, area, pixelsPerUnit, sprites)) return pieces_;
    if (!inputs_) inputs_.emplace();
    inputs_->text = text, inputs_->style = style, inputs_->color = color, inputs_->area = area;
    inputs_->ppu = pixelsPerUnit;
    inputs_->sprites.clear();
    for (const SpriteRef& s : sprites) inputs_->sprites.push_back(s.get());
    glyphs_ = glyphs;
    pieces_.clear();
    for (TextPiece& p : LayoutText(text, style, color, area, pixelsPerUnit, sprites)) {
        Piece piece{std::move(p), {}, nullptr};
        if (!piece.piece.sprite) {
            const FontStyle font = piece.piece.bold ? FontStyle::Bold : FontStyle::Regular;
            if (glyphs) piece.glyphs = TextRenderer::Glyphs(piece.piece.text, piece.piece.pixelSize, font);
            // The whole line is rendered when glyphs weren't asked for or none came back, so a
            // text piece carries either glyphs or a line. A sprite piece has neither.
            if (piece.glyphs.empty()) piece.line = TextRenderer::RenderLine(piece.piece.text, piece.piece.pixelSize, font);
        }
        pieces_.push_back(std::move(piece));
    }
    return pieces_;
}

namespace {
TextStyle EffectiveStyle(const TextStyle& style) {
    TextStyle s = style;
    // Wrapping would break the line and take the width out of the fit test, so single line wins.
    if (s.singleLine) s.wrap = false;
    return s;
}

// The scale (of the style's size) the label draws at: 1, or for a best-fit label the
// largest down to its minimum at which it fits.
float FitScale(const std::vector<Run>& runs, const TextStyle& style, Rect area, float ppu) {
    TextFit fit;
    LayoutAt(runs, style, area, ppu, 1.0f, fit);
    if (!style.bestFit || fit.fits) return 1.0f;
    // Minimum 10 for size 40 gives 0.25. A minimum above the style's size is capped at 1, and the
    // inner max keeps a zero size from dividing.
    float lo = std::min(1.0f, style.minSize / std::max(1.0f, style.fontSize)), hi = 1.0f;
    // `hi` has always failed to fit, and `lo` is the best scale that fitted or else the untested
    // minimum, which is returned even if the text overflows at it. Eight halvings narrow a range
    // of 0.75 to about 0.003.
    for (int i = 0; i < 8; ++i) {
        float mid = (lo + hi) / 2;
        LayoutAt(runs, style, area, ppu, mid, fit);
        if (fit.fits) lo = mid; else hi = mid;
    }
    return lo;
}

std::vector<TextPiece> ComputeLayout(const std::string& text, const TextStyle& given, Color color, Rect area,
                                     float pixelsPerUnit, const std::vector<SpriteRef>& sprites) {
    const TextStyle style = EffectiveStyle(given);
    auto runs = Tokenize(text, style, color, style.richText, sprites);
    // Layout divides by this value, so zero or a negative must not get through.
    float ppu = std::max(0.01f, pixelsPerUnit);
    const float scale = FitScale(runs, style, area, ppu);
    TextFit fit;
    auto pieces = LayoutAt(runs, style, area, ppu, scale, fit);
    if (style.singleLine && fit.width > area.width + 0.5f) {
        // The most whole characters that fit with an ellipsis after them.
        const std::vector<size_t> bounds = GraphemeBounds(text);
        // Cutting at a bound never splits a character made of several code points. Trailing blanks
        // go so that the ellipsis touches the last visible character.
        auto cut = [&](size_t k) {
            std::string t = text.substr(0, bounds[k]);
            while (!t.empty() && (t.back() == ' ' || t.back() == '\n' || t.back() == '\r' || t.back() == '\t')) t.pop_back();
            return t + "\u2026";
        };
        size_t lo = 0, hi = bounds.size() - 1;
        while (lo < hi) {
            // Rounding up is what ends the loop: with lo 3 and hi 4, rounding down would try 3
            // again and again.
            const size_t mid = (lo + hi + 1) / 2;
            LayoutAt(Tokenize(cut(mid), style, color, style.richText, sprites), style, area, ppu, scale, fit);
            if (fit.width <= area.width + 0.5f) lo = mid; else hi = mid - 1;
        }
        // Laid out once more because the last attempt may have been another cut. The search never
        // tries 0 itself; it is the fallback when no longer cut fits.
        pieces = LayoutAt(Tokenize(cut(lo), style, color, style.richText, sprites), style, area, ppu, scale, fit);
    }
    return pieces;
}
}  // namespace

// With markup off, typed tags show literally. Line breaks turn into spaces, and text that is too
// long ends in an ellipsis instead of wrapping or shrinking.
void MakePlayerText(TextStyle& style) {
    style.richText = false;
    style.singleLine = true;
    style.wrap = false;
    style.bestFit = false;
}

TextFit MeasureTextFit(const std::string& text, const TextStyle& given, Rect area, float pixelsPerUnit) {
    const TextStyle style = EffectiveStyle(given);
    auto runs = Tokenize(text, style, Color::white(), style.richText, {});
    const float ppu = std::max(0.01f, pixelsPerUnit);
    TextFit fit;
    // No ellipsis is applied, so an overlong single line reports its full width and doesn't fit.
    // White is as good as any colour here, since colour has no part in measuring.
    LayoutAt(runs, style, area, ppu, FitScale(runs, style, area, ppu), fit);
    return fit;
}

std::string StripRichText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            // A '<' that opens no known tag is copied like any other character, and so is one with
            // no '>' after it.
            if (close != std::string::npos && IsMarkupTag(text.substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

const std::vector<SpriteRef>& Text::InlineSprites() const {
    // Static, so the returned reference outlives the call.
    static const std::vector<SpriteRef> none;
    return none;
}

namespace {
float PixelsPerUnit(const Graphic& g) {
    // Text is rasterised at the size the canvas shows it, not at the size a tween scales it to.
    Canvas* c = g.ParentCanvas();
    // With no canvas above it, a graphic counts one pixel per unit.
    return c ? c->scaleFactor() : 1.0f;
}
}  // namespace

void Text::Draw(DrawList& out) const {
    auto* rt = rectTransform();
    if (!rt || text.empty()) return;
    Color c = EffectiveColor();
    // An invisible label returns before any layout or rendering is done.
    if (c.a <= 0) return;
    for (const auto& [p, glyphs, line] : drawn_.Get(text, style, c, rt->rect(), PixelsPerUnit(*this), InlineSprites(), true)) {
        if (p.sprite) {
            if (p.sprite->texture) AddLocalQuad(out, p.rect, p.sprite->texture, p.sprite->uv, p.color);
            continue;
        }
        // A number is laid down glyph by glyph where the whole line's picture would lie, so a
        // new value draws no new picture and only the glyphs that changed are drawn again.
        if (!glyphs.empty()) {
            // The last glyph's right edge gives the line's width in pixels, and `at` maps pixels
            // onto the piece's rectangle. With 40 pixels over a rectangle 20 wide at x 5, pixel 10
            // lands at 5 + 20 * 10 / 40 = 10.
            const float width = static_cast<float>(glyphs.back().x + glyphs.back().image->width);
            auto at = [&](int x) { return p.rect.x + p.rect.width * static_cast<float>(x) / width; };
            for (const auto& g : glyphs) {
                // Both edges go through the same mapping, so glyphs that touch in pixels share an
                // edge exactly and show no seam.
                const float left = at(g.x), right = at(g.x + g.image->width);
                AddLocalQuad(out, {left, p.rect.y, right - left, p.rect.height}, g.image, {0, 0, 1, 1}, p.color);
            }
            continue;
        }
        if (line && line->width > 0) AddLocalQuad(out, p.rect, line, {0, 0, 1, 1}, p.color);
    }
}

namespace {
Vec2 Extent(const std::vector<TextPiece>& pieces) {
    // Starts inside out so the first piece sets every bound. Spaces have no pieces, so blanks at
    // the ends of a line don't count, and no pieces at all give zero.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto& p : pieces) {
        minX = std::min(minX, p.rect.x), maxX = std::max(maxX, p.rect.x + p.rect.width);
        minY = std::min(minY, p.rect.y), maxY = std::max(maxY, p.rect.y + p.rect.height);
    }
    return pieces.empty() ? Vec2{} : Vec2{maxX - minX, maxY - minY};
}
}  // namespace

Vec2 Text::PreferredSize() const {
    TextStyle s = style;
    s.wrap = false;
    // In so large an area ordinary text always fits, so neither best fit nor the ellipsis alters
    // the result and lines end just at explicit breaks.
    return Extent(LayoutText(text, s, color, {0, 0, 1e6f, 1e6f}, PixelsPerUnit(*this), InlineSprites()));
}

float Text::PreferredHeight(float width) const {
    // Without wrapping the width can't change the number of lines.
    if (!style.wrap) return PreferredSize().y;
    TextStyle s = style;
    s.bestFit = false;
    s.alignment = TextAnchor::UpperLeft;
    return Extent(LayoutText(text, s, color, {0, 0, width, 1e6f}, PixelsPerUnit(*this), InlineSprites())).y;
}

namespace {
// The columns and rows of a line image that hold ink: x0, y0, x1, y1 (exclusive); empty
// when nothing is inked.
std::optional<std::array<int, 4>> InkBounds(const Bitmap& b) {
    const auto& px = b.Pixels();
    // The bounds start inside out, so an image with no ink leaves x1 at 0 and is caught below. Ink
    // is any non-zero alpha; columns 3 to 6 give x0 3 and x1 7.
    int x0 = b.width, y0 = b.height, x1 = 0, y1 = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (px[(static_cast<size_t>(y) * static_cast<size_t>(b.width) + static_cast<size_t>(x)) * 4 + 3] != 0)
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
    if (x1 <= x0) return std::nullopt;
    return std::array<int, 4>{x0, y0, x1, y1};
}
}  // namespace

std::optional<Rect> Text::DrawnRect() const {
    auto* rt = rectTransform();
    if (!rt || text.empty() || !isActiveAndEnabled()) return std::nullopt;
    std::optional<Rect> drawn;
    auto add = [&](Rect local) {
        // Local y runs up and screen y down, so opposite corners are converted and then sorted by
        // min and abs.
        Vec2 a = LocalToScreen({local.x, local.y + local.height}), b = LocalToScreen({local.x + local.width, local.y});
        Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        // Clipping comes before the union, so a piece that is wholly masked doesn't widen the
        // result.
        if (auto clip = ClipRect()) r = r.Intersection(*clip);
        if (r.width <= 0 || r.height <= 0) return;
        if (!drawn) {
            drawn = r;
            return;
        }
        const float x0 = std::min(drawn->x, r.x), y0 = std::min(drawn->y, r.y);
        const float x1 = std::max(drawn->x + drawn->width, r.x + r.width), y1 = std::max(drawn->y + drawn->height, r.y + r.height);
        drawn = Rect{x0, y0, x1 - x0, y1 - y0};
    };
    for (const TextPiece& p : LayoutText(text, style, color, rt->rect(), PixelsPerUnit(*this), InlineSprites())) {
        if (p.sprite) {
            add(p.rect);
            continue;
        }
        // The whole line's image serves even for text drawn glyph by glyph, because the glyphs are
        // spread over the same rectangle.
        Texture t = TextRenderer::RenderLine(p.text, p.pixelSize, p.bold ? FontStyle::Bold : FontStyle::Regular);
        if (!t || t->width <= 0 || t->height <= 0) continue;
        auto ink = InkBounds(*t);
        if (!ink) continue;
        // Local units per image pixel. For a piece 20 high from a 40-row image, sy is 0.5; ink in
        // rows 10 to 30 then starts 20 - 15 = 5 above the lower edge and is 10 high.
        const float sx = p.rect.width / static_cast<float>(t->width), sy = p.rect.height / static_cast<float>(t->height);
        // Image rows run top down; local y runs up.
        add({p.rect.x + static_cast<float>((*ink)[0]) * sx, p.rect.y + p.rect.height - static_cast<float>((*ink)[3]) * sy,
             static_cast<float>((*ink)[2] - (*ink)[0]) * sx, static_cast<float>((*ink)[3] - (*ink)[1]) * sy});
    }
    return drawn;
}

void Text::Describe(Dump& out) const {
    Graphic::Describe(out);
    out.Set("text", style.richText ? StripRichText(text) : text);
    if (auto d = DrawnRect()) {
        out.Set("drawn", std::vector<double>{d->x, d->y, d->width, d->height});
    } else {
        // An explicit null keeps the key present when nothing shows.
        out.Set("drawn", DumpValue{nullptr});
    }
    // The smallest size a piece is drawn at, in the canvas's units, and the lines it takes.
    if (auto* rt = rectTransform(); rt && !text.empty()) {
        const float ppu = PixelsPerUnit(*this);
        const auto pieces = LayoutText(text, style, color, rt->rect(), ppu, InlineSprites());
        int smallest = 0;
        std::vector<float> lineTops;
        for (const TextPiece& p : pieces) {
            if (p.sprite) continue;
            smallest = smallest == 0 ? p.pixelSize : std::min(smallest, p.pixelSize);
            // Pieces whose lower edges lie within half a unit of each other count as one line.
            if (std::none_of(lineTops.begin(), lineTops.end(), [&](float y) { return std::abs(y - p.rect.y) < 0.5f; }))
                lineTops.push_back(p.rect.y);
        }
        // Rounded to a tenth: 13 pixels at 1.5 per unit is 8.67 and reads 8.7. With no text piece
        // the result is 0.
        out.Set("fontSize", std::round(static_cast<double>(smallest) / ppu * 10) / 10);
        out.Set("lines", static_cast<int>(lineTops.size()));
    }
}

}  // namespace spider
