// PNG reading through libpng's simplified API; see picture.h.
#include "picture.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

namespace {

// Far more than a 1280 x 800 screenshot or any sample image needs; a
// larger header is a broken file, not something to allocate for.
constexpr std::uint64_t kMaxPixels = 16u * 1024u * 1024u;

int Distance(std::uint8_t a, std::uint8_t b)
{
    return std::abs(static_cast<int>(a) - static_cast<int>(b));
}

} // namespace

std::string Describe(const Box& box)
{
    return "(" + std::to_string(box.x1) + ", " + std::to_string(box.y1) + ")-(" +
           std::to_string(box.x2) + ", " + std::to_string(box.y2) + ")";
}

bool NearBox(const Box& a, const Box& b, int tolerance)
{
    return std::abs(a.x1 - b.x1) <= tolerance && std::abs(a.y1 - b.y1) <= tolerance &&
           std::abs(a.x2 - b.x2) <= tolerance && std::abs(a.y2 - b.y2) <= tolerance;
}

bool Near(Rgba a, Rgba b, int tolerance)
{
    return Distance(a.r, b.r) <= tolerance && Distance(a.g, b.g) <= tolerance &&
           Distance(a.b, b.b) <= tolerance;
}

bool Picture::Load(const std::string& path, std::string* error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        *error = path + ": " + image.message;
        return false;
    }
    const std::uint64_t pixels = static_cast<std::uint64_t>(image.width) * image.height;
    if (pixels == 0 || pixels > kMaxPixels) {
        png_image_free(&image);
        *error = path + ": implausible size " + std::to_string(image.width) + " x " +
                 std::to_string(image.height);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr) == 0) {
        *error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    path_ = path;
    rgba_ = std::move(buffer);
    return true;
}

Rgba Picture::At(int x, int y) const
{
    if (!Contains(x, y)) {
        return Rgba{0, 0, 0, 0};
    }
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    const std::size_t i = (row + static_cast<std::size_t>(x)) * 4u;
    return Rgba{rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}
