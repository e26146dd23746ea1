// What the input section of the kit gives the rest of the kit: its start,
// once the display is open.
#pragma once

namespace kit {

// Chooses where the pointer and the buttons are read: from the window
// system wherever there is a desktop, from SDL's events under a headless
// driver.
void StartInput();

} // namespace kit
