// Sample decodes, counted for the test hooks, and the decode itself.
#pragma once

#include <cstdint>
#include <string>

struct Mix_Chunk;

namespace kit {

// The checks and the decode behind every sound load, with the mixer open:
// nullptr with a reason on failure; the caller frees with Mix_FreeChunk.
// A sound that loads past damage (its data cut short) says so in *warning,
// which stays empty otherwise.
Mix_Chunk* DecodeSample(const char* name, std::string* reason, std::string* warning);

std::int64_t SampleDecodeTotal();

} // namespace kit
