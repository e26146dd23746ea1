// Xvfb, xdotool and import behind one small class; see virtual_screen.h.
#include "virtual_screen.h"

#include <chrono>
#include <cstdio>

namespace {

using namespace std::chrono_literals;

constexpr auto kToolLimit = 10s;

std::string Seconds(int ms)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, "%.3f", ms / 1000.0);
    return text;
}

} // namespace

bool VirtualScreen::Start(const std::string& logPath)
{
    if (!server_.Start(POBBIN_XVFB, logPath)) {
        error_ = server_.LastError();
        return false;
    }
    return true;
}

bool VirtualScreen::RunTool(const std::vector<std::string>& argv)
{
    SpawnRequest request;
    request.argv = argv;
    request.setEnv = {{"DISPLAY", Display()}};
    std::string why;
    const ChildExit result = RunToEnd(request, kToolLimit, &why);
    if (!result.ended) {
        error_ = why.empty() ? argv[0] + " did not end" : why;
        return false;
    }
    if (!result.exited || result.code != 0) {
        error_ = argv[0] + " failed: " + result.Describe();
        return false;
    }
    return true;
}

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

bool VirtualScreen::Click(int x, int y, int holdMs)
{
    // One chained call keeps the hold close to holdMs.
    return Xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1", "sleep",
                    Seconds(holdMs), "mouseup", "1"});
}

bool VirtualScreen::HoldKey(const std::string& key, int holdMs)
{
    return Xdotool({"keydown", key, "sleep", Seconds(holdMs), "keyup", key});
}

bool VirtualScreen::Capture(const std::string& path, Picture* picture)
{
    // Quality 10: the fastest zlib level; a shot is read once and thrown away.
    if (!RunTool(
            {POBBIN_IMPORT, "-display", Display(), "-window", "root", "-quality", "10", path})) {
        return false;
    }
    return picture->Load(path, &error_);
}
