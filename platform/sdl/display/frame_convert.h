// RGB565 frames turned into a 32-bit texture format by table lookup, for
// renderers that would otherwise convert pixel by pixel on the CPU.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// The 32-bit value of every RGB565 pixel in `format`; empty when the format
// is not a packed 32-bit one.
std::vector<std::uint32_t> ConversionTable(std::uint32_t format);
void ConvertFrame(const std::uint16_t* from, const std::vector<std::uint32_t>& table, void* to,
                  int pitch);

} // namespace kit
