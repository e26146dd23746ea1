// One run of the real game in its own virtual X server: a scratch
// directory for screenshots, logs and the game's lock, the game started in
// the data directory, and screenshots that are kept for CI on failure.
#pragma once

#include "child_process.h"
#include "picture.h"
#include "present_count.h"
#include "virtual_screen.h"

#include <chrono>
#include <cstdint>
#include <string>

enum class AudioChoice { Dummy, KitFallback };

class GameSession {
public:
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    // Says the presents a second the game made, ends the game and the
    // server and removes the scratch directory.
    ~GameSession();

    // Starts server (and window manager) and game and waits (bounded) for
    // the first picture.
    bool Start(const std::string& name, AudioChoice audio, const ScreenSetup& setup = {});
    const std::string& LastError() const { return error_; }

    VirtualScreen& Screen() { return screen_; }
    ChildProcess& Game() { return game_; }
    // The picture that ended Start's wait.
    const Picture& FirstPicture() const { return first_; }

    // The presents the game has made so far.
    std::int64_t Presents();
    // Waits until the game has made at least `n` presents; false (see
    // LastError) if it ended first or the deadline passed.
    bool WaitForPresents(std::int64_t n,
                         PresentCount::Clock::time_point deadline = PresentCount::Deadline());

    // A screenshot named after `label`; false (see LastError) if it failed.
    bool Shot(const std::string& label, Picture* picture);
    // Copies the screenshot and the game's log into the artefact directory
    // and returns a message naming both, for a failed check.
    std::string Keep(const Picture& picture);
    // The last lines of the game's output.
    std::string LogTail() const;
    // All the game has written to stdout and stderr so far.
    std::string Output() const;
    // The game's XDG_RUNTIME_DIR, where it keeps its lock.
    std::string RuntimeDir() const { return scratch_ + "/xdg"; }

private:
    bool WaitForFirstPicture();
    void ReportSpeed();

    std::string name_;
    std::string scratch_;
    std::string error_;
    int shots_ = 0;
    VirtualScreen screen_;
    ChildProcess game_;
    Picture first_;
    PresentCount presents_;
    // The first count seen and when, for the rate at the end.
    std::int64_t firstCount_ = -1;
    std::chrono::system_clock::time_point firstAt_;
};

// Reads the data image `name` (e.g. "park.png") from the game's data
// directory; false with *error saying why it cannot.
bool LoadDataImage(const std::string& name, Picture* picture, std::string* error);
