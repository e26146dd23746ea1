// The real game when its window or its display is taken from under it. A
// window destroyed from outside ends play as a closed window does; a window
// manager that ends leaves the window on the root, where play goes on and
// Escape still ends it; a lost display connection (the game's client
// killed, the server gone) ends the game at once with a status of its own
// and one line. Each way leaves no lock behind. One game run per case.
#include "play_fixture.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

enum class Loss { DestroyWindow, KillWindowManager, EndWindowManager, KillClient, KillServer };

struct LossCase {
    const char* name;
    Loss loss;
    bool windowManager;
};

const LossCase kCases[] = {
    {"close_bare", Loss::DestroyWindow, false},
    {"close_openbox", Loss::DestroyWindow, true},
    {"wm_killed", Loss::KillWindowManager, true},
    {"wm_ended", Loss::EndWindowManager, true},
    {"xkill", Loss::KillClient, false},
    {"server_killed", Loss::KillServer, false},
};

std::string CaseName(const ::testing::TestParamInfo<LossCase>& info)
{
    return info.param.name;
}

// For a hung game, not a pace: a sanitizer build on a busy machine is slow.
constexpr auto kLimit = 60s;
constexpr auto kPoll = 100ms;
constexpr int kLostDisplayStatus = 2;

bool SamePicture(const Picture& a, const Picture& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (!Near(a.At(x, y), b.At(x, y), 0)) {
                return false;
            }
        }
    }
    return true;
}

bool Late(std::chrono::steady_clock::time_point deadline)
{
    return std::chrono::steady_clock::now() >= deadline;
}

} // namespace

class WindowLossRun : public SessionSteps, public ::testing::WithParamInterface<LossCase> {
protected:
    GameSession& Session() override { return session_; }
    // The window manager's end takes the focus away and pauses the game;
    // it must get the focus back by itself and go on presenting.
    void RequirePlayGoesOn(const std::string& window);

    GameSession session_;
};

void WindowLossRun::RequirePlayGoesOn(const std::string& window)
{
    VirtualScreen& screen = session_.Screen();
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (!screen.FocusedOnRoot(window)) {
        ASSERT_NO_FATAL_FAILURE(RequireRunning());
        ASSERT_FALSE(Late(deadline)) << "60 s after the window manager ended the game's window "
                                        "is not focused on the root; windows:\n"
                                     << screen.WindowTree();
        std::this_thread::sleep_for(kPoll);
    }
    Picture before;
    ASSERT_NO_FATAL_FAILURE(TakeShot("before", &before));
    Picture after;
    ASSERT_NO_FATAL_FAILURE(TakeShot("after", &after));
    while (SamePicture(before, after)) {
        ASSERT_FALSE(Late(deadline)) << "the picture stands still: " << Keep(after);
        ASSERT_NO_FATAL_FAILURE(TakeShot("after", &after));
    }
}

TEST_P(WindowLossRun, EndsPlayOrPlaysOnAsItShould)
{
    const LossCase& c = GetParam();
    ScreenSetup setup;
    setup.windowManager = c.windowManager;
    ASSERT_TRUE(session_.Start(c.name, AudioChoice::Dummy, setup)) << session_.LastError();
    VirtualScreen& screen = session_.Screen();
    std::string window;
    ASSERT_TRUE(screen.FindWindow("Pobbin Park", &window)) << screen.LastError();

    int status = 0;
    std::string output;
    switch (c.loss) {
    case Loss::DestroyWindow:
        ASSERT_TRUE(screen.DestroyWindow(window)) << screen.LastError();
        break;
    case Loss::KillWindowManager:
    case Loss::EndWindowManager:
        screen.SignalWindowManager(c.loss == Loss::KillWindowManager ? SIGKILL : SIGTERM);
        ASSERT_TRUE(screen.WaitForWindowManagerEnd(10s)) << "openbox did not end";
        ASSERT_NO_FATAL_FAILURE(RequirePlayGoesOn(window));
        ASSERT_NO_FATAL_FAILURE(EndWithEscape());
        break;
    case Loss::KillClient:
        ASSERT_TRUE(screen.KillClient(window)) << screen.LastError();
        status = kLostDisplayStatus;
        break;
    case Loss::KillServer:
        screen.SignalServer(SIGKILL);
        status = kLostDisplayStatus;
        break;
    }
    if (status == kLostDisplayStatus) {
        output = "pobbin-park: lost the connection to the display " + screen.Display() + "\n";
    }

    const ChildExit end = session_.Game().WaitFor(kLimit);
    EXPECT_TRUE(end.exited && end.code == status)
        << "expected exit status " << status << ", the game has " << end.Describe() << "\n"
        << session_.LogTail();
    EXPECT_EQ(session_.Output(), output);
    EXPECT_FALSE(std::filesystem::exists(session_.RuntimeDir() + "/pobbin-park.lock"))
        << "the lock file is left behind";
}

INSTANTIATE_TEST_SUITE_P(Losses, WindowLossRun, ::testing::ValuesIn(kCases), CaseName);
