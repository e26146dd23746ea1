// Runs the real game as a child process in a given directory and
// environment, and reports how it ended, what it said and what it cost.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ChildResult {
    bool exited = false;    // ended by exit, not by a signal
    int status = -1;        // the exit status when exited
    bool hung = false;      // still running at the guard and killed
    std::string said;       // everything it wrote to stderr
    double seconds = 0.0;   // wall time from start to end
    long peakKb = 0;        // peak resident memory (ru_maxrss)
};

struct ChildRun {
    std::string program;
    std::string directory;
    // Variables set (the last value for a name wins) and removed (even if set).
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> unset;
    // When positive, SIGTERM once the game has made this many presents
    // (counted by the kit into a file of the directory).
    std::int64_t terminateAfterPresents = 0;
    // Killed as hung after this many seconds: a bound for a game that
    // hangs, not a pace.
    double guard = 60.0;
};

ChildResult RunChild(const ChildRun& run);

// The headless environment: dummy drivers and a runtime directory of its
// own for the single-instance lock.
ChildRun HeadlessRun(const std::string& directory);

// The lines of a text, without their line ends.
std::vector<std::string> LinesOf(const std::string& text);
