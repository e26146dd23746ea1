// Fuzzes the PNG decoder on raw bytes, with and without the game's colour key.
#include "input_checks.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzz::PngInputHolds(data, size)) {
        std::abort();
    }
    return 0;
}
