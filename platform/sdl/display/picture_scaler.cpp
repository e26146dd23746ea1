// Whole-factor and linear scaling of the frame into the window's surface.
#include "picture_scaler.h"

#include "base/screen_size.h"

#include <algorithm>
#include <cstring>

namespace {

// A destination of `size` pixels over a source of `sourceSize` (at least 2):
// pixel centres line up, and the edges repeat the source's edge pixels.
std::vector<std::int32_t> Positions(std::int32_t size, std::int32_t sourceSize)
{
    std::vector<std::int32_t> positions(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
        // (i + 1/2) * source / size - 1/2, in 1/256 of a source pixel.
        const std::int64_t numerator =
            (static_cast<std::int64_t>(2 * i + 1) * sourceSize - size) * 256;
        std::int64_t position = numerator / (2 * static_cast<std::int64_t>(size));
        if (numerator < 0) {
            position = 0;
        }
        positions[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(std::min<std::int64_t>(position, (sourceSize - 1) * 256));
    }
    return positions;
}

// Blends `count` bytes of a and b, b with weight / 256. The products fit
// 16 bits (255 * 256 at most), which lets the compiler blend many bytes per
// instruction; twice as many where the processor has AVX2, chosen when the
// program loads.
__attribute__((target_clones("avx2", "default"))) void BlendBytes(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
                std::uint16_t weight, std::uint8_t* __restrict out, std::size_t count)
{
    const std::uint16_t keep = static_cast<std::uint16_t>(256 - weight);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<std::uint8_t>((a[i] * keep + b[i] * weight) >> 8);
    }
}

// The same with a weight of its own for every byte.
__attribute__((target_clones("avx2", "default"))) void BlendBytesEach(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
                    const std::uint16_t* __restrict weights, std::uint8_t* __restrict out,
                    std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t weight = weights[i];
        const std::uint16_t keep = static_cast<std::uint16_t>(256 - weight);
        out[i] = static_cast<std::uint8_t>((a[i] * keep + b[i] * weight) >> 8);
    }
}

std::uint8_t* Bytes(std::vector<std::uint32_t>& pixels)
{
    return reinterpret_cast<std::uint8_t*>(pixels.data());
}

std::uint32_t* SurfaceRow(void* to, int pitch, std::int32_t y)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to) +
                                            static_cast<std::ptrdiff_t>(y) * pitch);
}

} // namespace

namespace kit {

bool BlendsAsBytes(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask)
{
    for (const std::uint32_t mask : {redMask, greenMask, blueMask}) {
        if (mask != 0xFFu && mask != 0xFF00u && mask != 0xFF0000u && mask != 0xFF000000u) {
            return false;
        }
    }
    return true;
}

void PictureScaler::Prepare(const Letterbox& box)
{
    const bool same = prepared_ && box.outputWidth == box_.outputWidth &&
                      box.outputHeight == box_.outputHeight;
    if (same) {
        return;
    }
    box_ = box;
    prepared_ = true;
    columnIndex_.clear();
    columnWeights_.clear();
    rows_.clear();
    if (box.wholeFactor != 0) {
        return;
    }
    auto toTaps = [](const std::vector<std::int32_t>& positions, std::int32_t sourceSize) {
        std::vector<Tap> taps;
        for (const std::int32_t position : positions) {
            Tap tap{position >> 8, static_cast<std::uint32_t>(position & 255)};
            // The last source pixel blends with nothing beyond it.
            if (tap.index >= sourceSize - 1) {
                tap = Tap{sourceSize - 2, 256};
            }
            taps.push_back(tap);
        }
        return taps;
    };
    rows_ = toTaps(Positions(box.height, kScreenHeight), kScreenHeight);
    for (const Tap& tap : toTaps(Positions(box.width, kScreenWidth), kScreenWidth)) {
        columnIndex_.push_back(tap.index);
        // The same weight for each of the pixel's four bytes.
        columnWeights_.insert(columnWeights_.end(), 4, static_cast<std::uint16_t>(tap.weight));
    }
    const auto width = static_cast<std::size_t>(box.width);
    left_.assign(width, 0);
    right_.assign(width, 0);
    lower_.assign(width, 0);
    upper_.assign(width, 0);
}

void PictureScaler::Scale(const std::uint16_t* from, const std::vector<std::uint32_t>& table,
                          void* to, int pitch, std::uint32_t black)
{
    if (!box_.CoversOutput()) {
        PaintBars(to, pitch, black);
    }
    if (box_.wholeFactor != 0) {
        ScaleWhole(from, table, to, pitch);
    } else {
        ScaleLinear(from, table, to, pitch);
    }
}

void PictureScaler::ScaleWhole(const std::uint16_t* from, const std::vector<std::uint32_t>& table,
                               void* to, int pitch)
{
    const std::int32_t factor = box_.wholeFactor;
    const std::size_t rowBytes = static_cast<std::size_t>(box_.width) * 4;
    const std::uint32_t* lookup = table.data();
    for (std::int32_t y = 0; y < kScreenHeight; ++y) {
        const std::int32_t top = box_.y + y * factor;
        std::uint32_t* first = SurfaceRow(to, pitch, top) + box_.x;
        const std::uint16_t* source = from + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
        std::uint32_t* out = first;
        for (std::int32_t x = 0; x < kScreenWidth; ++x) {
            const std::uint32_t value = lookup[source[x]];
            for (std::int32_t i = 0; i < factor; ++i) {
                *out++ = value;
            }
        }
        for (std::int32_t i = 1; i < factor; ++i) {
            std::memcpy(SurfaceRow(to, pitch, top + i) + box_.x, first, rowBytes);
        }
    }
}

void PictureScaler::ScaleRow(const std::uint16_t* from, const std::vector<std::uint32_t>& table,
                             std::int32_t row, std::uint32_t* out)
{
    const std::uint16_t* source = from + static_cast<std::ptrdiff_t>(row) * kScreenWidth;
    const std::uint32_t* lookup = table.data();
    // Gathered into two rows first, so that the blend itself runs on whole
    // rows of bytes; converted as gathered, which is cheaper than a pass
    // over the whole source row first.
    const std::int32_t* index = columnIndex_.data();
    std::uint32_t* left = left_.data();
    std::uint32_t* right = right_.data();
    for (std::int32_t x = 0; x < box_.width; ++x) {
        left[x] = lookup[source[index[x]]];
        right[x] = lookup[source[index[x] + 1]];
    }
    BlendBytesEach(Bytes(left_), Bytes(right_), columnWeights_.data(),
                   reinterpret_cast<std::uint8_t*>(out), static_cast<std::size_t>(box_.width) * 4);
}

void PictureScaler::ScaleLinear(const std::uint16_t* from, const std::vector<std::uint32_t>& table,
                                void* to, int pitch)
{
    // Each source row is scaled across once and kept while the rows below
    // still blend it: lower_ holds row `lowerRow`, upper_ the row after it.
    std::int32_t lowerRow = -2;
    const std::size_t rowBytes = static_cast<std::size_t>(box_.width) * 4;
    for (std::int32_t y = 0; y < box_.height; ++y) {
        const Tap tap = rows_[static_cast<std::size_t>(y)];
        if (tap.index == lowerRow + 1) {
            lower_.swap(upper_);
            ScaleRow(from, table, tap.index + 1, upper_.data());
        } else if (tap.index != lowerRow) {
            ScaleRow(from, table, tap.index, lower_.data());
            ScaleRow(from, table, tap.index + 1, upper_.data());
        }
        lowerRow = tap.index;
        std::uint32_t* out = SurfaceRow(to, pitch, box_.y + y) + box_.x;
        BlendBytes(Bytes(lower_), Bytes(upper_), static_cast<std::uint16_t>(tap.weight),
                   reinterpret_cast<std::uint8_t*>(out), rowBytes);
    }
}

void PictureScaler::PaintBars(void* to, int pitch, std::uint32_t black) const
{
    const std::int32_t right = box_.x + box_.width;
    const std::int32_t bottom = box_.y + box_.height;
    for (std::int32_t y = 0; y < box_.outputHeight; ++y) {
        std::uint32_t* row = SurfaceRow(to, pitch, y);
        if (y < box_.y || y >= bottom) {
            std::fill(row, row + box_.outputWidth, black);
            continue;
        }
        std::fill(row, row + box_.x, black);
        std::fill(row + right, row + box_.outputWidth, black);
    }
}

} // namespace kit
