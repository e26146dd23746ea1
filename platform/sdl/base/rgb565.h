// The back buffer's pixel format: 5 bits red, 6 green, 5 blue.
#pragma once

#include <cstdint>

namespace kit {

// 8-bit channels to RGB565, each truncated to its top bits.
constexpr std::uint16_t PackRgb565(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A kit colour value as the pixel it writes.
constexpr std::uint16_t PixelOf(std::uint32_t colour)
{
    return static_cast<std::uint16_t>(colour & 0xFFFFu);
}

} // namespace kit
