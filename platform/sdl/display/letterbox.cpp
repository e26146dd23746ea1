// The letterbox geometry and the mapping between output and picture pixels.
#include "letterbox.h"

#include "base/screen_size.h"

#include <algorithm>

namespace {

std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t CeilDivide(std::int64_t a, std::int64_t b)
{
    return -FloorDivide(-a, b);
}

// One axis: the picture lies at `offset` with `size` output pixels for its
// `pictureSize` pixels. An output pixel reads as the picture pixel under its
// centre, as the scaled present shows it.
std::int32_t ToPicture(std::int32_t offset, std::int32_t size, std::int32_t pictureSize,
                       std::int32_t value)
{
    const std::int64_t twice = 2 * static_cast<std::int64_t>(value - offset) + 1;
    return static_cast<std::int32_t>(FloorDivide(twice * pictureSize, 2 * static_cast<std::int64_t>(size)));
}

// The first output pixel that reads as `value` or more, inside the output.
std::int32_t ToOutput(std::int32_t offset, std::int32_t size, std::int32_t pictureSize,
                      std::int32_t outputSize, std::int32_t value)
{
    const std::int64_t first =
        offset + CeilDivide(2 * static_cast<std::int64_t>(value) * size - pictureSize,
                            2 * static_cast<std::int64_t>(pictureSize));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(first, 0, outputSize - 1));
}

} // namespace

namespace kit {

Letterbox FitPicture(std::int32_t outputWidth, std::int32_t outputHeight)
{
    Letterbox box;
    box.outputWidth = outputWidth;
    box.outputHeight = outputHeight;
    const std::int64_t w = outputWidth;
    const std::int64_t h = outputHeight;
    // Rounded to the nearest pixel; the rounding never passes the output's edge.
    if (w * kScreenHeight <= h * kScreenWidth) {
        box.width = outputWidth;
        box.height = static_cast<std::int32_t>((w * kScreenHeight + kScreenWidth / 2) / kScreenWidth);
    } else {
        box.height = outputHeight;
        box.width = static_cast<std::int32_t>((h * kScreenWidth + kScreenHeight / 2) / kScreenHeight);
    }
    box.x = (outputWidth - box.width) / 2;
    box.y = (outputHeight - box.height) / 2;
    const std::int32_t factor = box.width / kScreenWidth;
    if (factor >= 1 && box.width == factor * kScreenWidth && box.height == factor * kScreenHeight) {
        box.wholeFactor = factor;
    }
    return box;
}

std::int32_t PictureColumn(const Letterbox& box, std::int32_t outputX)
{
    return ToPicture(box.x, box.width, kScreenWidth, outputX);
}

std::int32_t PictureRow(const Letterbox& box, std::int32_t outputY)
{
    return ToPicture(box.y, box.height, kScreenHeight, outputY);
}

std::int32_t OutputColumn(const Letterbox& box, std::int32_t pictureX)
{
    return ToOutput(box.x, box.width, kScreenWidth, box.outputWidth, pictureX);
}

std::int32_t OutputRow(const Letterbox& box, std::int32_t pictureY)
{
    return ToOutput(box.y, box.height, kScreenHeight, box.outputHeight, pictureY);
}

} // namespace kit
