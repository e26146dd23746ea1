// Which parts of the frame changed since the last one presented: the frame
// is compared with a copy of that one in tiles of a few rows by 64 columns,
// and the changed tiles are joined into rectangles.
#pragma once

#include <SDL_rect.h>

#include <array>
#include <cstdint>
#include <vector>

namespace kit {

class FrameChanges {
public:
    // The rectangles (in picture pixels, inside 1280 x 800) that differ
    // between `frame` and the frame kept, or the whole picture when none is
    // kept; `frame` is kept in its place.
    const std::vector<SDL_Rect>& Compare(const std::uint16_t* frame);
    // Forgets the frame kept, so that the next comparison gives the whole picture.
    void Forget() { kept_ = false; }

private:
    // For each tile column, the rectangle of the band above that starts
    // there, as an index into changed_, or -1.
    using OpenRuns = std::array<std::int32_t, 32>;

    void AddTileRuns(std::int32_t top, std::int32_t bottom);

    bool kept_ = false;
    std::vector<std::uint16_t> last_;
    // For each row, a bit for each tile column that changed.
    std::vector<std::uint32_t> rowTiles_;
    std::vector<SDL_Rect> changed_;
    OpenRuns open_ {};
};

} // namespace kit
