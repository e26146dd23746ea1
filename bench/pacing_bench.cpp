// Frame pacing in a virtual X server: the game's own loop on the real kit
// for a minute, with the time of every present, its CPU use and the X
// server's; then the real program for as long, measured from outside; then
// the present's CPU cost at other screen sizes, scaled to fit.
#include "bench_timing.h"
#include "child_process.h"
#include "frame_values.h"
#include "kit.h"
#include "kit_test_hooks.h"
#include "phases.h"
#include "scaled_present.h"
#include "virtual_display.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Intervals this long after the first presents would show as a stutter.
constexpr double kStartupSeconds = 1.0;
// The scaled present may cost this much more than SDL's nearest stretch.
constexpr double kScaledPresentLimit = 1.5;

struct LoopFigures {
    double seconds = 0.0;
    std::size_t presents = 0;
    double perSecond = 0.0;
    double longestMs = 0.0;
    std::size_t over20Ms = 0;
    double cpuPercent = 0.0;
    double serverCpuPercent = 0.0;
};

// The frame loop of WinMain, stopped after `seconds` of presents.
bool RunGameLoop(double seconds, pid_t server, LoopFigures* figures)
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
    std::vector<double> presentTimes;
    double cpuStart = 0.0;
    double serverStart = 0.0;
    while (KeepRunning(fv) == 1) {
        RunFrame(fv);
        presentTimes.push_back(bench::NowMicroseconds());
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

    const double first = presentTimes.front();
    const double wall = (presentTimes.back() - first) / 1e6;
    figures->seconds = wall;
    figures->presents = presentTimes.size();
    figures->perSecond = wall > 0.0 ? static_cast<double>(presentTimes.size() - 1) / wall : 0.0;
    for (std::size_t i = 1; i < presentTimes.size(); ++i) {
        if ((presentTimes[i - 1] - first) / 1e6 < kStartupSeconds) {
            continue;
        }
        const double ms = (presentTimes[i] - presentTimes[i - 1]) / 1000.0;
        figures->longestMs = std::max(figures->longestMs, ms);
        figures->over20Ms += ms > 20.0 ? 1 : 0;
    }
    figures->cpuPercent = wall > 0.0 ? 100.0 * (cpuEnd - cpuStart) / wall : 0.0;
    figures->serverCpuPercent = wall > 0.0 ? 100.0 * (serverEnd - serverStart) / wall : 0.0;
    return true;
}

// The real program from outside: CPU over `seconds` after its start-up,
// then SIGTERM, which it must answer by ending with status 0.
bool RunRealProgram(double seconds, double* cpuPercent, int* status)
{
    ChildProcess game;
    SpawnRequest request;
    request.argv = {POBBIN_GAME};
    std::string why;
    if (!game.Start(request, &why)) {
        std::fprintf(stderr, "pacing-bench: %s\n", why.c_str());
        return false;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kStartupSeconds));
    const double startWall = bench::NowMicroseconds();
    const double startCpu = bench::CpuSeconds(game.Pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double endCpu = bench::CpuSeconds(game.Pid());
    const double wall = (bench::NowMicroseconds() - startWall) / 1e6;
    game.SendSignal(SIGTERM);
    const ChildExit end = game.WaitFor(std::chrono::seconds(5));
    if (!end.ended) {
        std::fprintf(stderr, "pacing-bench: the game did not end after SIGTERM\n");
        return false;
    }
    *status = end.exited ? end.code : 128 + end.signal;
    if (startCpu < 0.0 || endCpu < 0.0) {
        return false;
    }
    *cpuPercent = 100.0 * (endCpu - startCpu) / wall;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 60.0;
    if (argc > 2 && std::strcmp(argv[1], "--seconds") == 0) {
        seconds = std::atof(argv[2]);
    }
    if (seconds <= kStartupSeconds || chdir(POBBIN_BENCH_DATA) != 0) {
        std::fprintf(stderr, "usage: pacing-bench [--seconds N > 1], with data in %s\n",
                     POBBIN_BENCH_DATA);
        return 1;
    }
    bench::VirtualDisplay display(POBBIN_XVFB);
    if (display.Name().empty()) {
        std::fprintf(stderr, "pacing-bench: Xvfb did not start: %s\n", display.Error().c_str());
        return 1;
    }
    display.UseForSdl();

    LoopFigures loop;
    if (!RunGameLoop(seconds, display.Pid(), &loop)) {
        std::fprintf(stderr, "pacing-bench: the game did not start on %s\n",
                     display.Name().c_str());
        return 1;
    }
    double realCpu = 0.0;
    int realStatus = -1;
    const bool realRan = RunRealProgram(seconds, &realCpu, &realStatus);

    std::printf("game loop on the real kit, %.1f s on display %s\n", loop.seconds,
                display.Name().c_str());
    std::printf("  presents: %zu, %.2f a second\n", loop.presents, loop.perSecond);
    std::printf("  longest interval after the first %.0f s: %.2f ms (%zu over 20 ms)\n",
                kStartupSeconds, loop.longestMs, loop.over20Ms);
    std::printf("  CPU: %.1f %% of one core (the X server: %.1f %%)\n", loop.cpuPercent,
                loop.serverCpuPercent);
    if (realRan) {
        std::printf("real program, %.0f s: CPU %.1f %% of one core, status %d after SIGTERM\n",
                    seconds, realCpu, realStatus);
    } else {
        std::printf("real program: could not be measured\n");
    }
    std::vector<bench::PresentCost> costs;
    const bool sizesRan = bench::MeasurePresentCosts(POBBIN_XVFB, &costs);
    bool sizesMet = sizesRan;
    std::printf("one present's CPU at other screen sizes, against SDL's nearest-pixel stretch:\n");
    for (const bench::PresentCost& cost : costs) {
        std::printf("  %4d x %4d: %7.0f us, nearest %7.0f us: %.2f x (target <= %.1f)\n", cost.width,
                    cost.height, cost.keptUs, cost.nearestUs, cost.ratio, kScaledPresentLimit);
        sizesMet = sizesMet && cost.ratio <= kScaledPresentLimit;
    }
    if (!sizesRan) {
        std::printf("  could not be measured\n");
    }
    std::printf("presents/s: %.2f\n", loop.perSecond);
    std::printf("longest interval ms: %.2f\n", loop.longestMs);
    std::printf("cpu %%: %.1f\n", realRan ? std::max(loop.cpuPercent, realCpu) : loop.cpuPercent);
    const bool met = loop.perSecond >= 59.0 && loop.perSecond <= 61.0 && loop.longestMs <= 20.0 &&
                     loop.cpuPercent <= 10.0 && realRan && realCpu <= 10.0 && realStatus == 0 &&
                     sizesMet;
    return met ? 0 : 1;
}
