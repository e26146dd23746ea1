// PumpMessages and what it keeps between calls: whether play must end
// (SDL_QUIT, which SDL also makes of SIGTERM and SIGINT, or the window
// closed; SIGHUP comes through hangup_signal), and focus and minimising,
// which pause the game while it is not in use.
#include "message_pump.h"

#include "base/kit_state.h"
#include "display/frame_upload.h"
#include "hangup_signal.h"
#include "kit.h"
#include "kit_start.h"
#include "x11_watch.h"

#include <SDL.h>

namespace {

// How often the paused pump looks whether the terminal has hung up and
// whether the focus is left to nobody.
constexpr Uint32 kHangupCheckMs = 100;

struct Pump {
    bool quitRequested = false;
    bool focused = true;
    bool minimised = false;
    // Focused and not minimised: play goes on.
    bool active = true;
};

Pump pump;

void SetActive(bool active)
{
    pump.active = active;
    // Keep the pointer on the full-screen window while it is in use, so
    // that edge scrolling works on desktops with more than one monitor.
    SDL_Window* window = kit::Kit().window;
    if (window != nullptr) {
        SDL_SetWindowGrab(window, active ? SDL_TRUE : SDL_FALSE);
    }
}

void Handle(const SDL_Event& event)
{
    kit::NoteWindowSystemEvent(event);
    kit::WatchWindowEvent(event);
    if (event.type == SDL_QUIT) {
        pump.quitRequested = true;
        return;
    }
    if (event.type != SDL_WINDOWEVENT) {
        return;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        pump.quitRequested = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        pump.focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        pump.focused = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        pump.minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        pump.minimised = false;
        break;
    default:
        return;
    }
    const bool active = pump.focused && !pump.minimised;
    if (active != pump.active) {
        SetActive(active);
    }
}

// Closed, ended by a signal, or the window gone under the game.
bool Ending()
{
    return pump.quitRequested || kit::HungUp() || kit::WindowLost();
}

} // namespace

namespace kit {

void StartPump()
{
    pump = Pump{};
    SetActive(true);
}

} // namespace kit

std::int32_t PumpMessages()
{
    if (!kit::KitStarted()) {
        return -1;
    }
    SDL_Event event {};
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
    // Paused: wait for the window to come back, or for the end.
    while (!pump.active && !Ending()) {
        kit::ClaimFocusLeftToNobody();
        if (SDL_WaitEventTimeout(&event, kHangupCheckMs) != 0) {
            Handle(event);
        }
    }
    return Ending() ? -1 : 0;
}
