// The real kit in a virtual X server of its own: a 1280 x 800 window whose
// presents never come faster than 60 a second.
#include "kit.h"
#include "kit_test_hooks.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

// An Xvfb on a display number it picks itself; stopped when this ends.
class VirtualServer {
public:
    VirtualServer()
    {
        int fds[2] = {-1, -1};
        if (pipe(fds) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(POBBIN_XVFB, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char text[32] = {};
        std::size_t got = 0;
        ssize_t n = 0;
        while (got < sizeof text - 1 && (n = read(fds[0], text + got, sizeof text - 1 - got)) > 0) {
            got += static_cast<std::size_t>(n);
            if (text[got - 1] == '\n') {
                break;
            }
        }
        close(fds[0]);
        if (got > 0) {
            display = ":" + std::string(text, text[got - 1] == '\n' ? got - 1 : got);
        }
    }

    ~VirtualServer()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }

    pid_t pid = -1;
    std::string display;
};

TEST(XvfbPacingTest, WindowIs1280x800AndPresentsAtMost60ASecond)
{
    VirtualServer server;
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    kit_hooks::DisableInstanceLock();
    ASSERT_EQ(StartKit(), 0);
    std::int32_t w = 0;
    std::int32_t h = 0;
    kit_hooks::WindowSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);

    const auto start = std::chrono::steady_clock::now();
    std::int32_t presents = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
        PumpMessages();
        ClearDrawTarget();
        DrawRectangle(presents % 1200, 100, presents % 1200 + 80, 180, 0xFFFF, 1);
        PresentFrame();
        ++presents;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EndKit();
    EXPECT_LE(presents / seconds, 61.0);
    // Pacing, not a stall: the loop does reach about 60 a second.
    EXPECT_GE(presents / seconds, 30.0);
}

} // namespace
