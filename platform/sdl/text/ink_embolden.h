// Semibold from a regular face: thickening the unsmoothed ink of a text.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// Widens every horizontal run of ink (rows of `width` bytes, nonzero for
// ink) by one pixel where that leaves the runs apart; a run hemmed in on
// both sides by one-pixel gaps keeps its width.
void EmboldenInk(std::vector<std::uint8_t>* ink, std::int32_t width);

} // namespace kit
