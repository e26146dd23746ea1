// The real kit in a virtual X server of its own: a 1280 x 800 window whose
// presents never come faster than 60 a second.
#include "kit.h"
#include "kit_test_hooks.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

TEST(XvfbPacingTest, WindowIs1280x800AndPresentsAtMost60ASecond)
{
    XvfbServer server;
    ASSERT_TRUE(server.Start(POBBIN_XVFB)) << "Xvfb did not start: " << server.LastError();
    setenv("DISPLAY", server.Display().c_str(), 1);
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
