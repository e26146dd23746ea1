// Small timing helpers shared by the benchmarks: a microsecond stopwatch,
// the median of a set of samples and the median time of a step.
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

// The median time of `count` calls of `step`, in microseconds.
template <typename Step>
double MedianMicroseconds(int count, Step step)
{
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        const double start = NowMicroseconds();
        step();
        samples.push_back(NowMicroseconds() - start);
    }
    return Median(samples);
}

} // namespace bench
