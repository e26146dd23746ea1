// The back buffer and its pending clear, and the dots, rectangles and
// ellipses drawn straight into it, clipped to it.
#include "back_buffer.h"

#include "kit.h"
#include "rgb565.h"
#include "screen_size.h"

#include <algorithm>
#include <cmath>

namespace {

struct BackBuffer {
    std::vector<std::uint16_t> pixels =
        std::vector<std::uint16_t>(static_cast<std::size_t>(kit::kScreenWidth) * kit::kScreenHeight, 0);
    // Rows a clear has marked but not yet blacked: most frames paint over
    // the whole screen right after the clear, so each row is blacked only
    // when something draws into part of it or the buffer is read.
    std::vector<std::uint8_t> rowsToClear = std::vector<std::uint8_t>(kit::kScreenHeight, 0);
    bool clearPending = false;
};

BackBuffer buffer;

// Columns x1 .. x2 inclusive of row y, clipped to the screen.
void HorizontalLine(std::int64_t x1, std::int64_t x2, std::int64_t y, std::uint16_t pixel)
{
    if (y < 0 || y >= kit::kScreenHeight) {
        return;
    }
    const std::int64_t left = std::max<std::int64_t>(x1, 0);
    const std::int64_t right = std::min<std::int64_t>(x2, kit::kScreenWidth - 1);
    if (right < left) {
        return;
    }
    std::uint16_t* row = kit::RowForDrawing(y);
    std::fill(row + left, row + right + 1, pixel);
}

// Half the width of the ellipse's row `a` rows from its centre.
std::int64_t HalfWidth(std::int64_t a, std::int64_t rx, std::int64_t ry)
{
    if (ry == 0) {
        return rx;
    }
    const double t = static_cast<double>(a) / static_cast<double>(ry);
    return static_cast<std::int64_t>(std::floor(static_cast<double>(rx) * std::sqrt(1.0 - t * t) + 0.5));
}

} // namespace

namespace kit {

std::uint16_t* RowForDrawing(std::int64_t y)
{
    std::uint16_t* row = buffer.pixels.data() + y * kScreenWidth;
    if (buffer.clearPending && buffer.rowsToClear[static_cast<std::size_t>(y)] != 0) {
        std::fill(row, row + kScreenWidth, std::uint16_t{0});
        buffer.rowsToClear[static_cast<std::size_t>(y)] = 0;
    }
    return row;
}

std::uint16_t* RowForOverwrite(std::int64_t y)
{
    buffer.rowsToClear[static_cast<std::size_t>(y)] = 0;
    return buffer.pixels.data() + y * kScreenWidth;
}

const std::vector<std::uint16_t>& FinishedFrame()
{
    if (buffer.clearPending) {
        for (std::int64_t y = 0; y < kScreenHeight; ++y) {
            RowForDrawing(y);
        }
        buffer.clearPending = false;
    }
    return buffer.pixels;
}

} // namespace kit

Colour MakeColour(std::int32_t r, std::int32_t g, std::int32_t b)
{
    return kit::PackRgb565(static_cast<std::uint32_t>(std::clamp(r, 0, 255)),
                           static_cast<std::uint32_t>(std::clamp(g, 0, 255)),
                           static_cast<std::uint32_t>(std::clamp(b, 0, 255)));
}

std::int32_t SetDrawTarget(std::int32_t target)
{
    return target == KIT_BACK_BUFFER ? 0 : -1;
}

std::int32_t ClearDrawTarget()
{
    std::fill(buffer.rowsToClear.begin(), buffer.rowsToClear.end(), std::uint8_t{1});
    buffer.clearPending = true;
    return 0;
}

std::int32_t DrawDot(std::int32_t x, std::int32_t y, Colour colour)
{
    HorizontalLine(x, x, y, kit::PixelOf(colour));
    return 0;
}

std::int32_t DrawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           Colour colour, std::int32_t fill)
{
    if (x2 <= x1 || y2 <= y1) {
        return 0;
    }
    const std::uint16_t pixel = kit::PixelOf(colour);
    const std::int64_t top = std::max<std::int64_t>(y1, -1);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y2} - 1, kit::kScreenHeight);
    for (std::int64_t y = top; y <= bottom; ++y) {
        if (fill != 0 || y == y1 || y == std::int64_t{y2} - 1) {
            HorizontalLine(x1, std::int64_t{x2} - 1, y, pixel);
        } else {
            HorizontalLine(x1, x1, y, pixel);
            HorizontalLine(std::int64_t{x2} - 1, std::int64_t{x2} - 1, y, pixel);
        }
    }
    return 0;
}

std::int32_t DrawEllipse(std::int32_t cx, std::int32_t cy, std::int32_t rx, std::int32_t ry,
                         Colour colour, std::int32_t fill)
{
    if (rx < 0 || ry < 0) {
        return 0;
    }
    const std::uint16_t pixel = kit::PixelOf(colour);
    const std::int64_t x = cx;
    // Rows beyond the screen are skipped without walking them.
    const std::int64_t first = std::max<std::int64_t>(-std::int64_t{ry}, -1 - std::int64_t{cy});
    const std::int64_t last = std::min<std::int64_t>(ry, kit::kScreenHeight - std::int64_t{cy});
    for (std::int64_t dy = first; dy <= last; ++dy) {
        const std::int64_t a = dy < 0 ? -dy : dy;
        const std::int64_t w = HalfWidth(a, rx, ry);
        const std::int64_t y = std::int64_t{cy} + dy;
        if (fill != 0) {
            HorizontalLine(x - w, x + w, y, pixel);
            continue;
        }
        // The outline covers the run down to the next row out, so that
        // steep parts of the curve have no gaps.
        const std::int64_t outer = a == ry ? -1 : HalfWidth(a + 1, rx, ry);
        const std::int64_t reach = std::min(w, outer + 1);
        HorizontalLine(x - w, x - reach, y, pixel);
        HorizontalLine(x + reach, x + w, y, pixel);
    }
    return 0;
}
