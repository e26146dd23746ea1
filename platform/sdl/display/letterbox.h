// Where the 1280 x 800 picture lies in a window of any size: scaled to fill
// its width or height, centred, with black bars on the other two sides.
// The present and the pointer both work from this one geometry.
#pragma once

#include <cstdint>

namespace kit {

struct Letterbox {
    std::int32_t outputWidth = 0;
    std::int32_t outputHeight = 0;
    // The picture's rectangle in output pixels.
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // 1, 2, ... when the picture is enlarged by that whole factor, else 0.
    std::int32_t wholeFactor = 0;

    bool CoversOutput() const { return x == 0 && y == 0 && width == outputWidth && height == outputHeight; }
    // The picture is the whole output, pixel for pixel: nothing to scale.
    bool OneToOne() const { return CoversOutput() && wholeFactor == 1; }
};

// The letterbox for an output of that size (both at least 1).
Letterbox FitPicture(std::int32_t outputWidth, std::int32_t outputHeight);

// The picture pixel under an output pixel's centre; outside 0 .. 1279 /
// 0 .. 799 in the bars.
std::int32_t PictureColumn(const Letterbox& box, std::int32_t outputX);
std::int32_t PictureRow(const Letterbox& box, std::int32_t outputY);
// The first output pixel that reads as this picture pixel (or, where the
// picture is shrunk and skips it, as the next), kept inside the output:
// picture column 1280 is the first bar column right of the picture, or the
// output's last column where there is no bar.
std::int32_t OutputColumn(const Letterbox& box, std::int32_t pictureX);
std::int32_t OutputRow(const Letterbox& box, std::int32_t pictureY);

} // namespace kit
