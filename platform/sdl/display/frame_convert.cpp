// Table lookup from RGB565 to the texture's 32-bit format.
#include "frame_convert.h"

#include "base/screen_size.h"

#include <SDL.h>

namespace kit {

bool TableConvertible(std::uint32_t format)
{
    // Only packed formats of four bytes a pixel qualify; FOURCC and indexed formats are refused.
    if (SDL_ISPIXELFORMAT_FOURCC(format) || SDL_ISPIXELFORMAT_INDEXED(format) ||
        SDL_BYTESPERPIXEL(format) != 4) {
        return false;
    }
    // SDL must be able to describe the format, because ConversionTable maps colours through that
    // description.
    SDL_PixelFormat* pixelFormat = SDL_AllocFormat(format);
    if (pixelFormat == nullptr) {
        return false;
    }
    SDL_FreeFormat(pixelFormat);
    return true;
}

std::vector<std::uint32_t> ConversionTable(std::uint32_t format)
{
    std::vector<std::uint32_t> table;
    SDL_PixelFormat* pixelFormat = TableConvertible(format) ? SDL_AllocFormat(format) : nullptr;
    if (pixelFormat == nullptr) {
        return table;
    }
    // There is one entry for each 16-bit value, so every RGB565 pixel indexes the table directly.
    table.resize(65536);
    for (std::uint32_t v = 0; v < 65536; ++v) {
        // Red is the top 5 bits, green the middle 6, blue the low 5; for v = 0xFFFF, r = 31
        // becomes (31 << 3) | (31 >> 2) = 255.
        const std::uint32_t r = v >> 11;
        const std::uint32_t g = (v >> 5) & 63;
        const std::uint32_t b = v & 31;
        // Bit replication, so that white stays white and black black.
        table[v] = SDL_MapRGB(pixelFormat, static_cast<Uint8>((r << 3) | (r >> 2)),
                              static_cast<Uint8>((g << 2) | (g >> 4)),
                              static_cast<Uint8>((b << 3) | (b >> 2)));
    }
    SDL_FreeFormat(pixelFormat);
    return table;
}

void ConvertArea(const std::uint16_t* from, const std::uint32_t* table, const SDL_Rect& area,
                 void* to, int pitch)
{
    for (std::int32_t y = 0; y < area.h; ++y) {
        // Destination rows are `pitch` bytes apart, so the step is in bytes; source rows are 1280
        // pixels apart, starting at area.x.
        std::uint32_t* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to) +
                                                              static_cast<std::ptrdiff_t>(y) * pitch);
        const std::uint16_t* source =
            from + static_cast<std::ptrdiff_t>(area.y + y) * kScreenWidth + area.x;
        for (std::int32_t x = 0; x < area.w; ++x) {
            row[x] = table[source[x]];
        }
    }
}

} // namespace kit
