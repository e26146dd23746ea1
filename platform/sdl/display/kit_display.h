// The window, its renderer and texture, and the present's pacing.
#pragma once

namespace kit {

// false (with a line on stderr) when no window or renderer can be made.
bool OpenDisplay();
void CloseDisplay();
// SDL's dummy or offscreen video driver: no desktop, nothing seen.
bool IsHeadlessDriver();

} // namespace kit
