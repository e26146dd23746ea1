// RGB565 frames turned into a 32-bit texture format by table lookup, for
// renderers that would otherwise convert pixel by pixel on the CPU.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <vector>

namespace kit {

// Whether `format` is a packed 32-bit one, which a table can fill.
bool TableConvertible(std::uint32_t format);
// The 32-bit value of every RGB565 pixel in `format`; empty when the format
// is not table-convertible.
std::vector<std::uint32_t> ConversionTable(std::uint32_t format);
// The pixels of `area` (inside 1280 x 800) of the frame `from`, written to
// `to`, which points at the area's first pixel, rows `pitch` bytes apart.
void ConvertArea(const std::uint16_t* from, const std::uint32_t* table, const SDL_Rect& area,
                 void* to, int pitch);

} // namespace kit
