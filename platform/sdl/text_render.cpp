#include "platform/text_render.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/log.h"
#include "platform/unicode_text.h"

namespace spider {
namespace {

const char* FontPath(FontStyle style) {
    return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// The file of a font on the machine that has a glyph for `c`, found through fontconfig
// (sans-serif faces first); empty when none has it.
std::string FallbackFont(uint32_t c) {
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < set->nfont && path.empty(); ++i) {
            FcCharSet* has = nullptr;
            FcChar8* file = nullptr;
            FcBool outline = FcTrue;
            FcPatternGetBool(set->fonts[i], FC_OUTLINE, 0, &outline);
            if (outline && FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
                FcCharSetHasChar(has, c) && FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                path = reinterpret_cast<const char*>(file);
        }
        FcFontSetDestroy(set);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return path;
}

// A font file mapped read-only: its pages are read only as FreeType touches them, and are
// shared with every other program showing the font.
class MappedFile {
public:
    explicit MappedFile(const char* path) {
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) data_ = p, size_ = static_cast<size_t>(st.st_size);
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(data_, size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    const void* data() const { return data_; }
    size_t size() const { return size_; }

private:
    void* data_ = nullptr;
    size_t size_ = 0;
};

// Faces are numbered: 0 is the game's own font in the asked style, the rest are the
// fallback faces fontconfig found for characters the game's font lacks, in the order found.
struct FontCache {
    bool initTried = false;
    bool ok = false;
    bool fontconfig = false;  // initialised on the first character the game's font lacks
    // Open fonts, the most recently used first. Each holds its own copy of the face's tables
    // and shaping data (about 200 kB), and a best-fit label tries many sizes once while
    // laying out, so only the last few stay open; line sizes are remembered below.
    static constexpr size_t kOpenFonts = 8;
    using FontKey = std::tuple<int, int, int>;  // size, style, face
    std::list<std::pair<FontKey, TTF_Font*>> fonts;
    std::map<std::string, std::unique_ptr<MappedFile>> files;  // outlive the fonts read from them
    std::vector<std::string> fallbackPaths;                    // face N is fallbackPaths[N - 1]
    // The face that draws each character the game's font lacks (-1: none has it), per style.
    std::unordered_map<uint32_t, int> faceOf[2];
    // Rendered lines, least recently used dropped first.
    using Key = std::tuple<std::string, int, int>;
    std::list<std::pair<Key, Texture>> lru;
    std::map<Key, std::list<std::pair<Key, Texture>>::iterator> index;
    // Measured lines: shaping a line costs far more than finding it again.
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>{}(std::get<0>(k)) ^ (static_cast<size_t>(std::get<1>(k)) << 1) ^
                   (static_cast<size_t>(std::get<2>(k)) << 20);
        }
    };
    std::unordered_map<Key, Vec2, KeyHash> sizes;
    // The characters numbers are drawn from one picture each (TextRenderer::Glyphs), per
    // size and style: what each measures and whether it stays inside its own width, which
    // pairs the font shapes as the two side by side, and the pictures drawn so far.
    static constexpr std::string_view kGlyphChars = "0123456789:+-.,";
    static constexpr size_t kDigits = 10;  // the set starts with them
    struct GlyphSet {
        struct Char {
            bool known = false;
            bool fits = false;
            int advance = 0;
            Texture image;
        };
        int height = 0;
        std::array<Char, kGlyphChars.size()> chars;
        // Whether the font shapes each pair (first * the set's size + second) as the two
        // side by side; learnt all at once.
        std::array<bool, kGlyphChars.size() * kGlyphChars.size()> plainPairs{};
        bool pairsKnown = false;
    };
    std::map<std::pair<int, int>, GlyphSet> glyphSets;

    ~FontCache() { Close(); }
    void Close() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
        files.clear();
        lru.clear();
        index.clear();
        sizes.clear();
        glyphSets.clear();
        faceOf[0].clear();
        faceOf[1].clear();
        fallbackPaths.clear();
        if (fontconfig) FcFini();
        fontconfig = false;
        if (ok) TTF_Quit();
        ok = false;
        initTried = false;
    }
    bool Init() {
        if (!initTried) {
            initTried = true;
            ok = TTF_Init() == 0;
            if (!ok) Debug::LogError(std::string("Font system failed: ") + TTF_GetError());
        }
        return ok;
    }
    std::string PathOf(int face, FontStyle style) const {
        return face == 0 ? FontPath(style) : fallbackPaths[static_cast<size_t>(face - 1)];
    }
    const MappedFile& File(const std::string& path) {
        auto& file = files[path];
        if (!file) file = std::make_unique<MappedFile>(path.c_str());
        return *file;
    }
    TTF_Font* Font(int size, FontStyle style, int face = 0) {
        if (!Init()) return nullptr;
        const FontKey key{size, static_cast<int>(style), face};
        auto it = std::find_if(fonts.begin(), fonts.end(), [&](const auto& e) { return e.first == key; });
        if (it != fonts.end()) {
            fonts.splice(fonts.begin(), fonts, it);
            return it->second;
        }
        // Every size reads the face from the mapped file: FreeType seeks and reads through a
        // file for each face it opens, which costs a new screen's first frame dearly.
        const std::string path = PathOf(face, style);
        const MappedFile& file = File(path);
        SDL_RWops* rw = file.data() ? SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())) : nullptr;
        TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : TTF_OpenFont(path.c_str(), size);
        if (!f) Debug::LogError("Cannot open font " + path + ": " + TTF_GetError());
        // A fallback face has one weight; bold is drawn heavier.
        if (f && face != 0 && style == FontStyle::Bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        fonts.emplace_front(key, f);
        if (fonts.size() > kOpenFonts) {
            if (fonts.back().second) TTF_CloseFont(fonts.back().second);
            fonts.pop_back();
        }
        return f;
    }
    // The face that draws `c`: the game's font when it has the glyph, else the first fallback
    // fontconfig names that has it; -1 when no font on the machine has it.
    int FaceFor(uint32_t c, FontStyle style, TTF_Font* main) {
        if (c < 0x80) return 0;
        auto& known = faceOf[style == FontStyle::Bold ? 1 : 0];
        if (auto it = known.find(c); it != known.end()) return it->second;
        int face = -1;
        if (main && TTF_GlyphIsProvided32(main, c)) {
            face = 0;
        } else {
            if (!fontconfig) fontconfig = FcInit() == FcTrue;
            const std::string path = fontconfig ? FallbackFont(c) : std::string();
            if (!path.empty()) {
                auto at = std::find(fallbackPaths.begin(), fallbackPaths.end(), path);
                if (at == fallbackPaths.end()) {
                    fallbackPaths.push_back(path);
                    Debug::Log("Font fallback for U+" + Hex(c) + ": " + path);
                    at = fallbackPaths.end() - 1;
                }
                face = static_cast<int>(at - fallbackPaths.begin()) + 1;
            }
        }
        known.emplace(c, face);
        return face;
    }
    static std::string Hex(uint32_t c) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
        return buf;
    }
};
FontCache& Cache() {
    static FontCache c;
    return c;
}

// A piece of a line drawn with one face in one direction and script.
struct Segment {
    std::string text;
    int face = 0;
    bool rtl = false;
    std::string script;  // ISO 15924 code for the shaper
};

bool Joins(UChar32 c) {
    // Marks, joiners and variation selectors belong to the character before them.
    const int8_t t = u_charType(c);
    return t == U_NON_SPACING_MARK || t == U_ENCLOSING_MARK || t == U_COMBINING_SPACING_MARK || t == U_FORMAT_CHAR ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF);
}

std::string ScriptOf(UChar32 c) {
    UErrorCode e = U_ZERO_ERROR;
    const UScriptCode s = uscript_getScript(c, &e);
    if (U_FAILURE(e) || s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_UNKNOWN) return {};
    const char* name = uscript_getShortName(s);
    return name ? name : "";
}

void AppendUtf8(std::string& out, UChar32 c) {
    char buf[4];
    int32_t n = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(buf), n, 4, c, error);
    if (!error) out.append(buf, static_cast<size_t>(n));
}

// The line cut into segments in the order they show from left to right: right-to-left runs
// placed by the bidi algorithm, each run split where the face or the script changes.
std::vector<Segment> Segments(const std::string& utf8, FontStyle style, TTF_Font* main) {
    auto& cache = Cache();
    const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    if (plain) return {Segment{utf8, 0, false, "Latn"}};
    const std::vector<uint8_t> levels = BidiLevels(utf8);
    // Runs of one level, in logical order.
    struct LevelRun {
        size_t begin, end;
        uint8_t level;
    };
    std::vector<LevelRun> runs;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i]) runs.push_back({i, i, levels[i]});
        runs.back().end = i + 1;
    }
    std::vector<uint8_t> runLevels;
    for (const auto& r : runs) runLevels.push_back(r.level);
    std::vector<Segment> out;
    for (int ri : VisualOrder(runLevels)) {
        const LevelRun& run = runs[static_cast<size_t>(ri)];
        const bool rtl = (run.level & 1) != 0;
        std::vector<Segment> pieces;
        const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
        auto i = static_cast<int32_t>(run.begin);
        const auto n = static_cast<int32_t>(run.end);
        while (i < n) {
            UChar32 c = 0;
            U8_NEXT(s, i, n, c);
            if (c < 0) c = 0xFFFD;
            int face;
            if (!pieces.empty() && Joins(c)) {
                face = pieces.back().face;
            } else {
                face = cache.FaceFor(static_cast<uint32_t>(c), style, main);
                if (face < 0) c = 0xFFFD, face = 0;  // no font has it: the replacement mark
            }
            std::string script = ScriptOf(c);
            const bool sameScript = script.empty() || pieces.empty() || pieces.back().script.empty() ||
                                    pieces.back().script == script;
            if (pieces.empty() || pieces.back().face != face || !sameScript) {
                pieces.push_back({"", face, rtl, script});
            } else if (pieces.back().script.empty()) {
                pieces.back().script = script;
            }
            AppendUtf8(pieces.back().text, c);
        }
        if (rtl) std::reverse(pieces.begin(), pieces.end());
        for (auto& p : pieces) {
            if (p.script.empty()) p.script = rtl ? "Arab" : "Latn";
            out.push_back(std::move(p));
        }
    }
    return out;
}

// The font of a segment, set to its direction and script.
TTF_Font* SegmentFont(const Segment& seg, int size, FontStyle style) {
    TTF_Font* f = Cache().Font(size, style, seg.face);
    if (f) {
        TTF_SetFontDirection(f, seg.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(f, seg.script.c_str());
    }
    return f;
}

int SegmentWidth(const Segment& seg, int size, FontStyle style) {
    TTF_Font* f = SegmentFont(seg, size, style);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, seg.text.c_str(), &w, &h);
    return w;
}

// Lays `src` (white text, alpha in the A channel) over `dst` at x, y, clipped to dst. The
// faces are outline fonts drawn white, so only coverage adds up.
void Overlay(std::vector<uint8_t>& dst, int dw, int dh, const SDL_Surface* src, int x, int y) {
    const int x0 = std::max(0, x), x1 = std::min(dw, x + src->w);
    for (int sy = 0; sy < src->h; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= dh) continue;
        const auto* row = static_cast<const uint8_t*>(src->pixels) + sy * src->pitch;
        uint8_t* out = dst.data() + static_cast<size_t>(ty) * static_cast<size_t>(dw) * 4;
        for (int tx = x0; tx < x1; ++tx) {
            const unsigned a = row[(tx - x) * 4 + 3];
            if (a == 0) continue;
            uint8_t* q = out + static_cast<size_t>(tx) * 4;
            q[0] = q[1] = q[2] = 255;
            q[3] = static_cast<uint8_t>(a + q[3] * (255 - a) / 255);
        }
    }
}

SDL_Surface* RenderSegment(const Segment& seg, int size, FontStyle style) {
    TTF_Font* f = SegmentFont(seg, size, style);
    if (!f || seg.text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, seg.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

// Generated pictures with text (a card design's shop icon) are drawn on the scaling helper
// threads when many show at once: the fonts, their caches and SDL_ttf itself take one
// caller at a time.
std::recursive_mutex& TextLock() {
    static std::recursive_mutex m;
    return m;
}

// The line drawn now, white on transparent (the caller holds the text lock).
Texture DrawLine(const std::string& utf8, int size, FontStyle style, bool recurring) {
    auto& cache = Cache();
    TTF_Font* f = cache.Font(size, style);
    Texture result;
    if (f && !utf8.empty()) {
        const auto segments = Segments(utf8, style, f);
        if (segments.size() == 1 && segments[0].face == 0) {
            // One face, one direction: the line as the font draws it.
            if (SDL_Surface* s = RenderSegment(segments[0], size, style)) {
                std::vector<uint8_t> px(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
                for (int y = 0; y < s->h; ++y)
                    SDL_memcpy(px.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4,
                               static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
                result = MakeTexture(s->w, s->h, std::move(px), recurring);
                SDL_FreeSurface(s);
            }
        } else {
            // The line's box is the game font's: other faces sit on its baseline.
            const int height = TTF_FontHeight(f), ascent = TTF_FontAscent(f);
            std::vector<SDL_Surface*> drawn;
            int width = 0;
            for (const Segment& seg : segments) {
                drawn.push_back(RenderSegment(seg, size, style));
                width += drawn.back() ? drawn.back()->w : SegmentWidth(seg, size, style);
            }
            if (width > 0 && height > 0) {
                std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
                int x = 0;
                for (size_t i = 0; i < segments.size(); ++i) {
                    if (SDL_Surface* s = drawn[i]) {
                        TTF_Font* sf = cache.Font(size, style, segments[i].face);
                        Overlay(px, width, height, s, x, sf ? ascent - TTF_FontAscent(sf) : 0);
                        x += s->w;
                    } else {
                        x += SegmentWidth(segments[i], size, style);
                    }
                }
                result = MakeTexture(width, height, std::move(px), recurring);
            }
            for (SDL_Surface* s : drawn)
                if (s) SDL_FreeSurface(s);
        }
    }
    return result ? result : MakeTexture(0, 0, {});
}

// The width of a line as the shaper lays it out, in pixels.
int ShapedWidth(const std::string& utf8, int size, FontStyle style, TTF_Font* f) {
    int w = 0;
    for (const Segment& seg : Segments(utf8, style, f)) w += SegmentWidth(seg, size, style);
    return w;
}

// What a character of the glyph set measures and whether its ink stays inside its width.
void LearnChar(FontCache::GlyphSet::Char& ch, char letter, int size, FontStyle style, TTF_Font* f) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    const bool metrics = TTF_GlyphMetrics32(f, static_cast<unsigned char>(letter), &minX, &maxX, &minY, &maxY, &advance) == 0;
    ch.advance = ShapedWidth(std::string(1, letter), size, style, f);
    ch.fits = metrics && advance > 0 && ch.advance == advance && minX >= 0 && maxX <= advance;
    ch.known = true;
}

// The glyph set of a line that can be drawn glyph by glyph, with the index of each of its
// characters in `chars`; null when it cannot: a character outside the set, one whose ink
// reaches outside its own width, or a pair the font shapes closer or wider than the two
// side by side (then the line is shaped and drawn whole). What is learnt is kept, so a line
// of known characters and pairs is answered without opening the font.
FontCache::GlyphSet* GlyphLine(const std::string& utf8, int size, FontStyle style, std::vector<int>& chars) {
    if (utf8.empty() || utf8.size() > 32) return nullptr;
    chars.clear();
    for (char c : utf8) {
        const size_t at = FontCache::kGlyphChars.find(c);
        if (at == std::string_view::npos) return nullptr;
        chars.push_back(static_cast<int>(at));
    }
    auto& cache = Cache();
    FontCache::GlyphSet& set = cache.glyphSets[{size, static_cast<int>(style)}];
    auto font = [&]() -> TTF_Font* {
        TTF_Font* f = cache.Font(size, style);
        if (f && set.height == 0) set.height = TTF_FontHeight(f);
        return f;
    };
    for (int c : chars) {
        auto& ch = set.chars[static_cast<size_t>(c)];
        if (!ch.known) {
            TTF_Font* f = font();
            if (!f) return nullptr;
            LearnChar(ch, FontCache::kGlyphChars[static_cast<size_t>(c)], size, style, f);
        }
        if (!ch.fits) return nullptr;
    }
    if (chars.size() > 1 && !set.pairsKnown) {
        // Every pair at once: a clock meets a new pair nearly every second for its first
        // minutes, and shaping one then, with the shaper's tables gone cold during the rest,
        // costs more than all of them together now.
        TTF_Font* f = font();
        if (!f) return nullptr;
        const size_t n = FontCache::kGlyphChars.size();
        for (size_t a = 0; a < n; ++a)
            if (!set.chars[a].known) LearnChar(set.chars[a], FontCache::kGlyphChars[a], size, style, f);
        for (size_t a = 0; a < n; ++a)
            for (size_t b = 0; b < n; ++b) {
                const std::string two{FontCache::kGlyphChars[a], FontCache::kGlyphChars[b]};
                set.plainPairs[a * n + b] = ShapedWidth(two, size, style, f) == set.chars[a].advance + set.chars[b].advance;
            }
        set.pairsKnown = true;
    }
    for (size_t i = 1; i < chars.size(); ++i)
        if (!set.plainPairs[static_cast<size_t>(chars[i - 1]) * FontCache::kGlyphChars.size() + static_cast<size_t>(chars[i])])
            return nullptr;
    if (set.height == 0 && !font()) return nullptr;
    return &set;
}

}  // namespace

bool TextRenderer::Available() {
    std::lock_guard<std::recursive_mutex> lock(TextLock());
    return Cache().Font(16, FontStyle::Regular) != nullptr;
}

Vec2 TextRenderer::Measure(const std::string& utf8, int pixelSize, FontStyle style) {
    std::lock_guard<std::recursive_mutex> lock(TextLock());
    auto& sizes = Cache().sizes;
    FontCache::Key key{utf8, pixelSize, static_cast<int>(style)};
    // Found before the font is looked up, so a remembered size never reopens a closed font.
    if (auto it = sizes.find(key); it != sizes.end()) return it->second;
    const int size = std::max(1, pixelSize);
    // A number drawn glyph by glyph measures as its glyphs: a new value shapes nothing.
    std::vector<int> chars;
    if (const FontCache::GlyphSet* set = GlyphLine(utf8, size, style, chars)) {
        int w = 0;
        for (int c : chars) w += set->chars[static_cast<size_t>(c)].advance;
        return {static_cast<float>(w), static_cast<float>(set->height)};
    }
    TTF_Font* f = Cache().Font(size, style);
    if (!f || utf8.empty()) return {0, f ? static_cast<float>(TTF_FontHeight(f)) : 0.0f};
    const float h = static_cast<float>(TTF_FontHeight(f));
    if (sizes.size() >= 8192) sizes.clear();
    return sizes.emplace(std::move(key), Vec2{static_cast<float>(ShapedWidth(utf8, size, style, f)), h}).first->second;
}

std::vector<TextRenderer::Glyph> TextRenderer::Glyphs(const std::string& utf8, int pixelSize, FontStyle style) {
    std::lock_guard<std::recursive_mutex> lock(TextLock());
    const int size = std::max(1, pixelSize);
    std::vector<int> chars;
    FontCache::GlyphSet* set = GlyphLine(utf8, size, style, chars);
    if (!set) return {};
    const auto draw = [&](size_t c) {
        auto& ch = set->chars[c];
        ch.image = DrawLine(std::string(1, FontCache::kGlyphChars[c]), size, style, true);
        // Drawn wider or taller than it measures, it would not line up with its neighbours.
        if (!ch.image || ch.image->width != ch.advance || ch.image->height != set->height) ch.fits = false;
        return ch.fits;
    };
    const bool drawnBefore = std::any_of(set->chars.begin(), set->chars.end(), [](const auto& ch) { return ch.image != nullptr; });
    bool drew = false;
    for (int c : chars)
        if (!set->chars[static_cast<size_t>(c)].image) {
            if (!draw(static_cast<size_t>(c))) return {};
            drew = true;
        }
    // Every digit once a number changes: a clock meets a new digit nearly every second for its
    // first minute, and drawing one then, with the font gone cold during the rest, costs more
    // than drawing the ten together now. Not on a set's first line: a screen's first frame
    // draws several numbers, most of which never change.
    if (drew && drawnBefore)
        if (TTF_Font* f = Cache().Font(size, style))
            for (size_t d = 0; d < FontCache::kDigits; ++d) {
                auto& ch = set->chars[d];
                if (!ch.known) LearnChar(ch, FontCache::kGlyphChars[d], size, style, f);
                if (ch.fits && !ch.image) draw(d);
            }
    std::vector<Glyph> out;
    out.reserve(chars.size());
    int x = 0;
    for (int c : chars) {
        const auto& ch = set->chars[static_cast<size_t>(c)];
        out.push_back({ch.image, x});
        x += ch.advance;
    }
    return out;
}

Texture TextRenderer::RenderLine(const std::string& utf8, int pixelSize, FontStyle style) {
    std::lock_guard<std::recursive_mutex> lock(TextLock());
    auto& cache = Cache();
    FontCache::Key key{utf8, pixelSize, static_cast<int>(style)};
    if (auto it = cache.index.find(key); it != cache.index.end()) {
        cache.lru.splice(cache.lru.begin(), cache.lru, it->second);
        return it->second->second;
    }
    Texture result = DrawLine(utf8, std::max(1, pixelSize), style, false);
    cache.lru.emplace_front(key, result);
    cache.index[key] = cache.lru.begin();
    if (cache.lru.size() > 512) {
        cache.index.erase(cache.lru.back().first);
        cache.lru.pop_back();
    }
    return result;
}

void TextRenderer::Shutdown() {
    std::lock_guard<std::recursive_mutex> lock(TextLock());
    Cache().Close();
}

}  // namespace spider
