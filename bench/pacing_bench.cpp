// Frame pacing and the present's cost in virtual X servers: the game's own
// loop on the real kit at five screen sizes, resting and scrolling, with
// presents of what changed against the whole-frame path; then the real
// program at 1280 x 800, measured from outside, ended by SIGTERM.
#include "bench_timing.h"
#include "child_process.h"
#include "scaled_present.h"
#include "virtual_display.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The game's start-up is kept out of the CPU figure by waiting this long before the first sample.
constexpr double kStartupSeconds = 1.0;
// The targets: sixty presents a second at every size, the present of what
// changed at most half the whole frame's CPU at 1280 x 800, and the
// picture 1:1 with bars within a tenth of the CPU without them.
constexpr double kLowestPerSecond = 59.0;
constexpr double kHighestPerSecond = 61.0;
constexpr double kRestRatioLimit = 0.5;
constexpr double kBarsRatioLimit = 1.1;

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
    // CPU is sampled twice and divided by the wall time between the samples: 3 CPU seconds over 10
    // wall seconds gives 30 %.
    const double startWall = bench::NowMicroseconds();
    const double startCpu = bench::CpuSeconds(game.Pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double endCpu = bench::CpuSeconds(game.Pid());
    const double wall = (bench::NowMicroseconds() - startWall) / 1e6;
    // SIGTERM goes only after both samples, so the game's shutdown work is not counted.
    game.SendSignal(SIGTERM);
    // Waits at most five seconds; a game still running then makes the measurement fail with
    // cpuPercent and status untouched.
    const ChildExit end = game.WaitFor(std::chrono::seconds(5));
    if (!end.ended) {
        std::fprintf(stderr, "pacing-bench: the game did not end after SIGTERM\n");
        return false;
    }
    *status = end.exited ? end.code : 128 + end.signal;
    // The status is already written, so a failed CPU read still reports how the game ended: an
    // exit code as it is, a signal as 128 plus its number, such as 143 for SIGTERM.
    if (startCpu < 0.0 || endCpu < 0.0) {
        return false;
    }
    *cpuPercent = 100.0 * (endCpu - startCpu) / wall;
    return true;
}

// Game plus X server CPU, so a present that only moves work into the server does not look cheaper.
double Both(const bench::LoopFigures& f)
{
    return f.cpuPercent + f.serverCpuPercent;
}

double Ratio(double a, double b)
{
    // A zero or negative b gives 0 rather than a division.
    return b > 0.0 ? a / b : 0.0;
}

bool Paced(const bench::LoopFigures& f)
{
    // Both bounds are inclusive: 59.0 to 61.0 presents a second.
    return f.perSecond >= kLowestPerSecond && f.perSecond <= kHighestPerSecond;
}

// The member pointers pick which LoopFigures of each size is the changed-parts run and which the
// whole-frame run, so one table serves resting and scrolling; ratio columns divide changed by
// whole, so 12 % against 30 % prints 0.40.
void PrintCase(const char* title, const std::vector<bench::SizeFigures>& sizes,
               bench::LoopFigures bench::SizeFigures::*changed,
               bench::LoopFigures bench::SizeFigures::*whole)
{
    std::printf("%s\n", title);
    std::printf("  screen      | changed parts: presents/s, CPU game + X server | whole frames: "
                "presents/s, CPU game + X server | CPU ratio game, X, both | longest ms\n");
    for (const bench::SizeFigures& s : sizes) {
        const bench::LoopFigures& c = s.*changed;
        const bench::LoopFigures& w = s.*whole;
        std::printf("  %4d x %4d | %6.2f  %5.1f %% + %5.1f %% | %6.2f  %5.1f %% + %5.1f %% | "
                    "%.2f, %.2f, %.2f | %.1f / %.1f\n",
                    s.width, s.height, c.perSecond, c.cpuPercent, c.serverCpuPercent, w.perSecond,
                    w.cpuPercent, w.serverCpuPercent, Ratio(c.cpuPercent, w.cpuPercent),
                    Ratio(c.serverCpuPercent, w.serverCpuPercent), Ratio(Both(c), Both(w)),
                    c.longestMs, w.longestMs);
    }
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 10.0;
    // --seconds is read only when a value follows it; atof gives 0 for text that is not a number,
    // and the check below rejects that.
    if (argc > 2 && std::strcmp(argv[1], "--seconds") == 0) {
        seconds = std::atof(argv[2]);
    }
    if (seconds < 2.0 || chdir(POBBIN_BENCH_DATA) != 0) {
        std::fprintf(stderr, "usage: pacing-bench [--seconds N >= 2], with data in %s\n",
                     POBBIN_BENCH_DATA);
        return 1;
    }
    std::vector<bench::SizeFigures> sizes;
    // Each size runs on its own Xvfb before the real program starts; on failure MeasureScreenSizes
    // has already printed the reason.
    if (!bench::MeasureScreenSizes(POBBIN_XVFB, seconds, &sizes)) {
        return 1;
    }
    // A separate server at the default 1280 x 800 for the real program, whose process gets the
    // environment UseForSdl sets.
    bench::VirtualDisplay display(POBBIN_XVFB);
    if (display.Name().empty()) {
        std::fprintf(stderr, "pacing-bench: Xvfb did not start: %s\n", display.Error().c_str());
        return 1;
    }
    display.UseForSdl();
    double realCpu = 0.0;
    int realStatus = -1;
    const bool realRan = RunRealProgram(seconds, &realCpu, &realStatus);

    std::printf("game loop on the real kit under Xvfb, CPU in %% of one core\n");
    PrintCase("pointer at rest:", sizes, &bench::SizeFigures::rest,
              &bench::SizeFigures::restWhole);
    PrintCase("scrolling, pointer held in an edge band:", sizes, &bench::SizeFigures::scroll,
              &bench::SizeFigures::scrollWhole);
    if (realRan) {
        std::printf("real program at 1280 x 800, %.0f s: CPU %.1f %%, status %d after SIGTERM\n",
                    seconds, realCpu, realStatus);
    } else {
        std::printf("real program: could not be measured\n");
    }

    bool paced = true;
    // Only the changed-parts runs, resting and scrolling, must be paced; the whole-frame runs are
    // printed but not judged.
    for (const bench::SizeFigures& s : sizes) {
        paced = paced && Paced(s.rest) && Paced(s.scroll);
    }
    // The indices follow kScreenSizes: 0 is 1280 x 800 and 1 is 1280 x 1024.
    const bench::SizeFigures& native = sizes[0];
    const bench::SizeFigures& bars = sizes[1];
    const double restRatio = Ratio(Both(native.rest), Both(native.restWhole));
    const double barsRatio = Ratio(Both(bars.rest), Both(native.rest));
    std::printf("60 presents a second at every size, resting and scrolling: %s\n",
                paced ? "yes" : "no");
    std::printf("CPU at 1280 x 800 against the whole-frame path: %.2f (target <= %.2f)\n",
                restRatio, kRestRatioLimit);
    std::printf("CPU at 1280 x 1024 against 1280 x 800: %.2f (target <= %.2f)\n", barsRatio,
                kBarsRatioLimit);
    // The exit status is 0 only when every target holds and the real program answered SIGTERM with
    // status 0.
    const bool met = paced && restRatio <= kRestRatioLimit && barsRatio <= kBarsRatioLimit &&
                     realRan && realStatus == 0;
    return met ? 0 : 1;
}
