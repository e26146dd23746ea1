// Finds the Japanese monospaced gothic font that draws the game's texts.
#pragma once

#include <SDL_ttf.h>

namespace kit {

// The first font fontconfig offers for monospace Japanese that really has
// the glyphs the game draws, opened at 16 pixels and drawn at weight 600
// or heavier; nullptr if none has.
TTF_Font* OpenGameFont();

} // namespace kit
