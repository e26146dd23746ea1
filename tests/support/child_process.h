// Child processes for the tests and benchmarks: started with a chosen
// working directory, environment and log file, waited for with a deadline,
// and killed when their owner goes away, so that a test can never hang.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

struct SpawnRequest {
    std::vector<std::string> argv;
    // Variables to set in the child (on top of this process's environment);
    // the last value given for a name wins.
    std::vector<std::pair<std::string, std::string>> setEnv;
    // Variables to remove from the child's environment, even if set above.
    std::vector<std::string> unsetEnv;
    // Empty: the child keeps this process's working directory.
    std::string workDir;
    // Empty: the child's stdout and stderr go to /dev/null.
    std::string logPath;
    // With a log: stdout goes to /dev/null, so that the log holds stderr alone.
    bool logStderrOnly = false;
    // A descriptor the child inherits under the same number (-1: none).
    int inheritFd = -1;
};

// How a child ended, as far as a bounded wait could tell.
struct ChildExit {
    bool ended = false;
    bool exited = false;
    int code = -1;
    int signal = 0;
    std::string Describe() const;
};

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills the child if it still runs.
    ~ChildProcess();

    // Starts the child; false with *error filled in when it cannot.
    bool Start(const SpawnRequest& request, std::string* error);
    // True while the child has not ended (reaps it when it has).
    bool Running();
    // Waits at most `limit` for the child to end.
    ChildExit WaitFor(std::chrono::milliseconds limit);
    void SendSignal(int sig) const;
    // To the child and everything it started (it leads a group of its own).
    void SignalGroup(int sig) const;
    // -1 before Start and after Stop.
    pid_t Pid() const { return pid_; }
    // SIGTERM, a short grace, then SIGKILL; always reaps.
    void Stop();

private:
    pid_t pid_ = -1;
    ChildExit exit_;
};

// Runs a short helper program to its end, killing it after `limit`;
// *error says why it could not start.
ChildExit RunToEnd(const SpawnRequest& request, std::chrono::milliseconds limit,
                   std::string* error);
