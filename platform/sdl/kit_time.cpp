// The millisecond counter (the system's uptime, or the tests' manual clock)
// and the one random generator.
#include "kit_time.h"

#include "base/hook_settings.h"
#include "kit.h"

#include <time.h>

#include <random>

namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}

} // namespace

namespace kit {

void SeedRandom(std::uint32_t seed)
{
    Generator().seed(seed);
}

} // namespace kit

std::int32_t ReadMilliseconds()
{
    const kit::HookSettings& hooks = kit::Hooks();
    std::int64_t ms = 0;
    if (hooks.manualClock) {
        // Whole presents at 1000/60 ms each, summed exactly, not rounded per frame.
        ms = hooks.manualBaseMs + hooks.manualPresents * 1000 / 60;
    } else {
        // Milliseconds since boot, not since SDL started: the generator is
        // seeded from this at the end of StartKit, and a count from SDL's
        // start lands on nearly the same few values there in every run.
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        ms = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }
    return static_cast<std::int32_t>(ms & 0x7FFFFFFF);
}

std::int32_t RandomUpTo(std::int32_t max)
{
    // Exactly one generator output per call, scaled by multiply-and-shift:
    // uniform up to a bias below 2^-32 * (max + 1), and no rejection loop
    // that would make the number of draws depend on the values drawn.
    const std::uint64_t draw = Generator()();
    if (max < 0) {
        return 0;
    }
    const std::uint64_t range = static_cast<std::uint64_t>(max) + 1;
    return static_cast<std::int32_t>((draw * range) >> 32);
}
