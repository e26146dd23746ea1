// The 31-bit millisecond counter (the system's uptime, or the manual clock),
// the seed that StartKit takes from it, and the random numbers.
#include "kit_fixture.h"

#include <time.h>

#include <chrono>
#include <climits>
#include <optional>
#include <random>
#include <thread>

namespace {

using TimeTest = KitTest;

constexpr std::int64_t kCounterMask = 0x7FFFFFFF;

// The system's uptime in milliseconds, unmasked.
std::int64_t UptimeMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// How far a 31-bit reading lies past the uptime `from`, across a restart.
std::int64_t ReadingPast(std::int64_t from, std::int32_t reading)
{
    return (std::int64_t{reading} - from) & kCounterMask;
}

// The uptime from `from` to `to` whose masked value seeds a generator that
// gives `firstDraw` first; none if no reading in that span does.
std::optional<std::int64_t> SeedBetween(std::int64_t from, std::int64_t to, std::int32_t firstDraw)
{
    for (std::int64_t ms = from; ms <= to; ++ms) {
        std::mt19937 candidate(static_cast<std::uint32_t>(ms & kCounterMask));
        if (static_cast<std::int32_t>(candidate() >> 1) == firstDraw) {
            return ms;
        }
    }
    return std::nullopt;
}

TEST_F(TimeTest, CounterIsMaskedTo31Bits)
{
    const struct {
        std::int64_t ms;
        std::int32_t reads;
    } cases[] = {
        {0, 0},
        {2147483647, 2147483647},
        {2147483648LL, 0},
        {2147483648LL + 5, 5},
        {4294967296LL + 7, 7},
    };
    for (const auto& c : cases) {
        kit_hooks::UseManualClock(c.ms, false);
        EXPECT_EQ(ReadMilliseconds(), c.reads) << c.ms;
    }
}

TEST_F(TimeTest, RealCounterIsTheSystemsUptime)
{
    kit_hooks::UseRealClock();
    for (int i = 0; i < 3; ++i) {
        const std::int64_t before = UptimeMs();
        const std::int32_t reading = ReadMilliseconds();
        const std::int64_t after = UptimeMs();
        EXPECT_LE(ReadingPast(before, reading), after - before);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST_F(TimeTest, PresentsAdvanceTheManualClockByExactSixtieths)
{
    kit_hooks::UseManualClock(1000, true);
    const std::int32_t expected[] = {1016, 1033, 1050, 1066, 1083, 1100};
    for (std::int32_t ms : expected) {
        PresentFrame();
        EXPECT_EQ(ReadMilliseconds(), ms);
    }
    kit_hooks::AdvanceManualClock(-100);
    EXPECT_EQ(ReadMilliseconds(), 1000);
}

TEST_F(TimeTest, RealClockRunsAndPresentsKeepToSixtyASecond)
{
    kit_hooks::UseRealClock();
    const std::int32_t start = ReadMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GE(ReadMilliseconds() - start, 45);
    // No retrace under the dummy driver: the clock paces the presents.
    PresentFrame();
    const auto first = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        PresentFrame();
    }
    const auto took = std::chrono::steady_clock::now() - first;
    // Presents keep to a 1/60 s grid, so a late wake before `first` is made
    // up by a shorter next interval: allow one period of that, no more.
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 19 * 1000 / 60 - 1);
}

TEST_F(TimeTest, RandomStaysInRangeAndCoversIt)
{
    const std::int32_t maxima[] = {0, 1, 2, 6, 99};
    for (std::int32_t max : maxima) {
        std::vector<std::int32_t> seen(static_cast<std::size_t>(max) + 1, 0);
        const std::int32_t draws = 2000 * (max + 1);
        for (std::int32_t i = 0; i < draws; ++i) {
            const std::int32_t r = RandomUpTo(max);
            ASSERT_GE(r, 0);
            ASSERT_LE(r, max);
            ++seen[static_cast<std::size_t>(r)];
        }
        for (std::int32_t count : seen) {
            EXPECT_GT(count, 1700) << "max " << max;
            EXPECT_LT(count, 2300) << "max " << max;
        }
    }
    for (int i = 0; i < 1000; ++i) {
        EXPECT_GE(RandomUpTo(INT32_MAX), 0);
    }
}

TEST_F(TimeTest, EveryCallTakesOneDrawAndNegativeMaxGivesZero)
{
    const std::uint32_t seed = 4711;
    kit_hooks::SeedRandom(seed);
    const std::int32_t maxima[] = {5, -1, 0, INT32_MIN, 1000, -7, INT32_MAX, 3};
    std::int32_t calls = 0;
    for (int round = 0; round < 10; ++round) {
        for (std::int32_t max : maxima) {
            const std::int32_t r = RandomUpTo(max);
            if (max < 0) {
                EXPECT_EQ(r, 0);
            }
            ++calls;
        }
    }
    std::mt19937 reference(seed);
    reference.discard(static_cast<unsigned long long>(calls));
    // With max = 2^31 - 1 the draw is the generator's output halved.
    EXPECT_EQ(RandomUpTo(INT32_MAX), static_cast<std::int32_t>(reference() >> 1));
}

TEST(TimeSeedTest, StartSeedsTheGeneratorFromTheClock)
{
    kit_hooks::UseHeadlessRun(12345, false);
    ASSERT_EQ(StartKit(), 0);
    std::mt19937 reference(12345);
    EXPECT_EQ(RandomUpTo(INT32_MAX), static_cast<std::int32_t>(reference() >> 1));
    EndKit();
}

TEST(TimeSeedTest, StartsAFewMillisecondsApartTakeTheUptimeAsSeed)
{
    kit_hooks::UseDummyDrivers();
    kit_hooks::DisableInstanceLock();
    kit_hooks::UseRealClock();
    std::int64_t seeds[2] = {};
    for (std::int64_t& seed : seeds) {
        const std::int64_t before = UptimeMs();
        ASSERT_EQ(StartKit(), 0);
        const std::int32_t first = RandomUpTo(INT32_MAX);
        const std::int64_t after = UptimeMs();
        EndKit();
        const std::optional<std::int64_t> found = SeedBetween(before, after, first);
        ASSERT_TRUE(found.has_value()) << "no uptime from " << before << " to " << after
                                       << " gives the first draw " << first;
        seed = *found;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    EXPECT_GT(seeds[1], seeds[0]);
}

} // namespace
