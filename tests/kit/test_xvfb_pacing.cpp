// The real kit in a virtual X server of its own: a 1280 x 800 window in
// which every present shows and is counted, never faster than 60 a
// second, while the clock runs. How close to 60 it comes is the pacing
// benchmark's to say.
#include "kit.h"
#include "kit_test_hooks.h"
#include "present_count.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr std::int32_t kPresents = 120;

TEST(XvfbPacingTest, EveryPresentShowsAndNoneComesFasterThan60ASecond)
{
    XvfbServer server;
    ASSERT_TRUE(server.Start(POBBIN_XVFB)) << "Xvfb did not start: " << server.LastError();
    std::string directory = ::testing::TempDir() + "xvfb-pacing-XXXXXX";
    ASSERT_NE(mkdtemp(directory.data()), nullptr);
    const PresentCount counted(directory + "/presents");
    setenv(PresentCount::kVariable, counted.Path().c_str(), 1);
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    kit_hooks::DisableInstanceLock();
    ASSERT_EQ(StartKit(), 0);
    unsetenv(PresentCount::kVariable);
    std::int32_t w = 0;
    std::int32_t h = 0;
    kit_hooks::WindowSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);

    const std::int32_t clockStart = ReadMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    for (std::int32_t i = 0; i < kPresents; ++i) {
        PumpMessages();
        ClearDrawTarget();
        DrawRectangle(i * 10, 100, i * 10 + 80, 180, 0xFFFF, 1);
        PresentFrame();
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    const std::int32_t clockRan = (ReadMilliseconds() - clockStart) & 0x7FFFFFFF;
    EndKit();
    EXPECT_EQ(counted.Now(), kPresents) << "presents lost or counted twice";
    // Paced to a 1/60 s grid: the presents after the first take at least
    // that many sixtieths, at any machine's speed.
    const std::int64_t least = (kPresents - 1) * 1000 / 60;
    EXPECT_GE(took, least);
    EXPECT_GE(clockRan, least) << "the kit's clock did not keep up with the presents";
    std::filesystem::remove_all(directory);
}

} // namespace
