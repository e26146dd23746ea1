// Sample decodes, counted for the test hooks.
#pragma once

#include <cstdint>

namespace kit {

std::int64_t SampleDecodeTotal();

} // namespace kit
