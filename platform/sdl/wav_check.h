// A look at a WAV file's chunk headers before the decoder reads it.
#pragma once

#include <string>

namespace kit {

// false with a reason when a RIFF WAVE file declares a chunk, up to and
// including its sample data, longer than the bytes left in the file: the
// decoder would allocate what the header claims before finding out. Other
// files pass, for the decoder to judge.
bool CheckWavChunks(const char* name, std::string* reason);

} // namespace kit
