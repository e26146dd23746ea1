// The present's beat of 1/60 s: the display's retrace where it really
// gives that beat, else a sleep to the next deadline of the clock.
#pragma once

#include <SDL.h>

namespace kit {

// After the renderer is made: forgets the last beat, and trusts the
// retrace only for a renderer that promises it on a display of about 60 Hz.
void StartPacing(SDL_Window* window, SDL_Renderer* renderer);
// Whether the retrace paces the presents; it may stop doing so once
// CheckRetrace has measured it.
bool PacesByRetrace();
// Sleeps to the next 1/60 s deadline, and starts the beat again from now
// after the first frame or a long stall.
void PaceByClock();
// Counts a present paced by the retrace, and after a few dozen goes over
// to the clock if their intervals were not about 16.7 ms.
void CheckRetrace();

} // namespace kit
