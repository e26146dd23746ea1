// A virtual X server (Xvfb) of 24-bit colour, 1280 x 800 unless asked
// otherwise, on a display number it picks itself, so that parallel runs
// never meet; stopped when the object goes.
#pragma once

#include "child_process.h"

#include <sys/types.h>

#include <string>

class XvfbServer {
public:
    // Starts `xvfb` with a screen of width x height and waits (bounded)
    // until it takes connections; its output goes to `logPath` (empty:
    // nowhere). False with LastError() set when it does not come up.
    bool Start(const std::string& xvfb, const std::string& logPath = "", int width = 1280,
               int height = 800);
    // Before Start: a white root window instead of a black one, so that a
    // screenshot tells the screen that no window covers from black drawn
    // by a program.
    void SetWhiteRoot(bool white) { whiteRoot_ = white; }
    // SIGTERM then SIGKILL; also done by the destructor.
    void Stop() { server_.Stop(); }
    // ":N", for DISPLAY; empty until Start succeeds.
    const std::string& Display() const { return display_; }
    const std::string& LastError() const { return error_; }
    pid_t Pid() const { return server_.Pid(); }

private:
    ChildProcess server_;
    std::string display_;
    std::string error_;
    bool whiteRoot_ = false;
};
