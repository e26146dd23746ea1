// A virtual X server (Xvfb) of 1280 x 800 x 24 on a display number it
// picks itself, real X input into it (xdotool) and screenshots of it
// (ImageMagick's import).
#pragma once

#include "child_process.h"
#include "picture.h"

#include <string>
#include <vector>

class VirtualScreen {
public:
    // Starts the server and waits (bounded) until it takes connections.
    bool Start(const std::string& logPath);
    // SIGTERM then SIGKILL; also done by the destructor.
    void Stop() { server_.Stop(); }
    // ":N", for DISPLAY.
    std::string Display() const { return ":" + std::to_string(display_); }
    const std::string& LastError() const { return error_; }

    bool MoveTo(int x, int y);
    // Presses the left button, holds it for `holdMs`, releases it.
    bool Click(int x, int y, int holdMs);
    // Presses a key (an X keysym name such as "Escape") for `holdMs`.
    bool HoldKey(const std::string& key, int holdMs);
    // Writes a screenshot of the whole screen to `path` and reads it back.
    bool Capture(const std::string& path, Picture* picture);

private:
    bool Xdotool(const std::vector<std::string>& args);
    bool RunTool(const std::vector<std::string>& argv);

    ChildProcess server_;
    int display_ = -1;
    std::string error_;
};
