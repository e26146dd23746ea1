// What the time section of the kit gives the rest of the kit: the seeding
// of the one random generator.
#pragma once

#include <cstdint>

namespace kit {

// Restarts the generator's sequence from this seed; StartKit seeds it from
// ReadMilliseconds.
void SeedRandom(std::uint32_t seed);

} // namespace kit
