// Child processes with bounded waits; see child_process.h.
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The child's environment as "NAME=value" strings, built before fork so
// that the child only has to exec. A name to remove stays removed even if
// it is also set, and the last value set for a name wins.
std::vector<std::string> ChildEnvironment(const SpawnRequest& request)
{
    const auto removed = [&](const std::string& name) {
        return std::find(request.unsetEnv.begin(), request.unsetEnv.end(), name) !=
               request.unsetEnv.end();
    };
    std::vector<std::pair<std::string, std::string>> set;
    for (const auto& kv : request.setEnv) {
        if (removed(kv.first)) {
            continue;
        }
        const auto same = std::find_if(set.begin(), set.end(),
                                       [&](const auto& other) { return other.first == kv.first; });
        if (same != set.end()) {
            same->second = kv.second;
        } else {
            set.push_back(kv);
        }
    }
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(set.begin(), set.end(),
                                          [&](const auto& kv) { return kv.first == name; });
        if (!removed(name) && !replaced) {
            env.push_back(entry);
        }
    }
    for (const auto& kv : set) {
        env.push_back(kv.first + "=" + kv.second);
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> ptrs;
    for (auto& s : strings) {
        ptrs.push_back(s.data());
    }
    ptrs.push_back(nullptr);
    return ptrs;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecChild(const SpawnRequest& request, pid_t parent, int logFd, char** argv,
                            char** envp)
{
    setpgid(0, 0);
    // Its own group keeps the terminal's Ctrl-C from it, so it is told to go
    // when its owner dies instead (strictly, when the forking thread ends).
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) {
        _exit(125);
    }
    // A terminal's hang-up reaches the child as it would a game started
    // from one, even when the tests themselves run under nohup.
    signal(SIGHUP, SIG_DFL);
    if (!request.workDir.empty() && chdir(request.workDir.c_str()) != 0) {
        _exit(126);
    }
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
    }
    const int err = logFd >= 0 ? logFd : devNull;
    const int out = request.logStderrOnly ? devNull : err;
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
    }
    if (err >= 0) {
        dup2(err, STDERR_FILENO);
    }
    if (request.inheritFd >= 0) {
        fcntl(request.inheritFd, F_SETFD, 0);
    }
    execve(argv[0], argv, envp);
    _exit(127);
}

ChildExit Decode(int status)
{
    ChildExit result;
    result.ended = true;
    if (WIFEXITED(status)) {
        result.exited = true;
        result.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

} // namespace

std::string ChildExit::Describe() const
{
    if (!ended) {
        return "still running";
    }
    if (exited) {
        return "exit status " + std::to_string(code);
    }
    return "killed by signal " + std::to_string(signal);
}

ChildProcess::~ChildProcess()
{
    Stop();
}

bool ChildProcess::Start(const SpawnRequest& request, std::string* error)
{
    if (request.argv.empty()) {
        *error = "nothing to run";
        return false;
    }
    std::vector<std::string> args = request.argv;
    std::vector<std::string> env = ChildEnvironment(request);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    int logFd = -1;
    if (!request.logPath.empty()) {
        logFd = open(request.logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (logFd < 0) {
            *error = request.logPath + ": " + std::strerror(errno);
            return false;
        }
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        ExecChild(request, parent, logFd, argv.data(), envp.data());
    }
    if (logFd >= 0) {
        close(logFd);
    }
    if (pid < 0) {
        *error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    // Also set here, so that a kill of the group right after fork reaches it.
    setpgid(pid, pid);
    pid_ = pid;
    exit_ = ChildExit{};
    return true;
}

bool ChildProcess::Running()
{
    if (pid_ <= 0 || exit_.ended) {
        return false;
    }
    int status = 0;
    const pid_t got = waitpid(pid_, &status, WNOHANG);
    if (got == pid_) {
        exit_ = Decode(status);
        return false;
    }
    return got == 0;
}

ChildExit ChildProcess::WaitFor(std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (Running() && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Running();
    return exit_;
}

void ChildProcess::SendSignal(int sig) const
{
    if (pid_ > 0 && !exit_.ended) {
        kill(pid_, sig);
    }
}

void ChildProcess::SignalGroup(int sig) const
{
    if (pid_ > 0 && !exit_.ended) {
        kill(-pid_, sig);
    }
}

void ChildProcess::Stop()
{
    if (pid_ <= 0) {
        return;
    }
    if (Running()) {
        SignalGroup(SIGTERM);
        if (!WaitFor(std::chrono::milliseconds(1500)).ended) {
            SignalGroup(SIGKILL);
            WaitFor(std::chrono::milliseconds(3000));
        }
    }
    pid_ = -1;
}

ChildExit RunToEnd(const SpawnRequest& request, std::chrono::milliseconds limit, std::string* error)
{
    ChildProcess child;
    if (!child.Start(request, error)) {
        return ChildExit{};
    }
    const ChildExit result = child.WaitFor(limit);
    if (!result.ended) {
        *error = request.argv[0] + " did not end within " + std::to_string(limit.count()) + " ms";
    }
    return result;
}
