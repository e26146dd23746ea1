// Xvfb started with -displayfd; see xvfb_server.h.
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// The bound on waiting for Xvfb to report its display; the error text below says 10 s to match.
constexpr auto kStartLimit = std::chrono::seconds(10);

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

} // namespace

bool XvfbServer::Start(const std::string& xvfb, const std::string& logPath, int width, int height)
{
    // Cleared first so that a failed start leaves Display() empty.
    display_.clear();
    int fds[2] = {-1, -1};
    // Both ends close on exec; the write end reaches Xvfb only through inheritFd, under the same
    // number that -displayfd is given.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    Fd readEnd(fds[0]);
    Fd writeEnd(fds[1]);
    SpawnRequest request;
    // -displayfd makes the server take the first free display number and
    // write it to us once it accepts connections; -noreset keeps it up
    // between clients.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    request.argv = {xvfb,        "-displayfd", std::to_string(writeEnd.Get()),
                    "-screen",   "0",          screen,
                    "-nolisten", "tcp",        "-noreset"};
    if (whiteRoot_) {
        request.argv.emplace_back("-wr");
    }
    request.logPath = logPath;
    request.inheritFd = writeEnd.Get();
    if (!server_.Start(request, &error_)) {
        return false;
    }
    // Our copy of the write end must go, so that when Xvfb exits or closes it the read below sees
    // end of file instead of waiting out the deadline.
    writeEnd.Close();

    const std::string seeLog = logPath.empty() ? "" : " (log: " + logPath + ")";
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    // The number may arrive in pieces, so chunks are gathered until a newline ends it.
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            error_ = "Xvfb gave no display number within 10 s" + seeLog;
            return false;
        }
        pollfd p{readEnd.Get(), POLLIN, 0};
        // A timeout or an interrupted poll loops back to the deadline check above.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char chunk[16] = {};
        const ssize_t got = read(readEnd.Get(), chunk, sizeof chunk);
        // Zero bytes means every write end is closed: Xvfb went away before naming a display.
        if (got <= 0) {
            error_ = "Xvfb ended before it took connections" + seeLog;
            return false;
        }
        number.append(chunk, static_cast<std::size_t>(got));
    }
    // E.g. "12\n" becomes "12" and the display ":12"; anything but digits before the newline is
    // refused.
    number.erase(number.find('\n'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        error_ = "Xvfb wrote \"" + number + "\", not a display number" + seeLog;
        return false;
    }
    display_ = ":" + number;
    return true;
}
