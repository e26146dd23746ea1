// Finds the Japanese monospaced gothic font that draws the game's texts.
#pragma once

#include <SDL_ttf.h>

namespace kit {

struct GameFont {
    TTF_Font* font = nullptr;
    // The face is lighter than weight 600: its ink is to be emboldened.
    bool embolden = false;
};

// The first font fontconfig offers for semibold monospace Japanese that
// really has the glyphs the game draws, opened at 16 pixels; no font if
// none has.
GameFont OpenGameFont();

} // namespace kit
