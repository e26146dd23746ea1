// The X side of the game's window. Xlib's default handlers print a dump and
// exit 1 on any X error and on a lost connection, and SDL's own error
// handler only passes errors on to them: a window destroyed from outside
// (a tool, a window manager) would end the game mid-frame with its lock
// left behind. Here such a loss ends play through the message pump, as a
// closed window does; a lost connection, after which no Xlib call can be
// made, ends the process from Xlib's handler with one line.
#include "x11_watch.h"

#include "instance_lock.h"

#include <SDL_syswm.h>

#include <unistd.h>

#include <string>

namespace kit {

namespace {

bool lost = false;

#if defined(SDL_VIDEO_DRIVER_X11)

Display* display = nullptr;
::Window window = 0;
XErrorHandler passedOn = nullptr;
// Made before it is needed: the handler that writes it must not allocate.
std::string lostLine;

// Runs inside Xlib, on whatever request failed.
int OnError(Display* connection, XErrorEvent* error)
{
    // A window that no longer exists shows as these two. Once ours is gone,
    // SDL still works from it, and the parent that a failed query of it
    // left unset is the next request's bad window. Any other error is not
    // ours to judge and goes where it went before.
    const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (window != 0 && gone && (error->resourceid == window || lost)) {
        lost = true;
        return 0;
    }
    return passedOn != nullptr ? passedOn(connection, error) : 0;
}

// Xlib ends the process itself if this returns, and the connection is
// unusable: write the line, free the lock and end here.
int OnConnectionLost(Display*)
{
    const ssize_t written = write(STDERR_FILENO, lostLine.data(), lostLine.size());
    (void)written;
    ReleaseInstanceLock();
    _exit(kLostDisplayStatus);
}

int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

// The window is a child of the root itself, not of a window manager's frame.
bool SitsOnRoot()
{
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return false;
    }
    if (children != nullptr) {
        XFree(children);
    }
    return parent == root;
}

bool Viewable()
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

#endif

} // namespace

void WatchWindow(SDL_Window* sdlWindow)
{
    lost = false;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdlWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    display = info.info.x11.display;
    window = info.info.x11.window;
    lostLine = std::string("pobbin-park: lost the connection to the display ") +
               DisplayString(display) + "\n";
    // SDL installs its handler when its video starts and puts Xlib's
    // default back when it ends, so ours lasts exactly as long as SDL's.
    const XErrorHandler previous = XSetErrorHandler(OnError);
    if (previous != OnError) {
        passedOn = previous;
    }
    XSetIOErrorHandler(OnConnectionLost);
    // The destruction itself comes only as a raw X event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
    (void)sdlWindow;
#endif
}

void NoteWindowSystemEvent(const SDL_Event& event)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11 || window == 0) {
        return;
    }
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == window) {
        lost = true;
    }
#else
    (void)event;
#endif
}

bool WindowLost()
{
    return lost;
}

void ClaimFocusLeftToNobody()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (display == nullptr || window == 0 || lost) {
        return;
    }
    // A window manager that ends gives its windows back to the root and
    // the focus to the pointer, and with none left nobody gives it back:
    // without this the game would stay paused for good. SDL does the same
    // for a window that starts with no window manager.
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if ((focus != None && focus != PointerRoot) || !SitsOnRoot() || !Viewable()) {
        return;
    }
    // Best effort: the window may change between the check and the request.
    const XErrorHandler previous = XSetErrorHandler(IgnoreError);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
#endif
}

void ReadyLostWindowForTearDown()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (display == nullptr || !lost) {
        return;
    }
    // The server deletes a destroyed window's properties with a notice for
    // each; SDL rereads its window manager state on those, fails, and marks
    // the window shown again. Its hide waits for the unmap in Xlib's queue.
    XEvent unmap {};
    unmap.type = UnmapNotify;
    unmap.xunmap.display = display;
    unmap.xunmap.event = window;
    unmap.xunmap.window = window;
    unmap.xunmap.send_event = True;
    XPutBackEvent(display, &unmap);
#endif
}

void StopWatchingWindow()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (display == nullptr) {
        return;
    }
    // Xlib's default handler is back when SDL_Quit closes the connection,
    // and would end the process on an error still on its way. The handler
    // for a lost connection stays: without a connection it is never called.
    XSync(display, False);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    display = nullptr;
    window = 0;
#endif
    lost = false;
}

} // namespace kit
