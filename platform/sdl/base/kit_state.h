// The SDL kit's shared state: devices, back buffer and settings that the
// kit's files (window, drawing, images, text, sound) reach through Kit().
#pragma once

#include "screen_size.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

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
