#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <type_traits>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace spider {
namespace {

// Xlib as SDL itself opens it: loaded, not linked, so a run without X11 never maps it.
struct Xlib {
    decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
    decltype(&XCreateGC) createGC = nullptr;
    decltype(&XFreeGC) freeGC = nullptr;
    decltype(&XCreateImage) createImage = nullptr;
    decltype(&XPutImage) putImage = nullptr;
    decltype(&XFlush) flush = nullptr;
    decltype(&XConnectionNumber) connectionNumber = nullptr;
    decltype(&XEventsQueued) eventsQueued = nullptr;

    static const Xlib* Get() {
        static const Xlib lib = [] {
            Xlib l;
            void* so = SDL_LoadObject("libX11.so.6");
            if (!so) return l;
            const auto load = [so](auto& fn, const char* name) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(so, name));
            };
            load(l.getWindowAttributes, "XGetWindowAttributes");
            load(l.createGC, "XCreateGC");
            load(l.freeGC, "XFreeGC");
            load(l.createImage, "XCreateImage");
            load(l.putImage, "XPutImage");
            load(l.flush, "XFlush");
            load(l.connectionNumber, "XConnectionNumber");
            load(l.eventsQueued, "XEventsQueued");
            return l;
        }();
        const bool whole = lib.getWindowAttributes && lib.createGC && lib.freeGC && lib.createImage && lib.putImage &&
                           lib.flush && lib.connectionNumber && lib.eventsQueued;
        return whole ? &lib : nullptr;
    }
};

}  // namespace

struct X11Window::Connection {
    const Xlib& x;
    Display* display;
    ::Window window;
    Visual* visual;
    int depth;
    GC gc;
    int wake[2];  // Wake writes, Wait reads
    XImage* image = nullptr;  // lays out the surface's pixels; given them only while presenting

    ~Connection() {
        DropImage();
        x.freeGC(display, gc);
        ::close(wake[0]);
        ::close(wake[1]);
    }
    void DropImage() {
        if (!image) return;
        image->data = nullptr;  // the surface's pixels, not the image's to free
        image->f.destroy_image(image);
        image = nullptr;
    }
    // The image for a surface of this size and pitch; null when X lays out its pixels otherwise.
    XImage* ImageFor(const SDL_Surface& s) {
        if (image && image->width == s.w && image->height == s.h && image->bytes_per_line == s.pitch) return image;
        DropImage();
        image = x.createImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr, static_cast<unsigned>(s.w),
                              static_cast<unsigned>(s.h), 32, s.pitch);
        if (!image) return nullptr;
        // The surface is in this machine's byte order, as SDL's own image of it says.
        image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
        if (image->bits_per_pixel != 32 || image->bytes_per_line != s.pitch) DropImage();
        return image;
    }
};

X11Window::X11Window(SDL_Window* window) {
    const Xlib* x = Xlib::Get();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!x || !window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window w = info.info.x11.window;
    XWindowAttributes attributes;
    if (!x->getWindowAttributes(display, w, &attributes) || !attributes.visual) return;
    int wake[2];
    if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) return;
    GC gc = x->createGC(display, w, 0, nullptr);
    if (!gc) {
        ::close(wake[0]);
        ::close(wake[1]);
        return;
    }
    x_.reset(new Connection{*x, display, w, attributes.visual, attributes.depth, gc, {wake[0], wake[1]}});
}

X11Window::~X11Window() = default;

bool X11Window::Present(SDL_Surface* surface, const std::vector<SDL_Rect>& rects) {
    if (!x_ || !surface || SDL_MUSTLOCK(surface)) return false;
    const SDL_PixelFormat& f = *surface->format;
    const Visual& v = *x_->visual;
    if (f.BitsPerPixel != 32 || f.Rmask != v.red_mask || f.Gmask != v.green_mask || f.Bmask != v.blue_mask) return false;
    long pixels = 0;
    for (const SDL_Rect& r : rects) pixels += static_cast<long>(r.w) * r.h;
    if (pixels > kMostPixels) return false;
    XImage* image = x_->ImageFor(*surface);
    if (!image) return false;
    image->data = static_cast<char*>(surface->pixels);
    for (const SDL_Rect& r : rects) {
        const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        const int x1 = std::min(surface->w, r.x + r.w), y1 = std::min(surface->h, r.y + r.h);
        if (x1 > x0 && y1 > y0)
            x_->x.putImage(x_->display, x_->window, x_->gc, image, x0, y0, x0, y0, static_cast<unsigned>(x1 - x0),
                           static_cast<unsigned>(y1 - y0));
    }
    image->data = nullptr;
    x_->x.flush(x_->display);
    return true;
}

bool X11Window::Wait(int ms) {
    if (!x_) return false;
    // Sends what is buffered and takes in whatever has already come: an event read into Xlib's
    // queue would never wake a sleep on the socket.
    if (x_->x.eventsQueued(x_->display, QueuedAfterFlush) > 0) return true;
    pollfd fds[2] = {{x_->x.connectionNumber(x_->display), POLLIN, 0}, {x_->wake[0], POLLIN, 0}};
    const int n = ::poll(fds, 2, ms);
    if (n < 0) return true;  // a signal: the caller looks at why
    if (fds[1].revents & POLLIN) {
        char drained[64];
        while (::read(x_->wake[0], drained, sizeof drained) > 0) {
        }
    }
    return n > 0;
}

void X11Window::Wake() {
    if (!x_) return;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(x_->wake[1], &c, 1);  // a full pipe already wakes
}

}  // namespace spider
