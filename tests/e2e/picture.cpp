// Screenshots and data images as plain pixels; see picture.h.
#include "picture.h"

#include "png_reader.h"

#include <cstdlib>

namespace {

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

// Each edge is checked on its own. A tolerance of 0 demands the same box.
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
    RgbaPicture read;
    if (!ReadPng(path, &read, error)) {
        return false;
    }
    width_ = read.width;
    height_ = read.height;
    path_ = path;
    rgba_ = std::move(read.pixels);
    return true;
}

Picture Picture::FromPixels(RgbaPicture pixels)
{
    Picture picture;
    picture.width_ = pixels.width;
    picture.height_ = pixels.height;
    // A label rather than a file, so messages that print Path() still say where the pixels came
    // from.
    picture.path_ = "(made by the test)";
    picture.rgba_ = std::move(pixels.pixels);
    return picture;
}

Rgba Picture::At(int x, int y) const
{
    // Reads off the picture give alpha 0 black, so windows and lines that run past an edge can be
    // sampled without a range check.
    if (!Contains(x, y)) {
        return Rgba{0, 0, 0, 0};
    }
    // Rows are width_ pixels of four bytes each. The index is computed in size_t so a large
    // picture does not overflow int.
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    const std::size_t i = (row + static_cast<std::size_t>(x)) * 4u;
    return Rgba{rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}
