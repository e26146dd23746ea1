// What the image section of the kit gives the rest of the kit: the release
// at EndKit and the counts the test hooks read.
#pragma once

#include <cstdint>

namespace kit {

// Frees every handle and every decoded file; the colour key stays.
void ReleaseAllImages();
// Handles that name an image now.
std::int32_t LiveImageTotal();
// Image files decoded since the program began.
std::int64_t ImageDecodeTotal();

} // namespace kit
