// PNG files decoded to RGB565 with the colour key marked per pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// Sides and pixel counts above these are refused before any allocation.
constexpr std::uint32_t kMaxImageSide = 16384;
constexpr std::uint64_t kMaxImagePixels = 32ull * 1024 * 1024;

struct ColourKey {
    bool set = false;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

struct DecodedImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint16_t> pixels;
    // One byte a pixel, 1 where the source colour is the key; empty when no
    // pixel is.
    std::vector<std::uint8_t> keyed;
    // What the image loaded without (damaged ancillary chunks), for one
    // line to the user; empty when nothing.
    std::string warning;
};

// Every PNG kind (palette, grey, 16-bit, alpha, interlaced) decodes to
// 8-bit RGB first; the key is compared there, so a colour that merely rounds
// to the key's RGB565 value stays visible. Alpha is ignored: the game's
// sprites use the colour key, and a 16-bit screen without blending has no
// use for partial transparency. false with a reason on failure.
bool DecodePngFile(const char* name, const ColourKey& key, DecodedImage* out,
                   std::string* reason);

// The same from a file's bytes already in memory.
bool DecodePngBytes(const unsigned char* bytes, std::size_t size, const ColourKey& key,
                    DecodedImage* out, std::string* reason);

} // namespace kit
