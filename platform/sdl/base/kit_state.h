// The SDL kit's shared state: devices, back buffer and settings that the
// kit's files (window, drawing, images, text, sound) reach through Kit().
#pragma once

#include "display/letterbox.h"
#include "screen_size.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct KitState {
    bool started = false;
    bool quitRequested = false;
    bool active = true;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Frames go up as RGB565, or through this table into a 32-bit format.
    std::uint32_t textureFormat = SDL_PIXELFORMAT_RGB565;
    std::vector<std::uint32_t> toTexture;
    // Where the picture lies in the renderer's output, for the present and the pointer.
    Letterbox letterbox;
    // SDL's software renderer, which draws into the window's own surface.
    bool softwareRenderer = false;
    bool globalMouse = true;
};

inline KitState& Kit()
{
    static KitState state;
    return state;
}

// Parts of StartKit and EndKit kept in the files that own them.
void ResetPacing();

} // namespace kit
