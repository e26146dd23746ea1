// Whole-factor and linear scaling of the frame, or of part of it, into the
// window's surface.
#include "picture_scaler.h"

#include "base/screen_size.h"
#include "frame_convert.h"
#include "pixel_blend.h"

#include <algorithm>
#include <cstring>

namespace {

// A destination of `size` pixels over a source of `sourceSize` (at least 2):
// pixel centres line up, and the edges repeat the source's edge pixels.
std::vector<std::int32_t> Positions(std::int32_t size, std::int32_t sourceSize)
{
    // Entry i gets source position (i + 1/2) * sourceSize / size - 1/2, counted in 1/256 of a
    // source pixel. Shrinking 1280 to 640 at i = 0 gives (1280 - 640) * 256 / 1280 = 128, halfway
    // between source pixels 0 and 1.
    std::vector<std::int32_t> positions(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
        // (i + 1/2) * source / size - 1/2, in 1/256 of a source pixel.
        const std::int64_t numerator =
            (static_cast<std::int64_t>(2 * i + 1) * sourceSize - size) * 256;
        std::int64_t position = numerator / (2 * static_cast<std::int64_t>(size));
        // Enlarging makes the first numerators negative, and the division truncates towards zero,
        // so these positions are put on the first source pixel instead. For example, 1280 to 1920
        // at i = 0 gives (1280 - 1920) * 256, which is below zero, so the position is 0.
        if (numerator < 0) {
            position = 0;
        }
        // When enlarging, the last destination pixels would lie past the last source pixel, so
        // they are held on it.
        positions[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(std::min<std::int64_t>(position, (sourceSize - 1) * 256));
    }
    return positions;
}

std::uint8_t* Bytes(std::vector<std::uint32_t>& pixels)
{
    // Gives the byte-wise blends the 32-bit pixels as bytes, four per pixel.
    return reinterpret_cast<std::uint8_t*>(pixels.data());
}

std::uint32_t* SurfaceRow(void* to, int pitch, std::int32_t y)
{
    // pitch counts bytes, so the step to row y is taken on a byte pointer before going back to
    // 32-bit pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to) +
                                            static_cast<std::ptrdiff_t>(y) * pitch);
}

// The destination pixels first .. last (a range, empty when last < first)
// whose taps in `index` (ascending) read any source pixel in low .. high,
// counting each tap's right-hand neighbour.
void ReadersOf(const std::vector<std::int32_t>& index, std::int32_t low, std::int32_t high,
               std::int32_t* first, std::int32_t* last)
{
    // A tap whose index is low - 1 already reads low through its right-hand neighbour, so the
    // search starts at low - 1. upper_bound then stops after the last tap whose own index is at
    // most high.
    const auto begin = std::lower_bound(index.begin(), index.end(), low - 1);
    const auto end = std::upper_bound(begin, index.end(), high);
    *first = static_cast<std::int32_t>(begin - index.begin());
    *last = static_cast<std::int32_t>(end - index.begin()) - 1;
}

void Fit(std::vector<std::uint32_t>& row, std::int32_t count)
{
    // Scratch rows only grow, so rows sized for a large area serve every smaller one after it.
    if (row.size() < static_cast<std::size_t>(count)) {
        row.resize(static_cast<std::size_t>(count));
    }
}

} // namespace

namespace kit {

bool BlendsAsBytes(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask)
{
    // Each mask must be exactly one whole byte of the 32-bit pixel.
    for (const std::uint32_t mask : {redMask, greenMask, blueMask}) {
        if (mask != 0xFFu && mask != 0xFF00u && mask != 0xFF0000u && mask != 0xFF000000u) {
            return false;
        }
    }
    return true;
}

void PictureScaler::Prepare(const Letterbox& box)
{
    // The letterbox follows from the output size alone, so the same size means the same taps and
    // nothing is redone.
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
    rowIndex_.clear();
    // Whole factors scale by division and need no taps, so the tables stay empty.
    if (box.wholeFactor != 0) {
        return;
    }
    auto toTaps = [](const std::vector<std::int32_t>& positions, std::int32_t sourceSize) {
        std::vector<Tap> taps;
        for (const std::int32_t position : positions) {
            // The bits above the low 8 are the source pixel, and the low 8 bits are the weight of
            // its right-hand neighbour.
            Tap tap{position >> 8, static_cast<std::uint32_t>(position & 255)};
            // The last source pixel blends with nothing beyond it.
            if (tap.index >= sourceSize - 1) {
                // Only a position held on the last source pixel gets here. Reading it as pixel
                // sourceSize - 2 with full weight shows the same pixel, while index + 1 stays
                // inside the source; this needs at least two source pixels.
                tap = Tap{sourceSize - 2, 256};
            }
            taps.push_back(tap);
        }
        return taps;
    };
    rows_ = toTaps(Positions(box.height, kScreenHeight), kScreenHeight);
    for (const Tap& tap : rows_) {
        rowIndex_.push_back(tap.index);
    }
    for (const Tap& tap : toTaps(Positions(box.width, kScreenWidth), kScreenWidth)) {
        columnIndex_.push_back(tap.index);
        // The same weight for each of the pixel's four bytes.
        columnWeights_.insert(columnWeights_.end(), 4, static_cast<std::uint16_t>(tap.weight));
    }
}

SDL_Rect PictureScaler::OutputArea(const SDL_Rect& picture) const
{
    if (box_.wholeFactor != 0) {
        // Each picture pixel covers exactly f by f output pixels, so the rectangle is multiplied
        // out.
        const std::int32_t f = box_.wholeFactor;
        return SDL_Rect{box_.x + picture.x * f, box_.y + picture.y * f, picture.w * f,
                        picture.h * f};
    }
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    // A filtered output pixel also reads the pixel to its right, so the area holds every output
    // column and row whose taps touch the given picture pixels.
    ReadersOf(columnIndex_, picture.x, picture.x + picture.w - 1, &left, &right);
    ReadersOf(rowIndex_, picture.y, picture.y + picture.h - 1, &top, &bottom);
    // When no tap reads any of the given pixels, for example for an empty picture rectangle, the
    // result is an empty rectangle at the origin.
    if (right < left || bottom < top) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return SDL_Rect{box_.x + left, box_.y + top, right - left + 1, bottom - top + 1};
}

void PictureScaler::ScaleArea(const std::uint16_t* from, const std::uint32_t* table, void* to,
                              int pitch, const SDL_Rect& area, Scratch& scratch) const
{
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    if (box_.wholeFactor != 0) {
        ScaleWhole(from, table, to, pitch, area);
    } else {
        ScaleLinear(from, table, to, pitch, area, scratch);
    }
}

void PictureScaler::Scale(const std::uint16_t* from, const std::vector<std::uint32_t>& table,
                          void* to, int pitch, std::uint32_t black)
{
    // A letterbox that covers the whole output has no bars, so the fill is skipped.
    if (!box_.CoversOutput()) {
        PaintBars(to, pitch, black);
    }
    ScaleArea(from, table.data(), to, pitch, SDL_Rect{box_.x, box_.y, box_.width, box_.height},
              scratch_);
}

void PictureScaler::ScaleWhole(const std::uint16_t* from, const std::uint32_t* table, void* to,
                               int pitch, const SDL_Rect& area) const
{
    const std::int32_t factor = box_.wholeFactor;
    const std::int32_t firstColumn = area.x - box_.x;
    // At factor 1 the area only needs converting into place, with no scaling.
    if (factor == 1) {
        const SDL_Rect picture{firstColumn, area.y - box_.y, area.w, area.h};
        ConvertArea(from, table, picture, SurfaceRow(to, pitch, area.y) + area.x, pitch);
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(area.w) * 4;
    std::int32_t lastRow = -1;
    const std::uint32_t* last = nullptr;
    for (std::int32_t y = area.y; y < area.y + area.h; ++y) {
        // Output row y shows picture row (y - box_.y) / factor; with factor 3, the picture's first
        // three output rows all show source row 0.
        const std::int32_t row = (y - box_.y) / factor;
        std::uint32_t* out = SurfaceRow(to, pitch, y) + area.x;
        // The rows an enlargement repeats are copies of the first.
        if (row == lastRow) {
            std::memcpy(out, last, rowBytes);
            continue;
        }
        const std::uint16_t* source = from + static_cast<std::ptrdiff_t>(row) * kScreenWidth;
        // The area may start partway through an enlarged pixel. With factor 2 and first column 5,
        // it starts at source column 2 in phase 1, so one output pixel still shows column 2 before
        // column 3 begins.
        std::int32_t column = firstColumn / factor;
        std::int32_t phase = firstColumn % factor;
        for (std::int32_t x = 0; x < area.w; ++x) {
            out[x] = table[source[column]];
            if (++phase == factor) {
                phase = 0;
                ++column;
            }
        }
        lastRow = row;
        last = out;
    }
}

void PictureScaler::ScaleRow(const std::uint16_t* from, const std::uint32_t* table,
                             std::int32_t row, std::int32_t first, std::int32_t count,
                             Scratch& scratch, std::uint32_t* out) const
{
    const std::uint16_t* source = from + static_cast<std::ptrdiff_t>(row) * kScreenWidth;
    // Gathered into two rows first, so that the blend itself runs on whole
    // rows of bytes; converted as gathered, which is cheaper than a pass
    // over the whole source row first.
    const std::int32_t* index = columnIndex_.data() + first;
    std::uint32_t* left = scratch.left.data();
    std::uint32_t* right = scratch.right.data();
    for (std::int32_t x = 0; x < count; ++x) {
        // Area column x uses tap columnIndex_[first + x], and Prepare keeps that tap's right-hand
        // neighbour index + 1 inside the row.
        left[x] = table[source[index[x]]];
        right[x] = table[source[index[x] + 1]];
    }
    // The weights start at the same column, four to a pixel, so they line up with the gathered
    // bytes.
    BlendBytesEach(Bytes(scratch.left), Bytes(scratch.right),
                   columnWeights_.data() + static_cast<std::ptrdiff_t>(first) * 4,
                   reinterpret_cast<std::uint8_t*>(out), static_cast<std::size_t>(count) * 4);
}

void PictureScaler::ScaleLinear(const std::uint16_t* from, const std::uint32_t* table, void* to,
                                int pitch, const SDL_Rect& area, Scratch& scratch) const
{
    // ScaleRow and the vertical blend both write area.w pixels into these rows.
    for (auto* row : {&scratch.left, &scratch.right, &scratch.lower, &scratch.upper}) {
        Fit(*row, area.w);
    }
    const std::int32_t first = area.x - box_.x;
    // Each source row is scaled across once and kept while the rows below
    // still blend it: lower holds row `lowerRow`, upper the row after it.
    std::int32_t lowerRow = -2;
    const std::size_t rowBytes = static_cast<std::size_t>(area.w) * 4;
    for (std::int32_t y = area.y; y < area.y + area.h; ++y) {
        const Tap tap = rows_[static_cast<std::size_t>(y - box_.y)];
        // One source row further down, the old upper row becomes the lower one by a buffer swap,
        // and only the new upper row is scaled. An unchanged index reuses both rows as they are.
        if (tap.index == lowerRow + 1) {
            scratch.lower.swap(scratch.upper);
            ScaleRow(from, table, tap.index + 1, first, area.w, scratch, scratch.upper.data());
        } else if (tap.index != lowerRow) {
            ScaleRow(from, table, tap.index, first, area.w, scratch, scratch.lower.data());
            ScaleRow(from, table, tap.index + 1, first, area.w, scratch, scratch.upper.data());
        }
        lowerRow = tap.index;
        std::uint32_t* out = SurfaceRow(to, pitch, y) + area.x;
        // The vertical blend mixes the two horizontally scaled rows by this output row's weight.
        BlendBytes(Bytes(scratch.lower), Bytes(scratch.upper), static_cast<std::uint16_t>(tap.weight),
                   reinterpret_cast<std::uint8_t*>(out), rowBytes);
    }
}

void PictureScaler::PaintBars(void* to, int pitch, std::uint32_t black) const
{
    const std::int32_t right = box_.x + box_.width;
    const std::int32_t bottom = box_.y + box_.height;
    for (std::int32_t y = 0; y < box_.outputHeight; ++y) {
        std::uint32_t* row = SurfaceRow(to, pitch, y);
        // Rows above or below the picture are black all the way across; rows beside it are black
        // only to its left and right.
        if (y < box_.y || y >= bottom) {
            std::fill(row, row + box_.outputWidth, black);
            continue;
        }
        std::fill(row, row + box_.x, black);
        std::fill(row + right, row + box_.outputWidth, black);
    }
}

} // namespace kit
