// A PNG file read into plain RGBA pixels: screenshots of the virtual
// screen and the game's own data images, which the checks compare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// A rectangle of pixels, all four bounds included.
struct Box {
    int x1 = 0;
    int y1 = 0;
    int x2 = -1;
    int y2 = -1;
    int Width() const { return x2 - x1 + 1; }
    int Height() const { return y2 - y1 + 1; }
};

// "(x1, y1)-(x2, y2)", for failure messages.
std::string Describe(const Box& box);
// Every edge of a within `tolerance` pixels of the same edge of b.
bool NearBox(const Box& a, const Box& b, int tolerance);

// Each channel within `tolerance` of the other's.
bool Near(Rgba a, Rgba b, int tolerance);

struct RgbaPicture;

class Picture {
public:
    // Reads a PNG file; false with *error naming the file and the reason.
    bool Load(const std::string& path, std::string* error);
    // Pixels a test made itself, for checks of the screen reading.
    static Picture FromPixels(RgbaPicture pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Path() const { return path_; }
    Box Bounds() const { return Box{0, 0, width_ - 1, height_ - 1}; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // The pixel at (x, y); transparent black outside the picture.
    Rgba At(int x, int y) const;

    // How many pixels of the box satisfy `test`.
    template <typename Test>
    int Count(const Box& box, Test test) const
    {
        int n = 0;
        for (int y = box.y1; y <= box.y2; ++y) {
            for (int x = box.x1; x <= box.x2; ++x) {
                if (Contains(x, y) && test(At(x, y))) {
                    ++n;
                }
            }
        }
        return n;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::string path_;
    std::vector<std::uint8_t> rgba_;
};
