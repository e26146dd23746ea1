// Byte-wise blends of two rows of 32-bit pixels, the inner loops of the
// linear scaler.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// out[i] = (a[i] * (256 - weight) + b[i] * weight) >> 8 for `count` bytes;
// weight is 0 to 256.
void BlendBytes(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t weight,
                std::uint8_t* out, std::size_t count);
// The same with a weight of its own for every byte.
void BlendBytesEach(const std::uint8_t* a, const std::uint8_t* b, const std::uint16_t* weights,
                    std::uint8_t* out, std::size_t count);

} // namespace kit
