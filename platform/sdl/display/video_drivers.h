// Which video drivers SDL tries when the player names none, and whether
// the one it took shows anything.
#pragma once

namespace kit {

// Before SDL_Init: without a Wayland display set, SDL tries every driver
// but Wayland, whose client library would add a line of its own on stderr
// (about XDG_RUNTIME_DIR) to the kit's one line when no display is found.
// A driver named in SDL_VIDEODRIVER is left to SDL as it is.
void LeaveOutWaylandWithoutItsDisplay();

// SDL's dummy or offscreen video driver: no desktop, nothing seen.
bool IsHeadlessDriver();

// After SDL_Init: SDL took a headless driver that SDL_VIDEODRIVER did not
// name. Without a display SDL falls back on one and the game would run
// unseen; those drivers are for headless runs that ask for them.
bool FellBackToHeadless();

} // namespace kit
