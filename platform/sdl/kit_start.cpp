// StartKit and EndKit: the order in which the kit's parts start, and
// their undoing, from whatever point a start failed.
#include "kit_start.h"

#include "base/complaints.h"
#include "base/hook_settings.h"
#include "display/kit_display.h"
#include "display/present_log.h"
#include "display/video_drivers.h"
#include "hangup_signal.h"
#include "images/kit_images.h"
#include "instance_lock.h"
#include "kit.h"
#include "kit_input.h"
#include "kit_time.h"
#include "message_pump.h"
#include "sound/kit_sound.h"
#include "text/kit_text.h"
#include "x11_watch.h"

#include <SDL.h>

#include <string>

namespace {

// Set only after every part of StartKit has opened and cleared by Shutdown, so a start that failed
// part-way leaves KitStarted false; input, the pump and the cursor check it before touching SDL.
bool started = false;

// Undoes whatever part of StartKit has been done.
void Shutdown()
{
    // Each step runs whether or not its part was reached, so the same Shutdown undoes a start that
    // failed at any point as well as a full one.
    kit::ClosePresentLog();
    kit::ReleaseAllImages();
    kit::CloseSound();
    kit::CloseFont();
    kit::ReadyLostWindowForTearDown();
    kit::CloseDisplay();
    kit::StopWatchingWindow();
    // SDL_WasInit(0) is the mask of SDL subsystems that are up, so a start that failed before
    // SDL_Init skips SDL_Quit.
    if (SDL_WasInit(0) != 0) {
        SDL_Quit();
    }
    kit::ReleaseInstanceLock();
    kit::ReleaseHangup();
    started = false;
}

} // namespace

namespace kit {

bool KitStarted()
{
    return started;
}

} // namespace kit

std::int32_t StartKit()
{
    // A second start is refused without touching the running one.
    if (started) {
        kit::Complain("the kit is already started");
        return -1;
    }
    kit::ResetLoadComplaints();
    // A lock failure returns before anything has started, so no Shutdown is needed there.
    if (kit::Hooks().useInstanceLock && !kit::AcquireInstanceLock()) {
        return -1;
    }
    kit::CatchHangup();
    kit::LeaveOutWaylandWithoutItsDisplay();
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The hint must be set before SDL_Init: with "0" a full-screen window is not minimised on
    // focus loss, and the pump pauses the game instead.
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
    kit::StartInput();
    // An input method would otherwise swallow keys such as Escape.
    SDL_StopTextInput();
    if (!kit::OpenFont()) {
        Shutdown();
        return -1;
    }
    kit::OpenSound();
    kit::OpenPresentLog();
    // Under the manual clock, straight after UseManualClock, this seed is the base ms, so a test
    // run repeats its sequence.
    kit::SeedRandom(static_cast<std::uint32_t>(ReadMilliseconds()));
    kit::StartPump();
    started = true;
    ClearDrawTarget();
    return 0;
}

std::int32_t EndKit()
{
    Shutdown();
    return 0;
}
