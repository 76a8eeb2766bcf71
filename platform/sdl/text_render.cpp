#include "platform/text_render.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/log.h"

namespace spider {
namespace {

const char* FontPath(FontStyle style) {
    return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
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

struct FontCache {
    bool initTried = false;
    bool ok = false;
    // Open fonts, the most recently used first. Each holds its own copy of the face's tables
    // and shaping data (about 200 kB), and a best-fit label tries many sizes once while
    // laying out, so only the last few stay open; line sizes are remembered below.
    static constexpr size_t kOpenFonts = 8;
    std::list<std::pair<std::pair<int, int>, TTF_Font*>> fonts;
    std::map<int, std::unique_ptr<MappedFile>> files;  // outlives the fonts read from it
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

    ~FontCache() { Close(); }
    void Close() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
        files.clear();
        lru.clear();
        index.clear();
        sizes.clear();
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
    const MappedFile& File(FontStyle style) {
        auto& file = files[static_cast<int>(style)];
        if (!file) file = std::make_unique<MappedFile>(FontPath(style));
        return *file;
    }
    TTF_Font* Font(int size, FontStyle style) {
        if (!Init()) return nullptr;
        const auto key = std::make_pair(size, static_cast<int>(style));
        auto it = std::find_if(fonts.begin(), fonts.end(), [&](const auto& e) { return e.first == key; });
        if (it != fonts.end()) {
            fonts.splice(fonts.begin(), fonts, it);
            return it->second;
        }
        // Every size reads the face from the mapped file: FreeType seeks and reads through a
        // file for each face it opens, which costs a new screen's first frame dearly.
        const MappedFile& file = File(style);
        SDL_RWops* rw = file.data() ? SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())) : nullptr;
        TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : TTF_OpenFont(FontPath(style), size);
        if (!f) Debug::LogError(std::string("Cannot open font ") + FontPath(style) + ": " + TTF_GetError());
        fonts.emplace_front(key, f);
        if (fonts.size() > kOpenFonts) {
            if (fonts.back().second) TTF_CloseFont(fonts.back().second);
            fonts.pop_back();
        }
        return f;
    }
};
FontCache& Cache() {
    static FontCache c;
    return c;
}

}  // namespace

bool TextRenderer::Available() { return Cache().Font(16, FontStyle::Regular) != nullptr; }

Vec2 TextRenderer::Measure(const std::string& utf8, int pixelSize, FontStyle style) {
    auto& sizes = Cache().sizes;
    FontCache::Key key{utf8, pixelSize, static_cast<int>(style)};
    // Found before the font is looked up, so a remembered size never reopens a closed font.
    if (auto it = sizes.find(key); it != sizes.end()) return it->second;
    TTF_Font* f = Cache().Font(std::max(1, pixelSize), style);
    if (!f || utf8.empty()) return {0, f ? static_cast<float>(TTF_FontHeight(f)) : 0.0f};
    int w = 0, h = 0;
    TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    if (sizes.size() >= 8192) sizes.clear();
    return sizes.emplace(std::move(key), Vec2{static_cast<float>(w), static_cast<float>(h)}).first->second;
}

Texture TextRenderer::RenderLine(const std::string& utf8, int pixelSize, FontStyle style) {
    auto& cache = Cache();
    FontCache::Key key{utf8, pixelSize, static_cast<int>(style)};
    if (auto it = cache.index.find(key); it != cache.index.end()) {
        cache.lru.splice(cache.lru.begin(), cache.lru, it->second);
        return it->second->second;
    }
    TTF_Font* f = cache.Font(std::max(1, pixelSize), style);
    Texture result;
    if (f && !utf8.empty()) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            if (rgba) {
                std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
                for (int y = 0; y < rgba->h; ++y)
                    SDL_memcpy(px.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                               static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
                result = MakeTexture(rgba->w, rgba->h, std::move(px));
                SDL_FreeSurface(rgba);
            }
        }
    }
    if (!result) result = MakeTexture(0, 0, {});
    cache.lru.emplace_front(key, result);
    cache.index[key] = cache.lru.begin();
    if (cache.lru.size() > 512) {
        cache.index.erase(cache.lru.back().first);
        cache.lru.pop_back();
    }
    return result;
}

void TextRenderer::Shutdown() { Cache().Close(); }

}  // namespace spider
