// Covering the display without a window manager. SDL2 on X11 asks for full
// screen with a message only a window manager acts on; without one the
// window keeps its created size and place while SDL already believes it
// covers the display. The X window's real geometry tells the two apart.
#include "window_fit.h"

#include "base/complaints.h"
#include "base/kit_state.h"

#include <SDL_syswm.h>

#include <string>

namespace {

// Long enough for a window manager to act on the request, short enough
// not to be noticed at start-up.
constexpr Uint32 kSettleMs = 60;
constexpr Uint32 kPollMs = 5;

struct Geometry {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

#if defined(SDL_VIDEO_DRIVER_X11)

// The X window's size and its place on the root window, as the server has it now.
bool RealGeometry(Display* display, Window window, Geometry* geometry)
{
    XSync(display, False);
    XWindowAttributes attributes {};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return false;
    }
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY,
                          &child);
    *geometry = Geometry{rootX, rootY, attributes.width, attributes.height};
    return true;
}

bool Covers(const Geometry& geometry, const SDL_Rect& bounds)
{
    return geometry.x == bounds.x && geometry.y == bounds.y && geometry.w == bounds.w &&
           geometry.h == bounds.h;
}

std::string Describe(const Geometry& g)
{
    return std::to_string(g.w) + " x " + std::to_string(g.h) + " at (" + std::to_string(g.x) +
           ", " + std::to_string(g.y) + ")";
}

// Pumps SDL's events until the window covers the display or `ms` have passed.
bool SettlesOver(Display* display, Window window, const SDL_Rect& bounds, Uint32 ms,
                 Geometry* geometry)
{
    const Uint32 start = SDL_GetTicks();
    while (true) {
        SDL_PumpEvents();
        if (RealGeometry(display, window, geometry) && Covers(*geometry, bounds)) {
            return true;
        }
        if (SDL_GetTicks() - start >= ms) {
            return false;
        }
        SDL_Delay(kPollMs);
    }
}

#endif

} // namespace

namespace kit {

void CoverDisplay(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    SDL_Rect bounds {};
    const int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) {
        return;
    }
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    Geometry geometry;
    if (SettlesOver(display, xwindow, bounds, kSettleMs, &geometry)) {
        return;
    }
    // SDL already takes the window for one the size of the display, so only
    // the X window itself needs moving; SDL's own calls ignore a window it
    // believes is full screen.
    XMoveResizeWindow(display, xwindow, bounds.x, bounds.y, static_cast<unsigned int>(bounds.w),
                      static_cast<unsigned int>(bounds.h));
    XRaiseWindow(display, xwindow);
    if (!SettlesOver(display, xwindow, bounds, kSettleMs, &geometry)) {
        Complain("the window does not cover the display: it is " + Describe(geometry));
    }
#else
    (void)window;
#endif
}

} // namespace kit
