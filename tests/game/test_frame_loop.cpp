// The frame loop: its three exit tests, the order of a frame's phases, the
// view clamp and the frame counter as the creatures see it.
#include <cstdint>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_kit.h"
#include "park_setup.h"
#include "phases.h"
#include "win_main.h"

namespace {

struct ExitCase {
    const char* name;
    std::function<void()> script;
    std::int32_t frames;
    std::int32_t clockReads;
    std::vector<std::string> lastPass;
};

// Whatever ends the loop, the pass that ends it runs no phase, the tests
// after the failing one are not made, the kit ends once and the status is 0.
TEST(FrameLoop, EachExitTestEndsThePassBeforeTheNextIsMade)
{
    const ExitCase cases[] = {
        {"limit", [] { fake::SetMillisecondsPerPresent(600000); }, 3, 8,
         {"ReadMilliseconds()", "EndKit()"}},
        {"window closed",
         [] {
             fake::QueuePump(0);
             fake::QueuePump(0);
             fake::QueuePump(-1);
         },
         2, 6, {"ReadMilliseconds()", "PumpMessages()", "EndKit()"}},
        {"escape held at start", [] { fake::SetKeyHeld(KIT_KEY_ESCAPE, true); }, 0, 2,
         {"ReadMilliseconds()", "PumpMessages()", "IsKeyHeld(1)", "EndKit()"}},
        {"escape pressed in frame 2",
         [] {
             fake::OnPresent([](std::int32_t presents) {
                 fake::SetKeyHeld(KIT_KEY_ESCAPE, presents == 2);
             });
         },
         2, 6, {"ReadMilliseconds()", "PumpMessages()", "IsKeyHeld(1)", "EndKit()"}},
    };
    for (const ExitCase& c : cases) {
        AddGameFiles();
        c.script();
        EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 1), 0) << c.name;
        EXPECT_EQ(fake::Presents(), c.frames) << c.name;
        EXPECT_EQ(CountOf("ReadMilliseconds"), c.clockReads) << c.name;
        EXPECT_EQ(CountOf("EndKit"), 1) << c.name;
        EXPECT_EQ(LogAfterLast("PresentFrame,RandomUpTo"), c.lastPass) << c.name;
    }
}

// A pointer in the left edge band scrolls the unclamped start view from
// 1000 to 985; the clamp after it gives 720, and the drawing sees that.
TEST_F(StartedGame, PhasesRunInOrderAndEachSeesTheOnesBefore)
{
    Start();
    fake::SetMouse(5, 300);
    RunFrame(fv);
    const std::vector<std::string>& log = fake::Log();
    const std::int64_t creatures = LastIndexOf("RandomUpTo");
    const std::int64_t pointer = FirstIndexOf("ReadMousePosition");
    const std::int64_t drawing = FirstIndexOf("ClearDrawTarget");
    EXPECT_EQ(CountOf("RandomUpTo"), 25);
    EXPECT_LT(creatures, pointer);
    EXPECT_LT(pointer, drawing);
    EXPECT_LT(FirstIndexOf("ReadMouseButtons"), drawing);
    ASSERT_EQ(FirstIndexOf("MakeSubImage"), drawing + 1);
    EXPECT_EQ(log[static_cast<std::size_t>(drawing + 1)], "MakeSubImage(720,750,1280,570,0)");
    EXPECT_EQ(log.back(), "PresentFrame()");
    EXPECT_EQ(fv.viewx, 720);
    EXPECT_EQ(fv.viewy, 750);
    EXPECT_EQ(fv.frame, 1);
}

// The creatures step when the counter they see is 9, 19, ... 59: that is
// on frames 10, 20, ... 60 and, after the wrap, 70; a step frame draws 50
// numbers, any other 25.
TEST_F(StartedGame, CreaturesSeeTheCounterWrapAfterSixtyFrames)
{
    Start();
    std::vector<std::int32_t> draws;
    fake::OnPresent([this, &draws](std::int32_t presents) {
        EXPECT_EQ(fv.frame, presents % 60) << "after frame " << presents;
        draws.push_back(CountOf("RandomUpTo"));
        fake::ClearLog();
    });
    for (std::int32_t n = 1; n <= 70; ++n) {
        RunFrame(fv);
    }
    ASSERT_EQ(draws.size(), 70u);
    for (std::int32_t n = 1; n <= 70; ++n) {
        EXPECT_EQ(draws[static_cast<std::size_t>(n - 1)], n % 10 == 0 ? 50 : 25) << "frame " << n;
    }
}

TEST(FrameLoop, ClampPullsTheViewIntoTheParkAndTheUpperBoundWins)
{
    struct ClampCase {
        std::int32_t parkw;
        std::int32_t parkh;
        std::int32_t x;
        std::int32_t y;
        std::int32_t clampedx;
        std::int32_t clampedy;
    };
    // viewh is 570 throughout.
    const ClampCase cases[] = {
        {2000, 1500, 1000, 750, 720, 750}, {2000, 1500, -15, -15, 0, 0},
        {2000, 1500, 720, 930, 720, 930},  {2000, 1500, 721, 931, 720, 930},
        {2000, 1500, 0, 0, 0, 0},          {1280, 570, 500, 100, 0, 0},
        {1280, 570, -15, -15, 0, 0},       {1000, 1500, 0, 0, -280, 0},
        {1000, 1500, -500, 10, -280, 10},  {2000, 500, 10, 0, 10, -70},
        {2000, 500, 10, -100, 10, -70},
    };
    for (const ClampCase& c : cases) {
        FrameValues fv;
        fv.parkw = c.parkw;
        fv.parkh = c.parkh;
        fv.viewh = 570;
        fv.viewx = c.x;
        fv.viewy = c.y;
        ClampView(fv);
        EXPECT_EQ(fv.viewx, c.clampedx) << c.parkw << "x" << c.parkh << " at " << c.x;
        EXPECT_EQ(fv.viewy, c.clampedy) << c.parkw << "x" << c.parkh << " at " << c.y;
    }
}

// A whole run to the limit at one second a frame: every frame starts and
// ends with the images that start-up loaded, and no more.
TEST(FrameLoop, RunToTheLimitHoldsTheSameImagesEveryFrame)
{
    AddGameFiles();
    fake::SetMillisecondsPerPresent(1000);
    std::int32_t mostImages = 0;
    std::int32_t fewestImages = 1 << 30;
    fake::OnPresent([&](std::int32_t) {
        mostImages = std::max(mostImages, fake::LiveImages());
        fewestImages = std::min(fewestImages, fake::LiveImages());
        fake::ClearLog();
    });
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(fake::Presents(), 1440);
    EXPECT_EQ(mostImages, 3 + 2 * CREATURE_COUNT);
    EXPECT_EQ(fewestImages, 3 + 2 * CREATURE_COUNT);
}

} // namespace
