// Xvfb, openbox, xdotool, xprop and import behind one small class; see
// virtual_screen.h.
#include "virtual_screen.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Each tool run through RunTool gets this long to end; past it the run counts as hung and the call
// fails.
constexpr auto kToolLimit = 10s;
// The wait in StartWindowManager for openbox to announce itself is bounded by the first value and
// polled at the second; the 10 s matches the figure in its timeout message.
constexpr auto kWindowManagerLimit = 10s;
constexpr auto kWindowManagerPoll = 50ms;

} // namespace

// The server must come up first because the window manager is started on its display. With
// windowManager false, success of the server alone is success. setup_ is stored before anything
// can fail, so Width and Height report the asked size even after a failed start.
bool VirtualScreen::Start(const std::string& scratchDir, const ScreenSetup& setup)
{
    setup_ = setup;
    scratch_ = scratchDir;
    // Where no window covers the screen it shows white, which no letterbox
    // bar or park picture is.
    server_.SetWhiteRoot(true);
    if (!server_.Start(POBBIN_XVFB, scratch_ + "/xvfb.log", setup.width, setup.height)) {
        error_ = server_.LastError();
        return false;
    }
    // Short-circuit: StartWindowManager runs only when the setup asks for it.
    return !setup.windowManager || StartWindowManager();
}

// Starts openbox on this display, then polls xprop about every 50 ms until the root window carries
// _NET_SUPPORTING_WM_CHECK. It fails early if openbox exits and after 10 s if the property never
// appears.
bool VirtualScreen::StartWindowManager()
{
    SpawnRequest request;
    request.argv = {POBBIN_OPENBOX, "--sm-disable"};
    request.logPath = scratch_ + "/openbox.log";
    // Its packaged defaults, not whatever the user running the tests keeps.
    request.setEnv = {{"DISPLAY", Display()},
                      {"XDG_CONFIG_HOME", scratch_ + "/openbox-config"},
                      {"XDG_CACHE_HOME", scratch_ + "/openbox-cache"}};
    if (!windowManager_.Start(request, &error_)) {
        return false;
    }
    // A window manager announces itself on the root window once it manages
    // the screen; a window made before that would never be managed.
    const auto deadline = std::chrono::steady_clock::now() + kWindowManagerLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        // This is checked before each query, so an openbox that died at start is reported with how
        // it ended and where its log is, not as a timeout. WaitFor gets a zero limit and is used
        // only to describe that end.
        if (!windowManager_.Running()) {
            error_ = "openbox ended at start: " + windowManager_.WaitFor(0ms).Describe() +
                     " (log: " + scratch_ + "/openbox.log)";
            return false;
        }
        std::string text;
        // While the property is unset, the answer lacks "window id" or xprop fails, and either way
        // the loop polls again. Each poll overwrites xprop.out in the scratch directory.
        if (ToolOutput({POBBIN_XPROP, "-root", "_NET_SUPPORTING_WM_CHECK"}, "xprop", &text) &&
            text.find("window id") != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(kWindowManagerPoll);
    }
    error_ = "openbox did not manage the screen within 10 s (log: " + scratch_ + "/openbox.log)";
    return false;
}

void VirtualScreen::Stop()
{
    // The window manager is ended first, while its display still exists.
    windowManager_.Stop();
    server_.Stop();
}

// Runs the tool against this display within kToolLimit. A tool that never ended is reported with
// RunToEnd's own reason if it gave one. A tool that ended by a signal or with a nonzero status is
// reported with how it ended. Either way the message lands in error_ and the call returns false.
bool VirtualScreen::RunTool(const std::vector<std::string>& argv, const std::string& outputPath)
{
    SpawnRequest request;
    request.argv = argv;
    request.setEnv = {{"DISPLAY", Display()}};
    request.logPath = outputPath;
    std::string why;
    const ChildExit result = RunToEnd(request, kToolLimit, &why);
    if (!result.ended) {
        // argv[0] is the tool's path, so messages name the binary; argv must not be empty.
        error_ = why.empty() ? argv[0] + " did not end" : why;
        return false;
    }
    if (!result.exited || result.code != 0) {
        error_ = argv[0] + " failed: " + result.Describe();
        return false;
    }
    return true;
}

bool VirtualScreen::ToolOutput(const std::vector<std::string>& argv, const std::string& name,
                               std::string* text)
{
    // The same name reuses one file, so each query keeps only its latest answer in the scratch
    // directory for a look after a failure.
    const std::string path = scratch_ + "/" + name + ".out";
    if (!RunTool(argv, path)) {
        return false;
    }
    std::ifstream in(path);
    std::ostringstream read;
    read << in.rdbuf();
    *text = read.str();
    return true;
}

// Prepends the xdotool binary; its output is dropped because RunTool's outputPath defaults to
// empty.
bool VirtualScreen::Xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {POBBIN_XDOTOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunTool(argv);
}

bool VirtualScreen::MoveTo(int x, int y)
{
    return Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
}

bool VirtualScreen::Press(int x, int y)
{
    // Moving and pressing in one xdotool run makes the button go down exactly at (x, y).
    return Xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"});
}

bool VirtualScreen::Release()
{
    return Xdotool({"mouseup", "1"});
}

bool VirtualScreen::KeyDown(const std::string& key)
{
    return Xdotool({"keydown", key});
}

bool VirtualScreen::KeyUp(const std::string& key)
{
    return Xdotool({"keyup", key});
}

// Example: the answer "X=640\nY=400\nSCREEN=0\nWINDOW=..." gives x = 640 and y = 400. Both lines
// are required. Values are written as they are found, so on failure one of them may already have
// changed.
bool VirtualScreen::PointerAt(int* x, int* y)
{
    std::string answer;
    if (!ToolOutput({POBBIN_XDOTOOL, "getmouselocation", "--shell"}, "pointer", &answer)) {
        return false;
    }
    // The answer is lines of NAME=VALUE: X=..., Y=..., SCREEN=..., WINDOW=...
    std::istringstream in(answer);
    std::string line;
    bool gotX = false;
    bool gotY = false;
    while (std::getline(in, line)) {
        if (line.rfind("X=", 0) == 0) {
            *x = std::atoi(line.c_str() + 2);
            gotX = true;
        }
        if (line.rfind("Y=", 0) == 0) {
            *y = std::atoi(line.c_str() + 2);
            gotY = true;
        }
    }
    if (!gotX || !gotY) {
        error_ = "xdotool getmouselocation gave no position: " + answer;
        return false;
    }
    return true;
}

// Never fails: a tool failure comes back as a parenthesised message carrying error_, ready to drop
// straight into an assertion message.
std::string VirtualScreen::WindowTree()
{
    std::string answer;
    if (!ToolOutput({POBBIN_XWININFO, "-root", "-tree"}, "windows", &answer)) {
        return "(no window tree: " + error_ + ")";
    }
    std::istringstream in(answer);
    std::ostringstream named;
    std::string line;
    // Only named windows: the rest are the toolkit's and the window manager's inner ones.
    while (std::getline(in, line)) {
        // xwininfo prints a window's name in double quotes, so a line containing a quote belongs
        // to a named window.
        if (line.find('"') != std::string::npos) {
            named << line << "\n";
        }
    }
    return named.str();
}

bool VirtualScreen::Capture(const std::string& path, Picture* picture)
{
    // Quality 10: the fastest zlib level; a shot is read once and thrown away.
    if (!RunTool(
            {POBBIN_IMPORT, "-display", Display(), "-window", "root", "-quality", "10", path})) {
        return false;
    }
    // Load failures also go to error_, so LastError covers both the shot and the read.
    return picture->Load(path, &error_);
}

bool VirtualScreen::FindWindow(const std::string& name, std::string* id)
{
    std::string answer;
    // The ^ and $ anchors let only the exact name match. Either a failing search or an empty first
    // line counts as no such window. With several matches, the first id printed is taken.
    if (!ToolOutput({POBBIN_XDOTOOL, "search", "--name", "^" + name + "$"}, "search", &answer)) {
        return false;
    }
    std::istringstream in(answer);
    if (!std::getline(in, *id) || id->empty()) {
        error_ = "no window named \"" + name + "\"";
        return false;
    }
    return true;
}

// Both the focus and the id come from xdotool in the same form, so a plain string comparison with
// the trailing newline works. Under a window manager the parent is the manager's frame, not the
// root, so the second check fails.
bool VirtualScreen::FocusedOnRoot(const std::string& id)
{
    std::string focus;
    std::string tree;
    // With the focus on no window xdotool fails; that is a plain "no".
    if (!ToolOutput({POBBIN_XDOTOOL, "getwindowfocus"}, "focus", &focus) ||
        !ToolOutput({POBBIN_XWININFO, "-children", "-id", id}, "parent", &tree)) {
        return false;
    }
    // xwininfo: "  Parent window id: 0x50d (the root window) (has no name)".
    const std::size_t parent = tree.find("Parent window id:");
    // If "Parent window id:" is absent, line stays empty and the answer is no. If there is no
    // newline after it, substr runs to the end of the text.
    const std::string line =
        parent == std::string::npos ? "" : tree.substr(parent, tree.find('\n', parent) - parent);
    return focus == id + "\n" && line.find("(the root window)") != std::string::npos;
}

bool VirtualScreen::DestroyWindow(const std::string& id)
{
    return Xdotool({"windowclose", id});
}

bool VirtualScreen::KillClient(const std::string& id)
{
    // xkill -id cuts the connection of the client that owns the window, not just the window.
    return RunTool({POBBIN_XKILL, "-id", id});
}

bool VirtualScreen::WaitForWindowManagerEnd(std::chrono::milliseconds limit)
{
    // ended is false while the window manager still runs after limit.
    return windowManager_.WaitFor(limit).ended;
}

void VirtualScreen::SignalServer(int sig)
{
    // Guards against a pid of 0 or below, which kill would take as a process group rather than the
    // server.
    if (server_.Pid() > 0) {
        kill(server_.Pid(), sig);
    }
}
