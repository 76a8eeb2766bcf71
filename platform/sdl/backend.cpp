#include "platform/sdl/backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <unordered_map>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"

namespace spider {
namespace {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<const Bitmap> source;
};

class SdlBackend final : public VideoBackend {
public:
    SdlBackend(bool headless, int w, int h) : headless_(headless), width_(w), height_(h) {}
    ~SdlBackend() override {
        for (auto& [id, t] : cache_) SDL_DestroyTexture(t.texture);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(headless_ ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Init(std::string& error) {
        if (headless_) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
            if (!surface_) return Fail(error, "cannot create the frame surface");
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
            if (!renderer_) return Fail(error, "cannot create the software renderer");
        } else {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(error, "cannot open the display");
            int ww = width_, wh = height_;
            SDL_Rect bounds;
            if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) {
                float fit = std::min({1.0f, 0.92f * bounds.w / ww, 0.92f * bounds.h / wh});
                ww = static_cast<int>(ww * fit), wh = static_cast<int>(wh * fit);
            }
            window_ = SDL_CreateWindow("Spider", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) return Fail(error, "cannot create the window");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!renderer_) return Fail(error, "cannot create a renderer");
            SDL_RenderSetLogicalSize(renderer_, width_, height_);
            SDL_StartTextInput();
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }

    void PollEvents(HostEvents& out) override {
        if (headless_) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e, out);
    }

    void WaitForEvents(double maxSeconds) override {
        if (headless_) return;
        int ms = std::max(0, static_cast<int>(maxSeconds * 1000));
        SDL_WaitEventTimeout(nullptr, ms);  // leaves the event for the next poll
    }

    void Render(const DrawList& list) override {
        const Color& bg = list.background;
        SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        for (auto& q : list.quads()) DrawQuadNow(q);
        if (!headless_) SDL_RenderPresent(renderer_);
        PurgeCache();
    }

    bool SavePng(const std::string& path, std::string& error) override {
        SDL_Surface* shot = surface_;
        SDL_Surface* owned = nullptr;
        if (!headless_) {
            // The window may be smaller than the logical screen: read what it shows.
            int ow = width_, oh = height_;
            SDL_GetRendererOutputSize(renderer_, &ow, &oh);
            owned = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
            if (!owned || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, owned->pixels, owned->pitch) != 0) {
                if (owned) SDL_FreeSurface(owned);
                error = SDL_GetError();
                return false;
            }
            shot = owned;
        }
        int rc = IMG_SavePNG(shot, path.c_str());
        if (owned) SDL_FreeSurface(owned);
        if (rc != 0) error = IMG_GetError();
        return rc == 0;
    }

private:
    static Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
    static bool Fail(std::string& error, const char* what) {
        error = std::string(what) + ": " + SDL_GetError();
        return false;
    }

    SDL_Texture* TextureFor(const Texture& img) {
        auto it = cache_.find(img->id);
        if (it != cache_.end()) return it->second.texture;
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img->width, img->height);
        if (!tex) return nullptr;
        SDL_UpdateTexture(tex, nullptr, img->rgba.data(), img->width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        cache_[img->id] = {tex, img};
        return tex;
    }

    void PurgeCache() {
        if (++framesSincePurge_ < 120) return;
        framesSincePurge_ = 0;
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.source.expired()) {
                SDL_DestroyTexture(it->second.texture);
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // An upright rectangle with upright texture coordinates can take the renderer's fast
    // (scaled) copy; anything rotated goes through triangles.
    static bool Upright(const DrawQuad& q) {
        auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
        const auto& c = q.corners;
        const auto& u = q.uv;
        return same(c[0].y, c[1].y) && same(c[1].x, c[2].x) && same(c[2].y, c[3].y) && same(c[3].x, c[0].x) &&
               same(u[0].y, u[1].y) && same(u[1].x, u[2].x) && same(u[2].y, u[3].y) && same(u[3].x, u[0].x);
    }

    void DrawQuadNow(const DrawQuad& q) {
        if (q.color.a <= 0.0f) return;
        if (q.clip) {
            SDL_Rect r{static_cast<int>(q.clip->x), static_cast<int>(q.clip->y), static_cast<int>(q.clip->width),
                       static_cast<int>(q.clip->height)};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        SDL_Texture* tex = (q.image && q.image->width > 0) ? TextureFor(q.image) : nullptr;
        SDL_Color c{ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};
        if (Upright(q)) {
            const auto& k = q.corners;
            SDL_FRect dst{std::min(k[0].x, k[1].x), std::min(k[0].y, k[3].y), std::fabs(k[1].x - k[0].x),
                          std::fabs(k[3].y - k[0].y)};
            if (dst.w < 0.5f || dst.h < 0.5f) return;
            if (!tex) {
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer_, &dst);
                return;
            }
            const auto& u = q.uv;
            float w = static_cast<float>(q.image->width), h = static_cast<float>(q.image->height);
            SDL_Rect src{static_cast<int>(std::lround(std::min(u[0].x, u[1].x) * w)),
                         static_cast<int>(std::lround(std::min(u[0].y, u[3].y) * h)),
                         static_cast<int>(std::lround(std::fabs(u[1].x - u[0].x) * w)),
                         static_cast<int>(std::lround(std::fabs(u[3].y - u[0].y) * h))};
            if (src.w <= 0 || src.h <= 0) return;
            int flip = SDL_FLIP_NONE;
            if ((k[1].x < k[0].x) != (u[1].x < u[0].x)) flip |= SDL_FLIP_HORIZONTAL;
            if ((k[3].y < k[0].y) != (u[3].y < u[0].y)) flip |= SDL_FLIP_VERTICAL;
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            return;
        }
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i].position = {q.corners[static_cast<size_t>(i)].x, q.corners[static_cast<size_t>(i)].y};
            v[i].color = c;
            v[i].tex_coord = {q.uv[static_cast<size_t>(i)].x, q.uv[static_cast<size_t>(i)].y};
        }
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
    }

    static std::string KeyName(SDL_Keycode key) {
        std::string name = SDL_GetKeyName(key);
        for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return name;
    }

    void Handle(const SDL_Event& e, HostEvents& out) {
        switch (e.type) {
            case SDL_QUIT: out.quit = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vec2 p{e.tfinger.x * width_, e.tfinger.y * height_};
                if (e.type == SDL_FINGERDOWN) Input::QueuePointerDown(p);
                else if (e.type == SDL_FINGERUP) Input::QueuePointerUp(p);
                else Input::QueuePointerMove(p);
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat) Input::QueueKeyDown(KeyName(e.key.keysym.sym));
                break;
            case SDL_KEYUP: Input::QueueKeyUp(KeyName(e.key.keysym.sym)); break;
            case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
            case SDL_APP_WILLENTERBACKGROUND: out.pause = true; break;
            case SDL_APP_DIDENTERFOREGROUND: out.resume = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.pause = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) out.resume = true;
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    out.redraw = true;
                break;
            default: break;
        }
    }

    bool headless_;
    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<uint64_t, CachedTexture> cache_;
    int framesSincePurge_ = 0;
};

}  // namespace

std::unique_ptr<VideoBackend> VideoBackend::Create(bool headless, int width, int height, std::string& error) {
    auto b = std::make_unique<SdlBackend>(headless, width, height);
    if (!b->Init(error)) return nullptr;
    return b;
}

}  // namespace spider
