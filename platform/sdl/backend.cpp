#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/web.h"
#include "platform/sdl/gpu_painter.h"
#include "platform/sdl/x11_window.h"
#include "platform/video.h"

namespace spider {
namespace {

// SDL_image writes the screenshots. It is loaded with the first one: it pulls in a dozen
// image libraries a player's run never uses (about 1 MB resident).
using SavePngFunction = int (*)(SDL_Surface*, SDL_RWops*, int freeDestination);
SavePngFunction PngWriter(std::string& error) {
    static void* library = nullptr;
    static SavePngFunction save = nullptr;
    if (!save) {
        if (!library) library = SDL_LoadObject("libSDL2_image-2.0.so.0");
        if (library) save = reinterpret_cast<SavePngFunction>(SDL_LoadFunction(library, "IMG_SavePNG_RW"));
        if (!save) error = std::string("Cannot load the PNG writer (SDL_image): ") + SDL_GetError();
    }
    return save;
}

// The PNG through our own file, so that a write the disk refuses (a full volume, /dev/full)
// is an error, not a picture reported saved.
bool WritePng(SavePngFunction save, SDL_Surface* shot, const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
    int rc = out ? save(shot, out, 1) : -1;
    if (rc != 0) error = SDL_GetError();  // SDL_image reports through SDL's error
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    if (rc == 0 && !flushed) error = std::strerror(errno);
    const bool closed = std::fclose(file) == 0;
    if (rc == 0 && flushed && !closed) error = std::strerror(errno);
    return rc == 0 && flushed && closed;
}

// A GPU that only Mesa's software rasterisers drive is slower than our own software path.
bool IsSoftwareGl(const char* rendererName) {
    if (!rendererName) return true;
    std::string n = rendererName;
    // The cast to unsigned char matters: std::tolower is undefined for negative char values.
    for (auto& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("swrast") != std::string::npos || n.find("software") != std::string::npos;
}

// Without a kernel render node there is no GPU to ask.
bool HasGpuDevice() {
    std::error_code ec;
    // With an error code, a missing /dev/dri yields an empty range instead of an exception. The
    // test is a prefix match: renderD128 counts, card0 does not.
    for (auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// The GL renderer's name, when the SDL renderer draws with OpenGL.
std::optional<std::string> GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return std::nullopt;
    std::string name = info.name ? info.name : "";
    // A prefix match, so both "opengl" and "opengles2" pass. For other drivers the empty optional
    // makes ChooseGpu skip its software check.
    if (name.rfind("opengl", 0) != 0) return std::nullopt;
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so nothing here links against GL. It needs the context that SDL made
    // along with the renderer.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kGlRenderer = 0x1F01;
    const unsigned char* s = get ? get(kGlRenderer) : nullptr;
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

class SdlBackend final : public VideoBackend {
public:
    explicit SdlBackend(const VideoOptions& o) : options_(o), width_(o.width), height_(o.height) {}
    ~SdlBackend() override {
        gpu_.reset();
        x11_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (!options_.headless) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Init(std::string& error) {
        if (options_.headless) {
            if (options_.renderer == RendererChoice::Gpu) Debug::Log("Renderer: software (headless has no GPU)");
            canvas_.SetSize(width_, height_);
            return true;
        }
        // The window's own surface, presented by X itself rather than through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
        windowWidth_ = ww, windowHeight_ = wh;
        SDL_StartTextInput();
        Web::SetOpener([](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) Debug::LogWarning(std::string("Cannot open the link: ") + SDL_GetError());
        });
        std::string why;
        if (ChooseGpu(why)) {
            SDL_RenderSetLogicalSize(renderer_, width_, height_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            gpu_ = std::make_unique<GpuPainter>(renderer_);
            Debug::Log("Renderer: gpu (" + why + ")");
            return true;
        }
        if (renderer_) SDL_DestroyRenderer(renderer_), renderer_ = nullptr;
        if (!SDL_GetWindowSurface(window_)) return Fail(error, "cannot draw into the window");
        if (auto x11 = std::make_unique<X11Window>(window_); x11->Usable()) x11_ = std::move(x11);
        Debug::Log("Renderer: software (" + why + ")");
        return true;
    }

    const char* PathName() const override { return gpu_ ? "gpu" : "software"; }

    void PollEvents(HostEvents& out) override {
        if (options_.headless) return;
        // After a wait that ran out its time with nothing come on the connection, a pump would
        // read nothing; what comes meanwhile ends the next wait at once. SDL's own timed chores
        // (keeping the screensaver off) still get a pump every few seconds.
        const Uint64 now = SDL_GetTicks64();
        if (std::exchange(quietWake_, false) && now - pumpedAt_ < kPumpAtLeastEveryMs && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
            return;
        pumpedAt_ = now;
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e, out);
    }

    bool WaitForEvents(double maxSeconds) override {
        if (options_.headless) return false;
        int ms = std::max(0, static_cast<int>(std::ceil(maxSeconds * 1000)));
        if (x11_) {
            if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
            quietWake_ = !x11_->Wait(ms);
            return !quietWake_;
        }
        return SDL_WaitEventTimeout(nullptr, ms) != 0;  // leaves the event for the next poll
    }

    void Wake() override {
        if (options_.headless) return;
        if (x11_) return x11_->Wake();
        SDL_Event e{};
        e.type = SDL_USEREVENT;  // handled as nothing: it only ends the wait
        SDL_PushEvent(&e);
    }

    void Render(const DrawList& list) override {
        if (gpu_) {
            gpu_->Paint(list);
            SDL_RenderPresent(renderer_);
            return;
        }
        if (options_.headless) {
            // A frame grabbed is one the screen rests on: what moved is drawn finely.
            canvas_.Draw(list);
            if (canvas_.Settling()) canvas_.Draw(list);
            return;
        }
        SDL_Surface* surface = AimAtWindow();
        if (!surface) return;
        const Uint32 format = surface->format->format;
        const auto& changed = canvas_.Draw(list);
        std::vector<SDL_Rect> rects;
        if (presentAll_) rects.push_back({0, 0, surface->w, surface->h});
        else
            for (auto& r : changed) rects.push_back({r.x, r.y, r.w, r.h});
        presentAll_ = false;
        if (rects.empty()) return;
        if (!direct_) {
            const int bpp = surface->format->BytesPerPixel;
            const bool lock = SDL_MUSTLOCK(surface);
            if (lock && SDL_LockSurface(surface) != 0) return;
            for (auto& r : rects)
                SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGBA32,
                                  canvas_.pixels().data() + (static_cast<size_t>(r.y) * static_cast<size_t>(canvas_.width()) +
                                                             static_cast<size_t>(r.x)) * 4,
                                  canvas_.width() * 4, format,
                                  static_cast<uint8_t*>(surface->pixels) + r.y * surface->pitch + r.x * bpp, surface->pitch);
            if (lock) SDL_UnlockSurface(surface);
        }
        if (!x11_ || !x11_->Present(surface, rects))
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }

    bool Settling() const override { return !gpu_ && canvas_.Settling(); }

    void Prepare(const DrawList& list) override {
        if (gpu_) return;  // a GPU uploads and scales as it draws
        // Aiming first gives the canvas the target and scale that the coming Render will use.
        if (!options_.headless && !AimAtWindow()) return;
        canvas_.Prepare(list);
    }

    void Rest() override { canvas_.Rest(); }

    void Resize(int width, int height) override {
        if (width == width_ && height == height_) return;
        width_ = width, height_ = height;
        presentAll_ = true;
        if (gpu_) SDL_RenderSetLogicalSize(renderer_, width_, height_);
        else if (options_.headless) canvas_.SetSize(width_, height_);
        // A window's software path fits the view to the new screen when it next aims at the window.
    }

    bool SavePng(const std::string& path, std::string& error) override {
        SDL_Surface* shot = nullptr;
        if (gpu_) {
            // The window may be smaller than the logical screen: read what it shows.
            int ow = width_, oh = height_;
            SDL_GetRendererOutputSize(renderer_, &ow, &oh);
            shot = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
            if (shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
                SDL_FreeSurface(shot);
                shot = nullptr;
            }
        } else if (direct_) {
            // The frame is the window's surface; the PNG takes the same bytes a headless one does.
            if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) shot = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        } else {
            shot = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(canvas_.pixels().data()), canvas_.width(),
                                                      canvas_.height(), 32, canvas_.width() * 4, SDL_PIXELFORMAT_RGBA32);
        }
        if (!shot) {
            error = SDL_GetError();
            return false;
        }
        const SavePngFunction save = PngWriter(error);
        const bool saved = save && WritePng(save, shot, path, error);
        SDL_FreeSurface(shot);
        return saved;
    }

private:
    static bool Fail(std::string& error, const char* what) {
        error = std::string(what) + ": " + SDL_GetError();
        return false;
    }

    // Makes an accelerated renderer when the GPU path is wanted and worth it; `why` says
    // what decided.
    bool ChooseGpu(std::string& why) {
        if (options_.renderer == RendererChoice::Software) {
            why = "asked for";
            return false;
        }
        // Auto looks for a device before creating a renderer; an explicit Gpu choice skips this
        // test and lets SDL decide.
        if (options_.renderer == RendererChoice::Auto && !HasGpuDevice()) {
            why = "no GPU device";
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            why = std::string("no accelerated renderer: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        std::string name = info.name ? info.name : "?";
        auto gl = GlRendererName(renderer_);
        if (gl) name += ", " + *gl;
        // Comes before the software check on purpose of order: an explicit request keeps even a
        // software GL renderer.
        if (options_.renderer == RendererChoice::Gpu) {
            why = "asked for; " + name;
            return true;
        }
        // Leaves renderer_ set while returning false; Init destroys it.
        if (gl && IsSoftwareGl(gl->c_str())) {
            why = "the GPU renderer is a software one: " + name;
            return false;
        }
        why = name;
        return true;
    }

    // Points the canvas at the window's surface, drawn into straight when its bytes are ours
    // in some order, and fits the view to it.
    SDL_Surface* AimAtWindow() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return nullptr;
        const Uint32 format = surface->format->format;
        // SDL names packed formats from the highest bits down, so on a little-endian machine
        // ARGB8888 lies in memory as B, G, R, A and ABGR8888 as R, G, B, A. The flag tells the
        // canvas which order to write.
        const bool bgra = format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
        const bool rgba = format == SDL_PIXELFORMAT_XBGR8888 || format == SDL_PIXELFORMAT_ABGR8888;
        // A surface that needs locking has valid pixels only between lock and unlock, so the
        // canvas cannot keep a pointer into it.
        direct_ = (bgra || rgba) && !SDL_MUSTLOCK(surface);
        if (direct_) canvas_.SetTarget(static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch, bgra);
        else canvas_.SetTarget(nullptr, surface->w, surface->h, 0, false);
        FitView(surface->w, surface->h);
        return surface;
    }

    // The game's screen scaled to fit the window, letterboxed, as the GPU path's logical size does.
    void FitView(int w, int h) {
        // The smaller ratio wins, so the whole screen fits. A 1280x720 game in a 1600x1000 surface
        // gets min(1.25, 1.39) = 1.25, is drawn 1600x900 and has offsets 0 and 50. Flooring keeps
        // the offsets on whole pixels.
        scale_ = std::min(static_cast<float>(w) / static_cast<float>(width_), static_cast<float>(h) / static_cast<float>(height_));
        offsetX_ = std::floor((static_cast<float>(w) - static_cast<float>(width_) * scale_) / 2);
        offsetY_ = std::floor((static_cast<float>(h) - static_cast<float>(height_) * scale_) / 2);
        canvas_.SetView(scale_, offsetX_, offsetY_);
    }

    // Window pixels to the game's screen pixels (the GPU path's renderer does this itself).
    Vec2 ToScreen(float x, float y) const {
        // Undoes FitView: with scale 1.25 and offset 50, y=500 becomes 360. The scale test avoids
        // dividing by zero for an empty surface. Points in the letterbox bars fall outside the
        // game's screen.
        if (gpu_ || scale_ <= 0) return {x, y};
        return {(x - offsetX_) / scale_, (y - offsetY_) / scale_};
    }

    // Lower-cased SDL key names, so Escape is queued as "escape".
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
                    Input::QueuePointerDown(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointerUp(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = width_, wh = height_;
                if (!gpu_) SDL_GetWindowSize(window_, &ww, &wh);
                Vec2 p = ToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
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
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.redraw = true;
                    presentAll_ = true;
                }
                // A window the player resized becomes the game's screen, as a phone's does when it
                // turns: the layout fits the new shape instead of being letterboxed into it.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                    (e.window.data1 != windowWidth_ || e.window.data2 != windowHeight_) && e.window.data1 >= 64 &&
                    e.window.data2 >= 64) {
                    windowWidth_ = e.window.data1, windowHeight_ = e.window.data2;
                    out.resizedWidth = windowWidth_, out.resizedHeight = windowHeight_;
                }
                break;
            default: break;
        }
    }

    VideoOptions options_;
    int width_, height_;
    int windowWidth_ = 0, windowHeight_ = 0;  // the window's size as last known, in its own units
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<GpuPainter> gpu_;
    std::unique_ptr<X11Window> x11_;  // a software window's small presents and its sleep, on X11
    bool quietWake_ = false;  // the last wait ran out its time with nothing come
    Uint64 pumpedAt_ = 0;  // when SDL last pumped its events, in SDL ticks (ms)
    static constexpr Uint64 kPumpAtLeastEveryMs = 10000;
    SoftwareCanvas canvas_;
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    bool presentAll_ = true;
    bool direct_ = false;  // the canvas draws into the window's surface itself
};

}  // namespace

std::unique_ptr<VideoBackend> VideoBackend::Create(const VideoOptions& options, std::string& error) {
    auto b = std::make_unique<SdlBackend>(options);
    // On failure `error` holds the reason, and dropping the backend releases the window if it was
    // made.
    if (!b->Init(error)) return nullptr;
    return b;
}

}  // namespace spider
