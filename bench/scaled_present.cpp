// Present costs at other screen sizes: one virtual X server per size, the
// game's first frame drawn once, then rounds of presents that alternate
// between the kit's present and the nearest-pixel hook.
#include "scaled_present.h"

#include "bench_timing.h"
#include "frame_values.h"
#include "kit.h"
#include "kit_test_hooks.h"
#include "phases.h"
#include "virtual_display.h"

#include <time.h>

#include <cstdio>

namespace {

constexpr int kRounds = 30;
constexpr int kPresentsPerRound = 10;
constexpr int kWarmPresents = 10;

// CPU time of this thread alone: the present runs on it, while SDL's audio
// thread mixes on another.
double ThreadCpuMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double MedianPresentCpu(bool nearest)
{
    kit_hooks::ForceNearestScaling(nearest);
    std::vector<double> samples;
    for (int i = 0; i < kPresentsPerRound; ++i) {
        const double start = ThreadCpuMicroseconds();
        PresentFrame();
        samples.push_back(ThreadCpuMicroseconds() - start);
    }
    return bench::Median(samples);
}

bool MeasureOne(const char* xvfb, int width, int height, bench::PresentCost* cost)
{
    bench::VirtualDisplay display(xvfb, width, height);
    if (display.Name().empty()) {
        std::fprintf(stderr, "pacing-bench: Xvfb at %dx%d did not start: %s\n", width, height,
                     display.Error().c_str());
        return false;
    }
    display.UseForSdl();
    kit_hooks::DisableInstanceLock();
    // Presents that do not wait for the next frame's time.
    kit_hooks::UseManualClock(0, true);
    if (StartKit() != 0) {
        kit_hooks::UseRealClock();
        return false;
    }
    FrameValues fv;
    const bool started = StartUp(fv) == 0;
    if (started) {
        kit_hooks::SkipPresents(true);
        RunFrame(fv);
        kit_hooks::SkipPresents(false);
        for (int i = 0; i < kWarmPresents; ++i) {
            PresentFrame();
        }
        std::vector<double> kept;
        std::vector<double> nearest;
        std::vector<double> ratios;
        for (int r = 0; r < kRounds; ++r) {
            kept.push_back(MedianPresentCpu(false));
            nearest.push_back(MedianPresentCpu(true));
            ratios.push_back(kept.back() / nearest.back());
        }
        *cost = bench::PresentCost{width, height, bench::Median(kept), bench::Median(nearest),
                                   bench::Median(ratios)};
    }
    kit_hooks::ForceNearestScaling(false);
    EndKit();
    kit_hooks::UseRealClock();
    return started;
}

} // namespace

namespace bench {

bool MeasurePresentCosts(const char* xvfb, std::vector<PresentCost>* costs)
{
    for (const auto& size : kPresentSizes) {
        PresentCost cost;
        if (!MeasureOne(xvfb, size[0], size[1], &cost)) {
            return false;
        }
        costs->push_back(cost);
    }
    return true;
}

} // namespace bench
