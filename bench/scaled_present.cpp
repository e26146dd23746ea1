// The game loop of WinMain on one virtual X server per screen size, timed
// present by present, with the CPU time of this process (the game and its
// threads) and of the X server.
#include "scaled_present.h"

#include "bench_timing.h"
#include "frame_values.h"
#include "kit.h"
#include "kit_test_hooks.h"
#include "phases.h"
#include "virtual_display.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// Presents in this first stretch of a run are not counted: the first
// present sends the whole window, and the threads that scale start.
constexpr double kStartupSeconds = 1.0;
// Where the pointer is held to scroll: inside the edge bands, level with the view.
constexpr std::int32_t kLeftBand = 5;
constexpr std::int32_t kRightBand = SCREEN_W - 5;
constexpr std::int32_t kScrollRow = 300;

// Holds the pointer in the left or the right edge band, and turns to the
// other side once the view has reached the park's edge, so that the view
// scrolls the whole run.
class EdgeHold {
public:
    void Next(const FrameValues& fv)
    {
        const bool turn = left_ ? fv.viewx <= 0 : fv.viewx >= fv.parkw - SCREEN_W;
        if (!placed_ || turn) {
            left_ = placed_ ? !left_ : left_;
            MoveMouseTo(left_ ? kLeftBand : kRightBand, kScrollRow);
            placed_ = true;
        }
    }

private:
    bool placed_ = false;
    bool left_ = true;
};

bool RunGameLoop(double seconds, pid_t server, bool scroll, bench::LoopFigures* figures)
{
    kit_hooks::DisableInstanceLock();
    if (StartKit() != 0) {
        return false;
    }
    FrameValues fv;
    if (StartUp(fv) != 0) {
        EndKit();
        return false;
    }
    MoveMouseTo(SCREEN_W / 2, SCREEN_H / 2);
    EdgeHold hold;
    std::vector<double> presentTimes;
    const double start = bench::NowMicroseconds();
    double cpuStart = 0.0;
    double serverStart = 0.0;
    while (KeepRunning(fv) == 1) {
        if (scroll) {
            hold.Next(fv);
        }
        RunFrame(fv);
        const double now = bench::NowMicroseconds();
        if ((now - start) / 1e6 < kStartupSeconds) {
            continue;
        }
        presentTimes.push_back(now);
        if (presentTimes.size() == 1) {
            cpuStart = bench::CpuSeconds(getpid());
            serverStart = bench::CpuSeconds(server);
        }
        if ((presentTimes.back() - presentTimes.front()) / 1e6 >= seconds) {
            break;
        }
    }
    const double cpuEnd = bench::CpuSeconds(getpid());
    const double serverEnd = bench::CpuSeconds(server);
    EndKit();
    if (presentTimes.size() < 2) {
        return false;
    }
    const double wall = (presentTimes.back() - presentTimes.front()) / 1e6;
    figures->seconds = wall;
    figures->presents = presentTimes.size();
    figures->perSecond = static_cast<double>(presentTimes.size() - 1) / wall;
    for (std::size_t i = 1; i < presentTimes.size(); ++i) {
        const double ms = (presentTimes[i] - presentTimes[i - 1]) / 1000.0;
        figures->longestMs = std::max(figures->longestMs, ms);
        figures->over20Ms += ms > 20.0 ? 1 : 0;
    }
    figures->cpuPercent = 100.0 * (cpuEnd - cpuStart) / wall;
    figures->serverCpuPercent = 100.0 * (serverEnd - serverStart) / wall;
    return true;
}

bool MeasureOne(const char* xvfb, int width, int height, double seconds,
                bench::SizeFigures* figures)
{
    bench::VirtualDisplay display(xvfb, width, height);
    if (display.Name().empty()) {
        std::fprintf(stderr, "pacing-bench: Xvfb at %dx%d did not start: %s\n", width, height,
                     display.Error().c_str());
        return false;
    }
    display.UseForSdl();
    figures->width = width;
    figures->height = height;
    struct Run {
        bool scroll;
        bool whole;
        bench::LoopFigures* into;
    };
    const Run runs[] = {{false, false, &figures->rest},
                        {false, true, &figures->restWhole},
                        {true, false, &figures->scroll},
                        {true, true, &figures->scrollWhole}};
    bool ran = true;
    for (const Run& run : runs) {
        kit_hooks::PresentWholeFrames(run.whole);
        const double length = run.scroll ? seconds / 2 : seconds;
        if (!RunGameLoop(length, display.Pid(), run.scroll, run.into)) {
            std::fprintf(stderr, "pacing-bench: the game did not run on %s (%dx%d)\n",
                         display.Name().c_str(), width, height);
            ran = false;
            break;
        }
    }
    kit_hooks::PresentWholeFrames(false);
    return ran;
}

} // namespace

namespace bench {

bool MeasureScreenSizes(const char* xvfb, double seconds, std::vector<SizeFigures>* sizes)
{
    for (const auto& size : kScreenSizes) {
        SizeFigures figures;
        if (!MeasureOne(xvfb, size[0], size[1], seconds, &figures)) {
            return false;
        }
        sizes->push_back(figures);
    }
    return true;
}

} // namespace bench
