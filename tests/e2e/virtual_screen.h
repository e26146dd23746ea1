// A virtual X server (Xvfb) of 1280 x 800 x 24 on a display number it
// picks itself, real X input into it (xdotool) and screenshots of it
// (ImageMagick's import).
#pragma once

#include "picture.h"
#include "xvfb_server.h"

#include <string>
#include <vector>

class VirtualScreen {
public:
    // Starts the server and waits (bounded) until it takes connections.
    bool Start(const std::string& logPath);
    // SIGTERM then SIGKILL; also done by the destructor.
    void Stop() { server_.Stop(); }
    // ":N", for DISPLAY.
    const std::string& Display() const { return server_.Display(); }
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

    XvfbServer server_;
    std::string error_;
};
