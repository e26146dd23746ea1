// Start and end of the kit, the message pump and the screen settings.
#include "kit.h"

#include "base/complaints.h"
#include "base/hook_settings.h"
#include "base/kit_state.h"
#include "display/kit_display.h"
#include "display/video_drivers.h"
#include "hangup_signal.h"
#include "images/kit_images.h"
#include "instance_lock.h"
#include "kit_time.h"
#include "sound/kit_sound.h"
#include "text/kit_text.h"

#include <cstring>

namespace {

// How often the paused pump looks whether the terminal has hung up.
constexpr Uint32 kHangupCheckMs = 100;

bool focused = true;
bool minimised = false;

void SetActive(bool active)
{
    kit::KitState& k = kit::Kit();
    k.active = active;
    // Keep the pointer on the full-screen window while it is in use, so
    // that edge scrolling works on desktops with more than one monitor.
    if (k.window != nullptr) {
        SDL_SetWindowGrab(k.window, active ? SDL_TRUE : SDL_FALSE);
    }
}

void Handle(const SDL_Event& event)
{
    kit::KitState& k = kit::Kit();
    if (event.type == SDL_QUIT) {
        k.quitRequested = true;
        return;
    }
    if (event.type != SDL_WINDOWEVENT) {
        return;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        k.quitRequested = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimised = false;
        break;
    default:
        return;
    }
    const bool active = focused && !minimised;
    if (active != k.active) {
        SetActive(active);
    }
}

// Undoes whatever part of StartKit has been done.
void Shutdown()
{
    kit::KitState& k = kit::Kit();
    kit::ReleaseAllImages();
    kit::CloseSound();
    kit::CloseFont();
    kit::CloseDisplay();
    if (SDL_WasInit(0) != 0) {
        SDL_Quit();
    }
    kit::ReleaseInstanceLock();
    kit::ReleaseHangup();
    k.started = false;
}

} // namespace

std::int32_t StartKit()
{
    kit::KitState& k = kit::Kit();
    if (k.started) {
        kit::Complain("the kit is already started");
        return -1;
    }
    kit::ResetLoadComplaints();
    if (kit::Hooks().useInstanceLock && !kit::AcquireInstanceLock()) {
        return -1;
    }
    kit::CatchHangup();
    kit::LeaveOutWaylandWithoutItsDisplay();
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        kit::Complain(std::string("cannot open the display: ") + SDL_GetError());
        Shutdown();
        return -1;
    }
    if (kit::FellBackToHeadless()) {
        kit::Complain("cannot open the display: none found (no X11 or Wayland display is set)");
        Shutdown();
        return -1;
    }
    if (!kit::OpenDisplay()) {
        Shutdown();
        return -1;
    }
    // An input method would otherwise swallow keys such as Escape.
    SDL_StopTextInput();
    if (!kit::OpenFont()) {
        Shutdown();
        return -1;
    }
    kit::OpenSound();
    kit::SeedRandom(static_cast<std::uint32_t>(ReadMilliseconds()));
    focused = true;
    minimised = false;
    k.quitRequested = false;
    k.started = true;
    SetActive(true);
    ClearDrawTarget();
    return 0;
}

std::int32_t EndKit()
{
    Shutdown();
    return 0;
}

std::int32_t PumpMessages()
{
    kit::KitState& k = kit::Kit();
    if (!k.started) {
        return -1;
    }
    SDL_Event event {};
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
    // Paused: wait for the window to come back, or for the end.
    while (!k.active && !k.quitRequested && !kit::HungUp()) {
        if (SDL_WaitEventTimeout(&event, kHangupCheckMs) != 0) {
            Handle(event);
        }
    }
    return k.quitRequested || kit::HungUp() ? -1 : 0;
}

std::int32_t SetCursorShown(std::int32_t flag)
{
    if (kit::Kit().started) {
        SDL_ShowCursor(flag != 0 ? SDL_ENABLE : SDL_DISABLE);
    }
    return 0;
}
