// What the sound section of the kit gives the rest of the kit: the mixer's
// opening and closing in StartKit and EndKit, and the count the test hooks
// read.
#pragma once

#include <cstdint>

namespace kit {

// Opens the mixer, on SDL's dummy audio driver where there is no device
// (play goes on silently); with no audio at all every sound load fails.
void OpenSound();
// Halts every channel, frees every sound and closes the mixer.
void CloseSound();
// Sound files decoded since the program began.
std::int64_t SampleDecodeTotal();

} // namespace kit
