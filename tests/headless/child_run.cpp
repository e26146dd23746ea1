// A child process with its stderr captured through a pipe, started through
// the small launcher that measures its peak memory.
#include "child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef POBBIN_GAME
#define POBBIN_GAME "pobbin-park"
#endif
#ifndef POBBIN_PEAK
#define POBBIN_PEAK "headless-peak"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] void BecomeGame(const ChildRun& run, int errWrite)
{
    // Its own group, so that a hung game dies with its launcher.
    setpgid(0, 0);
    dup2(errWrite, STDERR_FILENO);
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
    }
    for (const std::string& name : run.unset) {
        unsetenv(name.c_str());
    }
    for (const auto& [name, value] : run.set) {
        if (!name.empty()) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    if (chdir(run.directory.c_str()) != 0) {
        _exit(126);
    }
    const std::string peakFile = run.directory + "/peak-kb";
    execl(POBBIN_PEAK, POBBIN_PEAK, peakFile.c_str(), run.program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// Reads what is there on the pipe; false at its end.
bool Drain(int fd, std::string* into)
{
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    into->append(buffer, static_cast<std::size_t>(got));
    return true;
}

} // namespace

ChildResult RunChild(const ChildRun& run)
{
    ChildResult result;
    int pipeFds[2] = {-1, -1};
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return result;
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        BecomeGame(run, pipeFds[1]);
    }
    close(pipeFds[1]);
    if (pid > 0) {
        setpgid(pid, pid);
    }
    if (pid < 0) {
        close(pipeFds[0]);
        return result;
    }
    bool open = true;
    bool terminated = false;
    int status = 0;
    while (true) {
        struct pollfd wanted {pipeFds[0], POLLIN, 0};
        if (open && poll(&wanted, 1, 10) > 0) {
            open = Drain(pipeFds[0], &result.said);
        } else if (!open) {
            usleep(10000);
        }
        const double elapsed = SecondsSince(start);
        if (run.terminateAfter > 0.0 && !terminated && elapsed >= run.terminateAfter) {
            kill(pid, SIGTERM);
            terminated = true;
        }
        if (elapsed >= run.guard && !result.hung) {
            kill(-pid, SIGKILL);
            result.hung = true;
        }
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
    }
    result.seconds = SecondsSince(start);
    while (open) {
        open = Drain(pipeFds[0], &result.said);
    }
    close(pipeFds[0]);
    std::ifstream peak(run.directory + "/peak-kb");
    peak >> result.peakKb;
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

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
