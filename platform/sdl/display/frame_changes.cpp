// Row and tile comparison of the frame against the last one presented.
#include "frame_changes.h"

#include "base/screen_size.h"

#include <cstring>

namespace {

constexpr std::int32_t kTileWidth = 64;
constexpr std::int32_t kTileColumns = kit::kScreenWidth / kTileWidth;
constexpr std::int32_t kBandRows = 8;
constexpr std::size_t kRowBytes = static_cast<std::size_t>(kit::kScreenWidth) * 2;
constexpr std::size_t kTileBytes = static_cast<std::size_t>(kTileWidth) * 2;

static_assert(kTileColumns * kTileWidth == kit::kScreenWidth && kTileColumns <= 32,
              "tile columns fit one bit mask");

// The tiles of a row that differ, as bits.
std::uint32_t ChangedTiles(const std::uint16_t* row, const std::uint16_t* last)
{
    std::uint32_t tiles = 0;
    for (std::int32_t t = 0; t < kTileColumns; ++t) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(t) * kTileWidth;
        if (std::memcmp(row + at, last + at, kTileBytes) != 0) {
            tiles |= 1u << t;
        }
    }
    return tiles;
}

} // namespace

namespace kit {

const std::vector<SDL_Rect>& FrameChanges::Compare(const std::uint16_t* frame)
{
    changed_.clear();
    const std::size_t pixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
    if (!kept_) {
        last_.assign(frame, frame + pixels);
        kept_ = true;
        changed_.push_back(SDL_Rect{0, 0, kScreenWidth, kScreenHeight});
        return changed_;
    }
    rowTiles_.assign(static_cast<std::size_t>(kScreenHeight), 0);
    for (std::int32_t y = 0; y < kScreenHeight; ++y) {
        const std::uint16_t* row = frame + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
        std::uint16_t* last = last_.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
        // Most rows have not changed at all, which one comparison tells.
        if (std::memcmp(row, last, kRowBytes) == 0) {
            continue;
        }
        rowTiles_[static_cast<std::size_t>(y)] = ChangedTiles(row, last);
        std::memcpy(last, row, kRowBytes);
    }
    open_.fill(-1);
    for (std::int32_t top = 0; top < kScreenHeight; top += kBandRows) {
        AddTileRuns(top, top + kBandRows);
    }
    return changed_;
}

// One band of rows: each run of changed tile columns becomes a rectangle
// over the rows where it changed, or continues the rectangle of the band
// above when that has the same columns and ends on the row before.
void FrameChanges::AddTileRuns(std::int32_t top, std::int32_t bottom)
{
    std::uint32_t band = 0;
    for (std::int32_t y = top; y < bottom; ++y) {
        band |= rowTiles_[static_cast<std::size_t>(y)];
    }
    OpenRuns open {};
    open.fill(-1);
    std::int32_t t = 0;
    while (t < kTileColumns) {
        if ((band & (1u << t)) == 0) {
            ++t;
            continue;
        }
        std::int32_t end = t;
        std::uint32_t run = 0;
        while (end < kTileColumns && (band & (1u << end)) != 0) {
            run |= 1u << end;
            ++end;
        }
        std::int32_t first = bottom;
        std::int32_t last = top;
        for (std::int32_t y = top; y < bottom; ++y) {
            if ((rowTiles_[static_cast<std::size_t>(y)] & run) != 0) {
                first = y < first ? y : first;
                last = y;
            }
        }
        const SDL_Rect rect{t * kTileWidth, first, (end - t) * kTileWidth, last - first + 1};
        const std::int32_t prior = open_[static_cast<std::size_t>(t)];
        SDL_Rect* above = prior >= 0 ? &changed_[static_cast<std::size_t>(prior)] : nullptr;
        if (above != nullptr && above->w == rect.w && above->y + above->h == rect.y) {
            above->h += rect.h;
            open[static_cast<std::size_t>(t)] = prior;
        } else {
            open[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(changed_.size());
            changed_.push_back(rect);
        }
        t = end;
    }
    open_ = open;
}

} // namespace kit
