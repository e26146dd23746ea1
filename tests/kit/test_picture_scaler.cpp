// The CPU scaler at sizes other than 1280 x 800: bars black around the
// whole picture, thin strokes kept when shrinking, even pixels when
// enlarging, whole factors pixel for pixel, and the part of the output a
// change reads scaled alone just as in the whole.
#include "kit_test_parts.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kWhite = 0xFFFF;

struct Output {
    kit::Letterbox box;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(std::int32_t x, std::int32_t y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(box.outputWidth) +
                      static_cast<std::size_t>(x)];
    }
    // The green channel, 0 to 255.
    std::int32_t Green(std::int32_t x, std::int32_t y) const
    {
        return static_cast<std::int32_t>((At(x, y) >> 8) & 0xFF);
    }
};

const std::vector<std::uint32_t>& Table()
{
    static const std::vector<std::uint32_t> table = kit::ConversionTable(SDL_PIXELFORMAT_RGB888);
    return table;
}

// The frame scaled into a surface that starts out all white, so that a bar
// left unpainted shows.
Output Scale(const std::vector<std::uint16_t>& frame, std::int32_t width, std::int32_t height)
{
    Output out;
    out.box = kit::FitPicture(width, height);
    out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFFFFu);
    kit::PictureScaler scaler;
    scaler.Prepare(out.box);
    scaler.Scale(frame.data(), Table(), out.pixels.data(), width * 4, Table()[0]);
    return out;
}

// Black with white columns at every fifth x from `first` (or rows, when `rows`).
std::vector<std::uint16_t> Lines(std::int32_t first, bool rows)
{
    std::vector<std::uint16_t> frame(1280 * 800, 0);
    for (std::int32_t y = 0; y < 800; ++y) {
        for (std::int32_t x = 0; x < 1280; ++x) {
            if (((rows ? y : x) - first) % 5 == 0) {
                frame[static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)] = kWhite;
            }
        }
    }
    return frame;
}

// Green summed over the output pixels around where source column (or row)
// `line` lands, along the middle row (or column) of the picture, and the peak.
void AroundLine(const Output& out, std::int32_t line, bool rows, std::int32_t* sum,
                std::int32_t* peak)
{
    const kit::Letterbox& box = out.box;
    const std::int32_t offset = rows ? box.y : box.x;
    const std::int32_t size = rows ? box.height : box.width;
    const std::int32_t source = rows ? 800 : 1280;
    const std::int32_t centre = offset + (2 * line + 1) * size / (2 * source);
    *sum = 0;
    *peak = 0;
    for (std::int32_t i = centre - 2; i <= centre + 2; ++i) {
        if (i < offset || i >= offset + size) {
            continue;
        }
        const std::int32_t g = rows ? out.Green(box.x + box.width / 2, i) : out.Green(i, box.y + box.height / 2);
        *sum += g;
        *peak = std::max(*peak, g);
    }
}

TEST(PictureScalerTest, BarsAreBlackAndThePictureFillsItsRectangle)
{
    const std::vector<std::uint16_t> white(1280 * 800, kWhite);
    const std::int32_t sizes[][2] = {{1920, 1080}, {1366, 768}, {1024, 768}, {2560, 1600}, {1280, 1024}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        const Output out = Scale(white, size[0], size[1]);
        const kit::Letterbox& box = out.box;
        std::int32_t wrong = 0;
        for (std::int32_t y = 0; y < size[1]; ++y) {
            for (std::int32_t x = 0; x < size[0]; ++x) {
                const bool inside = x >= box.x && x < box.x + box.width && y >= box.y &&
                                    y < box.y + box.height;
                wrong += out.At(x, y) != (inside ? Table()[kWhite] : Table()[0]) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PictureScalerTest, ShrinkingKeepsEveryOnePixelLine)
{
    // Nearest pixel would drop one line in five at 0.8 x and one in 25 at 0.96 x.
    const std::int32_t sizes[][2] = {{1024, 768}, {1366, 768}};
    for (const auto& size : sizes) {
        for (const bool rows : {false, true}) {
            for (std::int32_t first = 0; first < 5; ++first) {
                const Output out = Scale(Lines(first, rows), size[0], size[1]);
                for (std::int32_t line = first; line < (rows ? 800 : 1280); line += 5) {
                    std::int32_t sum = 0;
                    std::int32_t peak = 0;
                    AroundLine(out, line, rows, &sum, &peak);
                    ASSERT_GE(peak, 80) << size[0] << "x" << size[1] << (rows ? " row " : " column ")
                                        << line;
                }
            }
        }
    }
}

TEST(PictureScalerTest, EnlargingGivesEveryPixelTheSameWeight)
{
    // At 1.35 x nearest pixel shows some source pixels once and others
    // twice; filtered, each one carries 1.26 to 1.52 pixels' worth of
    // light, whatever its phase.
    for (const bool rows : {false, true}) {
        for (std::int32_t first = 0; first < 5; ++first) {
            const Output out = Scale(Lines(first, rows), 1920, 1080);
            for (std::int32_t line = first + 5; line < (rows ? 795 : 1275); line += 5) {
                std::int32_t sum = 0;
                std::int32_t peak = 0;
                AroundLine(out, line, rows, &sum, &peak);
                ASSERT_GE(sum, 1.2 * 255) << (rows ? "row " : "column ") << line;
                ASSERT_LE(sum, 1.6 * 255) << (rows ? "row " : "column ") << line;
            }
        }
    }
}

TEST(PictureScalerTest, WholeFactorRepeatsEachPixel)
{
    std::vector<std::uint16_t> frame(1280 * 800);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<std::uint16_t>(i * 40503u);
    }
    const Output out = Scale(frame, 2560, 1600);
    std::int32_t wrong = 0;
    for (std::int32_t y = 0; y < 1600; ++y) {
        for (std::int32_t x = 0; x < 2560; ++x) {
            const std::uint16_t source = frame[static_cast<std::size_t>(y / 2) * 1280 + static_cast<std::size_t>(x / 2)];
            wrong += out.At(x, y) != Table()[source] ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PictureScalerTest, TheAreaAChangeReadsScaledAloneMatchesTheWhole)
{
    std::mt19937 random(7);
    std::vector<std::uint16_t> frame(1280 * 800);
    for (std::uint16_t& pixel : frame) {
        pixel = static_cast<std::uint16_t>(random());
    }
    const std::int32_t sizes[][2] = {{640, 480}, {800, 600}, {1366, 768}, {1920, 1080},
                                     {3840, 2160}, {1280, 1024}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        Output shown = Scale(frame, size[0], size[1]);
        kit::PictureScaler scaler;
        scaler.Prepare(shown.box);
        kit::PictureScaler::Scratch scratch;
        // A few changes between comparisons with the whole: single pixels,
        // thin lines and blocks, often on the picture's edges.
        for (int round = 0; round < 12; ++round) {
            std::string changes;
            for (int n = round * 3; n < round * 3 + 3; ++n) {
                const std::int32_t w = 1 + static_cast<std::int32_t>(random() % (n % 3 == 0 ? 1 : 90));
                const std::int32_t h = 1 + static_cast<std::int32_t>(random() % (n % 4 == 0 ? 1 : 60));
                const std::int32_t x = n % 5 == 0 ? 1280 - w : static_cast<std::int32_t>(random() % (1281 - w));
                const std::int32_t y = n % 7 == 0 ? 0 : static_cast<std::int32_t>(random() % (801 - h));
                for (std::int32_t row = y; row < y + h; ++row) {
                    for (std::int32_t column = x; column < x + w; ++column) {
                        frame[static_cast<std::size_t>(row) * 1280 + static_cast<std::size_t>(column)] ^= 0x7BEF;
                    }
                }
                const SDL_Rect area = scaler.OutputArea(SDL_Rect{x, y, w, h});
                scaler.ScaleArea(frame.data(), Table().data(), shown.pixels.data(), size[0] * 4,
                                 area, scratch);
                changes += " " + std::to_string(w) + "x" + std::to_string(h) + " at " +
                           std::to_string(x) + "," + std::to_string(y);
            }
            ASSERT_TRUE(shown.pixels == Scale(frame, size[0], size[1]).pixels) << "after" << changes;
        }
    }
}

} // namespace
