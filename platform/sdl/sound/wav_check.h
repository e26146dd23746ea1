// A look at a WAV file's chunk headers, in memory, before the decoder reads
// it, and the mending of one whose sample data was cut short.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// What one sound may take in memory once converted for the output.
constexpr std::uint64_t kMaxDecodedSoundBytes = 128ull * 1024 * 1024;

// false with a reason when the bytes are not a RIFF WAVE file, declare a
// chunk before the sample data longer than the bytes left, or have a
// sample rate so low that their data would take more than
// kMaxDecodedSoundBytes at the output's bytes per second. The mixer would
// otherwise try every decoder it has on any file (some leak on bad input),
// and allocate what a header claims before finding out it is a lie.
// A data chunk that claims more bytes than follow it (a recording cut
// short) is cut to the whole sample frames there instead: the bytes past
// them are dropped, the data and RIFF lengths made to match, and *cutShort
// set.
bool PrepareWavBytes(std::vector<unsigned char>* bytes, std::uint64_t outputBytesPerSecond,
                     bool* cutShort, std::string* reason);

} // namespace kit
