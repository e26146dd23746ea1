// Makes the full-screen window really cover its display where the window
// system left the full-screen request unhonoured.
#pragma once

#include <SDL.h>

namespace kit {

// After the window is made: waits (bounded) for the window system to size
// it over the display, and places and sizes it there itself if it did not.
void CoverDisplay(SDL_Window* window);

} // namespace kit
