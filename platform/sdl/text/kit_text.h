// What the text section of the kit gives the rest of the kit: the font's
// opening in StartKit and its closing in EndKit.
#pragma once

namespace kit {

// Starts SDL2_ttf and opens the game's font; false (with a line on stderr)
// when either fails.
bool OpenFont();
// Drops the rendered texts, closes the font and stops SDL2_ttf.
void CloseFont();

} // namespace kit
