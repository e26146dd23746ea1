// One input run through a kit decoder, with what the kit promises about
// the result; shared by the fuzzers and the test of their kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// PNG bytes, as they are and with their chunk checksums mended, decoded
// with and without the game's colour key: a picture of its stated size or
// a reason, and the key changes nothing but the marks.
bool PngInputHolds(const std::uint8_t* data, std::size_t size);

// A sound file through the kit's checks and decoder (the mixer open):
// a sample or a reason.
bool SoundFileHolds(const char* path);

// Shift-JIS bytes: well-formed UTF-8 out, ASCII unchanged, nothing lost
// entirely.
bool SjisInputHolds(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
