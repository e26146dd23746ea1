// Xvfb, xdotool and import behind one small class; see virtual_screen.h.
#include "virtual_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using namespace std::chrono_literals;

constexpr auto kServerStartLimit = 10s;
constexpr auto kToolLimit = 10s;

// Closes a pipe end when the reader is done with it, whatever happens.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    int Get() const { return fd_; }
    void Close()
    {
        if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_ = -1;
};

std::string Seconds(int ms)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, "%.3f", ms / 1000.0);
    return text;
}

} // namespace

bool VirtualScreen::Start(const std::string& logPath)
{
    int fds[2] = {-1, -1};
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    Fd readEnd(fds[0]);
    Fd writeEnd(fds[1]);
    SpawnRequest request;
    // -displayfd makes the server take the first free display number and
    // write it to us once it accepts connections.
    request.argv = {POBBIN_XVFB, "-displayfd", std::to_string(writeEnd.Get()),
                    "-screen",   "0",          "1280x800x24",
                    "-nolisten", "tcp",        "-noreset"};
    request.logPath = logPath;
    request.inheritFd = writeEnd.Get();
    if (!server_.Start(request, &error_)) {
        return false;
    }
    writeEnd.Close();

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            error_ = "Xvfb gave no display number within 10 s (log: " + logPath + ")";
            return false;
        }
        pollfd p{readEnd.Get(), POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char chunk[16] = {};
        const ssize_t got = read(readEnd.Get(), chunk, sizeof chunk);
        if (got <= 0) {
            error_ = "Xvfb ended before it took connections (log: " + logPath + ")";
            return false;
        }
        number.append(chunk, static_cast<std::size_t>(got));
    }
    display_ = std::atoi(number.c_str());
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
