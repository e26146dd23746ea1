// A virtual X server (Xvfb) of a chosen size on a display number it picks
// itself, with or without a window manager (openbox) on it, real X input
// into it (xdotool) and screenshots of it (ImageMagick's import).
#pragma once

#include "child_process.h"
#include "picture.h"
#include "xvfb_server.h"

#include <chrono>
#include <string>
#include <vector>

// The screen a game run gets.
struct ScreenSetup {
    int width = 1280;
    int height = 800;
    bool windowManager = false;
};

class VirtualScreen {
public:
    // Starts the server (white where no window covers it) and, if asked,
    // the window manager, and waits (bounded) until each is ready. Logs and
    // tool output go to `scratchDir`.
    bool Start(const std::string& scratchDir, const ScreenSetup& setup);
    // Ends the window manager, then the server; also done by the destructor.
    void Stop();
    ~VirtualScreen() { Stop(); }
    // ":N", for DISPLAY.
    const std::string& Display() const { return server_.Display(); }
    const std::string& LastError() const { return error_; }
    int Width() const { return setup_.width; }
    int Height() const { return setup_.height; }

    bool MoveTo(int x, int y);
    // Moves the pointer to (x, y) and presses the left button there.
    bool Press(int x, int y);
    bool Release();
    // A key by its X keysym name, such as "Escape".
    bool KeyDown(const std::string& key);
    bool KeyUp(const std::string& key);
    // Where the pointer is now, in screen pixels.
    bool PointerAt(int* x, int* y);
    // The server's windows with their names and places (xwininfo's tree),
    // for a failure message about what the screen shows.
    std::string WindowTree();
    // Writes a screenshot of the whole screen to `path` and reads it back.
    bool Capture(const std::string& path, Picture* picture);

    // The id of the top-level window of that exact name.
    bool FindWindow(const std::string& name, std::string* id);
    // The window holds the keyboard focus, and sits on the root itself
    // rather than in a window manager's frame.
    bool FocusedOnRoot(const std::string& id);
    // Ways to take the window or the display from under a program: destroy
    // the window (xdotool windowclose), cut its owner's connection (xkill),
    // signal the window manager or the server.
    bool DestroyWindow(const std::string& id);
    bool KillClient(const std::string& id);
    void SignalWindowManager(int sig) { windowManager_.SendSignal(sig); }
    // False if the window manager still runs after `limit`.
    bool WaitForWindowManagerEnd(std::chrono::milliseconds limit);
    void SignalServer(int sig);

private:
    bool StartWindowManager();
    bool Xdotool(const std::vector<std::string>& args);
    // Runs a tool to its end; its output goes to `outputPath` (empty: nowhere).
    bool RunTool(const std::vector<std::string>& argv, const std::string& outputPath = "");
    // Runs a tool to its end and gives what it printed, kept in the scratch
    // directory as `name`.out.
    bool ToolOutput(const std::vector<std::string>& argv, const std::string& name,
                    std::string* text);

    ScreenSetup setup_;
    std::string scratch_;
    XvfbServer server_;
    ChildProcess windowManager_;
    std::string error_;
};
