// Fuzzes the Shift-JIS conversion: any bytes give well-formed UTF-8, and
// plain ASCII passes through unchanged.
#include "input_checks.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzz::SjisInputHolds(data, size)) {
        std::abort();
    }
    return 0;
}
