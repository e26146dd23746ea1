// The devices several of the kit's concerns share: the window (the
// display, the upload, the pointer, the pump's grab and the test hooks use
// it), its renderer and the screen texture. OpenDisplay makes them and
// CloseDisplay destroys them; every other concern keeps its own state.
#pragma once

#include <SDL.h>

namespace kit {

struct KitState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

inline KitState& Kit()
{
    static KitState state;
    return state;
}

} // namespace kit
