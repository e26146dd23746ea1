// Start and end of the kit, its refusals, the message pump and the pointer.
#include "kit_fixture.h"

#include <SDL.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

using StartTest = KitTest;

void PushWindowEvent(std::uint8_t which)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    SDL_PushEvent(&event);
}

TEST(StartFailureTest, NoDisplayFailsWithOneLine)
{
    kit_hooks::DisableInstanceLock();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(StartKit(), -1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("pobbin-park: cannot open the display", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    // Nothing is left half started: the kit starts once a display is there.
    kit_hooks::UseDummyDrivers();
    EXPECT_EQ(StartKit(), 0);
    EXPECT_EQ(EndKit(), 0);
}

TEST(StartFailureTest, SecondCopyIsRefusedWhileTheLockIsHeld)
{
    std::string runtime = ::testing::TempDir() + "kit-lock-XXXXXX";
    ASSERT_NE(mkdtemp(runtime.data()), nullptr);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const std::string lockFile = runtime + "/pobbin-park.lock";
    kit_hooks::UseDummyDrivers();
    kit_hooks::EnableInstanceLock();

    const int other = open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(StartKit(), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "pobbin-park: another copy of the game is already running\n");
    close(other);

    EXPECT_EQ(StartKit(), 0);
    EXPECT_TRUE(std::filesystem::exists(lockFile));
    EXPECT_EQ(StartKit(), -1);
    EndKit();
    EXPECT_FALSE(std::filesystem::exists(lockFile));
    kit_hooks::DisableInstanceLock();
    std::filesystem::remove_all(runtime);
}

// With POBBIN_PRESENT_LOG set, each present shown adds a line to the file
// it names; a file that cannot be made costs one line, and play goes on.
TEST(PresentLogTest, EachPresentAddsALineAndAnUnusableFileOneComplaint)
{
    std::string directory = ::testing::TempDir() + "present-log-XXXXXX";
    ASSERT_NE(mkdtemp(directory.data()), nullptr);
    const std::string path = directory + "/presents";
    setenv("POBBIN_PRESENT_LOG", path.c_str(), 1);
    const bool started = StartHeadlessKit();
    unsetenv("POBBIN_PRESENT_LOG");
    ASSERT_TRUE(started);
    for (int i = 0; i < 3; ++i) {
        PresentFrame();
    }
    EndKit();
    PresentFrame();
    EXPECT_EQ(std::filesystem::file_size(path), 3u);

    const std::string unusable = directory + "/missing/presents";
    setenv("POBBIN_PRESENT_LOG", unusable.c_str(), 1);
    ::testing::internal::CaptureStderr();
    const bool startedWithout = StartHeadlessKit();
    unsetenv("POBBIN_PRESENT_LOG");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "pobbin-park: cannot count presents in " + unusable +
                  " (No such file or directory); playing on without the count\n");
    ASSERT_TRUE(startedWithout);
    EXPECT_EQ(PresentFrame(), 0);
    EndKit();
    std::filesystem::remove_all(directory);
}

TEST_F(StartTest, ScreenSettings)
{
    EXPECT_EQ(SetScreenMode(1280, 800, 16, 60), 0);
    EXPECT_EQ(SetScreenMode(640, 480, 16, 60), -1);
    EXPECT_EQ(SetScreenMode(1280, 800, 32, 60), -1);
    EXPECT_EQ(SetDrawTarget(KIT_BACK_BUFFER), 0);
    EXPECT_EQ(SetDrawTarget(1), -1);
    EXPECT_EQ(SetCursorShown(1), 0);
    EXPECT_EQ(SetCursorShown(1), 0);
    std::int32_t w = 0;
    std::int32_t h = 0;
    kit_hooks::WindowSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);
}

TEST_F(StartTest, EndReleasesEverythingAndTheKitStartsAgain)
{
    DrawRectangle(0, 0, 10, 10, 0xFFFF, 1);
    EXPECT_EQ(EndKit(), 0);
    EXPECT_EQ(EndKit(), 0);
    EXPECT_EQ(PumpMessages(), -1);
    ASSERT_TRUE(StartHeadlessKit());
    EXPECT_EQ(kit_hooks::LiveImages(), 0);
    EXPECT_EQ(kit_hooks::PixelAt(0, 0), 0);
    EXPECT_EQ(PumpMessages(), 0);
}

TEST_F(StartTest, QuitEndsThePumpForGood)
{
    EXPECT_EQ(PumpMessages(), 0);
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(PumpMessages(), -1);
}

TEST_F(StartTest, CloseEndsThePump)
{
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(PumpMessages(), -1);
}

TEST_F(StartTest, InactiveWindowHoldsThePumpUntilItComesBack)
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(PumpMessages(), 0);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The restore comes a while later; a pump that did not wait for it
    // returns before it is sent.
    std::atomic<bool> restored{false};
    std::thread later([&restored] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        restored = true;
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    });
    EXPECT_EQ(PumpMessages(), 0);
    EXPECT_TRUE(restored) << "the pump returned while the window was minimised";
    later.join();
    // SDL ends one poll round at a marker left by its wait; the next pump
    // reads on past it, as the next frame would.
    EXPECT_EQ(PumpMessages(), 0);
    // Closed while paused: the pump returns -1 at once.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::thread closing([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SDL_Event quit {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_EQ(PumpMessages(), -1);
    closing.join();
}

// A closed terminal's SIGHUP ends play the way SDL_QUIT does, also while
// the pump waits for the window to come back.
TEST_F(StartTest, HangupEndsThePump)
{
    EndKit();
    signal(SIGHUP, SIG_DFL);
    ASSERT_TRUE(StartHeadlessKit());
    EXPECT_EQ(PumpMessages(), 0);
    raise(SIGHUP);
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(PumpMessages(), -1);
    EndKit();
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL) << "EndKit leaves its handler in place";

    ASSERT_TRUE(StartHeadlessKit());
    EXPECT_EQ(PumpMessages(), 0) << "a hang-up of an earlier run still counts";
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Sent while the pump waits. Only if the pump has not returned a minute
    // later does the window come back, so that a pump deaf to the hang-up
    // fails the test instead of hanging it.
    std::mutex mutex;
    std::condition_variable changed;
    bool returned = false;
    bool rescued = false;
    std::thread hangUp([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(getpid(), SIGHUP);
        std::unique_lock<std::mutex> lock(mutex);
        if (!changed.wait_for(lock, std::chrono::minutes(1), [&] { return returned; })) {
            rescued = true;
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
    });
    EXPECT_EQ(PumpMessages(), -1);
    {
        std::lock_guard<std::mutex> lock(mutex);
        returned = true;
    }
    changed.notify_one();
    hangUp.join();
    EXPECT_FALSE(rescued) << "the pump waited on for the window after the hang-up";
    EndKit();

    // Under nohup the hang-up stays ignored and play goes on.
    signal(SIGHUP, SIG_IGN);
    ASSERT_TRUE(StartHeadlessKit());
    raise(SIGHUP);
    EXPECT_EQ(PumpMessages(), 0);
    EndKit();
    signal(SIGHUP, SIG_DFL);
    ASSERT_TRUE(StartHeadlessKit());
}

TEST_F(StartTest, PointerMovesAreClampedToTheScreen)
{
    const struct {
        std::int32_t x;
        std::int32_t y;
        std::int32_t wantX;
        std::int32_t wantY;
    } cases[] = {
        {100, 200, 100, 200}, {-50, 300, 0, 300}, {640, -9, 640, 0}, {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        MoveMouseTo(c.x, c.y);
        PumpMessages();
        std::int32_t x = -1;
        std::int32_t y = -1;
        EXPECT_EQ(ReadMousePosition(&x, &y), 0);
        EXPECT_EQ(x, c.wantX);
        EXPECT_EQ(y, c.wantY);
    }
    // Beyond the right and bottom edges: the window's last pixel at most.
    MoveMouseTo(5000, 5000);
    std::int32_t x = -1;
    std::int32_t y = -1;
    ReadMousePosition(&x, &y);
    EXPECT_GE(x, 1279);
    EXPECT_LE(x, 1280);
    EXPECT_GE(y, 799);
    EXPECT_LE(y, 800);
    EXPECT_EQ(ReadMouseButtons(), 0);
    EXPECT_EQ(IsKeyHeld(KIT_KEY_ESCAPE), 0);
    EXPECT_EQ(IsKeyHeld(57), 0);
}

} // namespace
