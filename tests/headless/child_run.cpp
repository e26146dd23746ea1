// The game as a child process with its stderr in a file of its directory,
// started through the small launcher that measures its peak memory.
#include "child_run.h"

#include "child_process.h"
#include "present_count.h"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

#ifndef POBBIN_GAME
// Program used when the build does not name the game.
#define POBBIN_GAME "pobbin-park"
#endif
#ifndef POBBIN_PEAK
#define POBBIN_PEAK "headless-peak"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for any SIGKILLed process to be reaped.
constexpr auto kReapLimit = std::chrono::seconds(10);

// What is left until `end`, for a bounded wait.
std::chrono::milliseconds Until(Clock::time_point end)
{
    // Negative once `end` has passed; the cast truncates to whole milliseconds.
    return std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
}

std::string FileText(const std::string& path)
{
    // A file that cannot be opened yields an empty string.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// Runs the launcher with the peak file path and then the program. Only stderr goes to the file in
// the run directory. The present-count path is passed in the environment only when a present limit
// is asked for.
ChildResult RunChild(const ChildRun& run)
{
    const std::string peakFile = run.directory + "/peak-kb";
    const std::string errFile = run.directory + "/stderr";
    SpawnRequest request;
    request.argv = {POBBIN_PEAK, peakFile, run.program};
    request.setEnv = run.set;
    request.unsetEnv = run.unset;
    request.workDir = run.directory;
    request.logPath = errFile;
    request.logStderrOnly = true;
    const PresentCount presents(run.directory + "/presents");
    if (run.terminateAfterPresents > 0) {
        request.setEnv.emplace_back(PresentCount::kVariable, presents.Path());
    }

    ChildResult result;
    const Clock::time_point start = Clock::now();
    ChildProcess child;
    std::string ignored;
    // A failed start returns the default result.
    if (!child.Start(request, &ignored)) {
        return result;
    }
    // The guard, in seconds as a double, is counted from before the spawn.
    const Clock::time_point guardEnd =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(run.guard));
    // SIGTERM is sent only if the count is reached before the guard ends; a child that stops first
    // ends the wait early.
    if (run.terminateAfterPresents > 0 &&
        presents.WaitFor(run.terminateAfterPresents, guardEnd,
                         [&child] { return !child.Running(); }) >= run.terminateAfterPresents) {
        child.SendSignal(SIGTERM);
    }
    // Waits only for what is left of the guard.
    ChildExit end = child.WaitFor(Until(guardEnd));
    if (!end.ended) {
        // The launcher and the game both.
        child.SignalGroup(SIGKILL);
        result.hung = true;
        // After SIGKILL the wait is bounded by kReapLimit rather than the guard.
        end = child.WaitFor(kReapLimit);
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.said = FileText(errFile);
    std::ifstream peak(peakFile);
    peak >> result.peakKb;
    result.exited = end.exited;
    result.status = end.code;
    return result;
}

// Dummy SDL video and audio drivers let the game run without a display or sound device. The
// runtime directory is the run's own.
ChildRun HeadlessRun(const std::string& directory)
{
    ChildRun run;
    run.program = POBBIN_GAME;
    run.directory = directory;
    run.set = {{"SDL_VIDEODRIVER", "dummy"},
               {"SDL_AUDIODRIVER", "dummy"},
               {"XDG_RUNTIME_DIR", directory}};
    return run;
}

// Splits on newlines; a final newline adds no empty line, and an unterminated last line is kept.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}
