// A look at a WAV file's chunk headers before the decoder reads it.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

// What one sound may take in memory once converted for the output.
constexpr std::uint64_t kMaxDecodedSoundBytes = 128ull * 1024 * 1024;

// false with a reason when the file is not a RIFF WAVE file, declares a
// chunk, up to and including its sample data, longer than the bytes left
// in it, or has a sample rate so low that its data would take more than
// kMaxDecodedSoundBytes at the output's bytes per second. The mixer would
// otherwise try every decoder it has on any file (some leak on bad input),
// and allocate what a header claims before finding out it is a lie.
bool CheckWavFile(const char* name, std::uint64_t outputBytesPerSecond, std::string* reason);

} // namespace kit
