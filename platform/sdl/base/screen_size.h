// The size of the game's picture, and so of the back buffer: 1280 x 800.
#pragma once

#include <cstdint>

namespace kit {

constexpr std::int32_t kScreenWidth = 1280;
constexpr std::int32_t kScreenHeight = 800;

} // namespace kit
