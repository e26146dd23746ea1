// PNG reading through libpng's simplified API.
#include "png_reader.h"

#include <png.h>

#include <cstdint>

namespace {

// Far more than a 1280 x 800 screenshot or any sample image needs.
constexpr std::uint64_t kMaxPixels = 16u * 1024u * 1024u;

} // namespace

bool ReadPng(const std::string& path, RgbaPicture* picture, std::string* why)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header here, so the size can be judged before any pixel buffer exists.
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        *why = path + ": " + image.message;
        return false;
    }
    // Multiplied in 64 bits so two large 32-bit dimensions cannot overflow; a 1280 x 800
    // screenshot is 1,024,000 pixels, well under the 16,777,216 limit.
    const std::uint64_t pixels = static_cast<std::uint64_t>(image.width) * image.height;
    if (pixels == 0 || pixels > kMaxPixels) {
        png_image_free(&image);
        *why = path + ": implausible size " + std::to_string(image.width) + " x " +
               std::to_string(image.height);
        return false;
    }
    // Whatever layout the file stores, libpng is asked for 8-bit RGBA.
    image.format = PNG_FORMAT_RGBA;
    RgbaPicture read(static_cast<std::int32_t>(image.width), static_cast<std::int32_t>(image.height));
    // A row stride of 0 means tightly packed rows, matching RgbaPicture; *picture changes only
    // when this succeeds.
    if (png_image_finish_read(&image, nullptr, read.pixels.data(), 0, nullptr) == 0) {
        *why = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    *picture = std::move(read);
    return true;
}
