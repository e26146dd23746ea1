// A WAV file decoded into a mixer sample, after the checks that keep a bad
// file from the decoder.
#pragma once

#include <string>

struct Mix_Chunk;

namespace kit {

// The checks and the decode behind every sound load, with the mixer open:
// nullptr with a reason on failure; the caller frees with Mix_FreeChunk.
// A sound that loads past damage (its data cut short) says so in *warning,
// which stays empty otherwise.
Mix_Chunk* DecodeSample(const char* name, std::string* reason, std::string* warning);

} // namespace kit
