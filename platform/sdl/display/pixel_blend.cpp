// The blends written with explicit 32-byte vectors: their speed then does
// not hang on the compiler's vectoriser, which leaves plain byte loops
// alone at -O2 and under the sanitizers' checks. The products fit 16 bits
// (255 * 256 at most), unsigned, so nothing in them can overflow. AVX2,
// where the processor has it, is chosen when the program loads.
#include "pixel_blend.h"

#include <cstring>

namespace {

using Bytes = std::uint8_t __attribute__((vector_size(32)));
using Words = std::uint16_t __attribute__((vector_size(64)));

constexpr std::size_t kChunk = sizeof(Bytes);

[[gnu::always_inline]] inline void BlendChunk(const std::uint8_t* a, const std::uint8_t* b,
                                              const Words& keep, const Words& weight,
                                              std::uint8_t* out)
{
    Bytes first {};
    Bytes second {};
    std::memcpy(&first, a, kChunk);
    std::memcpy(&second, b, kChunk);
    const Words mixed = (__builtin_convertvector(first, Words) * keep +
                         __builtin_convertvector(second, Words) * weight) >>
                        8;
    const Bytes result = __builtin_convertvector(mixed, Bytes);
    std::memcpy(out, &result, kChunk);
}

[[gnu::always_inline]] inline std::uint8_t BlendOne(std::uint8_t a, std::uint8_t b,
                                                    std::uint32_t weight)
{
    return static_cast<std::uint8_t>((a * (256u - weight) + b * weight) >> 8);
}

} // namespace

namespace kit {

__attribute__((target_clones("avx2", "default"))) void
BlendBytes(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t weight, std::uint8_t* out,
           std::size_t count)
{
    const Words share = Words{} + weight;
    const Words keep = 256 - share;
    std::size_t i = 0;
    for (; i + kChunk <= count; i += kChunk) {
        BlendChunk(a + i, b + i, keep, share, out + i);
    }
    for (; i < count; ++i) {
        out[i] = BlendOne(a[i], b[i], weight);
    }
}

__attribute__((target_clones("avx2", "default"))) void
BlendBytesEach(const std::uint8_t* a, const std::uint8_t* b, const std::uint16_t* weights,
               std::uint8_t* out, std::size_t count)
{
    std::size_t i = 0;
    for (; i + kChunk <= count; i += kChunk) {
        Words share {};
        std::memcpy(&share, weights + i, sizeof share);
        BlendChunk(a + i, b + i, 256 - share, share, out + i);
    }
    for (; i < count; ++i) {
        out[i] = BlendOne(a[i], b[i], weights[i]);
    }
}

} // namespace kit
