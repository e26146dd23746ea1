// Semibold from a regular face. Smearing every pixel one to the right, as
// SDL_ttf's bold style does, fills the one-pixel counters of a 16-pixel
// face: the m turns into a block and dense kanji into blots. Here each run
// grows into the column right of it when a gap stays before the next run,
// else into the column left of it on the same terms.
#include "ink_embolden.h"

namespace kit {

void EmboldenInk(std::vector<std::uint8_t>* ink, std::int32_t width)
{
    if (width <= 0) {
        return;
    }
    const std::size_t columns = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> before(columns, 0);
    for (std::size_t start = 0; start + columns <= ink->size(); start += columns) {
        std::uint8_t* row = ink->data() + start;
        before.assign(row, row + columns);
        // Runs to the right are still as before; runs to the left may have
        // grown already, so a left step looks at the row as it is now.
        const auto litBefore = [&](std::int32_t x) {
            return x < width && before[static_cast<std::size_t>(x)] != 0;
        };
        const auto litNow = [&](std::int32_t x) { return x >= 0 && row[x] != 0; };
        std::int32_t x = 0;
        while (x < width) {
            if (before[static_cast<std::size_t>(x)] == 0) {
                ++x;
                continue;
            }
            const std::int32_t first = x;
            while (litBefore(x + 1)) {
                ++x;
            }
            const std::int32_t last = x;
            if (last + 1 < width && !litBefore(last + 2)) {
                row[last + 1] = 1;
            } else if (first > 0 && !litNow(first - 2)) {
                row[first - 1] = 1;
            }
            x = last + 1;
        }
    }
}

} // namespace kit
