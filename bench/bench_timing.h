// Small timing helpers shared by the benchmarks: a microsecond stopwatch and
// the median of a set of samples.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline double NowMicroseconds()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::micro>(Clock::now().time_since_epoch()).count();
}

// The median is robust against the odd sample a scheduler or page fault spoils.
inline double Median(std::vector<double> samples)
{
    if (samples.empty()) {
        return 0.0;
    }
    const std::size_t middle = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(middle),
                     samples.end());
    return samples[middle];
}

} // namespace bench
