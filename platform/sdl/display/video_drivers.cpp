// Which video drivers SDL tries when the player names none, and whether
// the one it took shows anything.
#include "video_drivers.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kit {

namespace {

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

// The driver or drivers named in SDL_VIDEODRIVER, or nullptr for none.
const char* AskedVideoDrivers()
{
    return IsSet("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : nullptr;
}

} // namespace

void LeaveOutWaylandWithoutItsDisplay()
{
    if (IsSet("SDL_VIDEODRIVER") || IsSet("WAYLAND_DISPLAY")) {
        return;
    }
    // SDL's own order, which it keeps for a list in the hint.
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (name == nullptr || std::strcmp(name, "wayland") == 0) {
            continue;
        }
        if (!drivers.empty()) {
            drivers += ',';
        }
        drivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

bool IsHeadlessDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr &&
           (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

bool FellBackToHeadless()
{
    if (!IsHeadlessDriver()) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = AskedVideoDrivers();
    return asked == nullptr || std::strstr(asked, driver) == nullptr;
}

} // namespace kit
