// The back buffer: 1280 x 800 RGB565 pixels that every drawing writes and
// the present reads, with its clear put off until a row is drawn into.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// Row y (0 .. kScreenHeight - 1) for a draw that touches part of it,
// blacked first if a clear is pending on it.
std::uint16_t* RowForDrawing(std::int64_t y);
// Row y for a draw that writes every pixel of it: a pending clear is dropped.
std::uint16_t* RowForOverwrite(std::int64_t y);
// The whole buffer, rows top to bottom, with every pending clear done.
const std::vector<std::uint16_t>& FinishedFrame();

} // namespace kit
