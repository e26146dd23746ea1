// Writes small PNG files for the sample data and for test fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An 8-bit RGBA picture, rows top to bottom, 4 bytes a pixel.
struct RgbaPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaPicture() = default;
    RgbaPicture(std::int32_t w, std::int32_t h);
    void Set(std::int32_t x, std::int32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
             std::uint8_t a = 255);
    const std::uint8_t* At(std::int32_t x, std::int32_t y) const;
};

// Which encoding the file uses; all decode to the same pixels.
enum class PngLayout {
    Rgb8,       // truecolour, no alpha
    Rgba8,      // truecolour with alpha
    Rgb16,      // 16 bits a channel
    Grey8,      // grey (pixels taken from the red channel)
    Palette8,   // indexed (at most 256 distinct colours)
    GreyAlpha8, // grey with alpha (grey taken from the red channel)
    PaletteTrns8, // indexed with a tRNS chunk holding each entry's alpha
};

// false (with a reason in *why) when the file cannot be written.
bool WritePng(const std::string& path, const RgbaPicture& picture, PngLayout layout,
              bool interlaced, std::string* why);
