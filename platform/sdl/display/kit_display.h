// What the display section of the kit gives the rest of the kit: the
// window, its renderer and the screen texture, made in StartKit (into the
// kit state) and closed in EndKit.
#pragma once

namespace kit {

// Makes the window over the whole display (or a plain one under a
// headless driver), its renderer and texture, and readies the upload and
// the pacing; false (with a line on stderr) when any cannot be made.
bool OpenDisplay();
// Destroys what OpenDisplay made, whatever part of it was made.
void CloseDisplay();

} // namespace kit
