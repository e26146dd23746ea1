// Which video drivers SDL tries when the player names none.
#pragma once

namespace kit {

// Before SDL_Init: without a Wayland display set, SDL tries every driver
// but Wayland, whose client library would add a line of its own on stderr
// (about XDG_RUNTIME_DIR) to the kit's one line when no display is found.
// A driver named in SDL_VIDEODRIVER is left to SDL as it is.
void LeaveOutWaylandWithoutItsDisplay();

// The driver or drivers named in SDL_VIDEODRIVER, or nullptr for none.
const char* AskedVideoDrivers();

} // namespace kit
