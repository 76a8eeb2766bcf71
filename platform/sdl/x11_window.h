#pragma once
// The X11 side of a software window, where going through SDL costs a still screen more than
// its pixels do.
// - Presenting: SDL sends a window's surface through shared memory and then waits for the X
//   server to confirm it has read it (XSync), so that the next frame cannot overwrite pixels
//   still being read. For a few small rectangles (a clock's digit) that round trip costs more
//   than the pixels: an XPutImage carries its pixels inside the request, so nothing is waited for.
// - Sleeping: SDL reads the connection three times over before it sleeps on it. Once SDL's own
//   queue is empty, one read of the connection and a sleep on its socket (and on a pipe that
//   Wake writes to) wait for the same events.
#include <SDL.h>

#include <memory>
#include <vector>

namespace spider {

class X11Window {
public:
    explicit X11Window(SDL_Window* window);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // False when the window is not an X11 one: SDL presents and sleeps as it would.
    bool Usable() const { return x_ != nullptr; }

    // Sends the rectangles of the window's surface when they are small and the window's format is
    // the surface's; false leaves the present to SDL.
    bool Present(SDL_Surface* surface, const std::vector<SDL_Rect>& rects);

    // Sleeps until the X server sends something, Wake is called or `ms` pass; true when woken.
    // The caller has found SDL's own queue empty: what comes next arrives on the connection.
    bool Wait(int ms);
    // Ends a Wait at once, or the next one; callable from any thread.
    void Wake();

    // Pixels up to which an update goes as plain images (4 bytes each): within Xlib's 16 KB
    // output buffer, which each present leaves empty. An image that does not fit is copied into a
    // scratch buffer of its size that Xlib keeps for good (at 64 K pixels, 256 KB more resident).
    static constexpr long kMostPixels = 3 * 1024;

private:
    struct Connection;
    std::unique_ptr<Connection> x_;
};

}  // namespace spider
