// The presents of a game run as its kit counts them (a newline appended to
// the file that POBBIN_PRESENT_LOG names for each present shown), and the
// one wait on them that the tests driving the real game share.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class PresentCount {
public:
    using Clock = std::chrono::steady_clock;

    // The variable that names the file, for the game's environment.
    static constexpr const char* kVariable = "POBBIN_PRESENT_LOG";
    // A minute from now: the bound of any wait on the game, there to end a
    // hung run, not to set a pace.
    static Clock::time_point Deadline();

    explicit PresentCount(std::string path = "") : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    // The presents so far; 0 until the game has made the file.
    std::int64_t Now() const;
    // When the last present was counted (the file's change time); false
    // if there has been none.
    bool LastPresentAt(std::chrono::system_clock::time_point* when) const;
    // Waits until at least `n` presents have been made, `deadline` passes
    // or `givesUp` (if any) says the wait is pointless, e.g. because the
    // game ended; gives the count seen last.
    std::int64_t WaitFor(std::int64_t n, Clock::time_point deadline,
                         const std::function<bool()>& givesUp = {}) const;

private:
    std::string path_;
};
