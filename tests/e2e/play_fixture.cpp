// The shared play session; see play_fixture.h.
#include "play_fixture.h"

#include <chrono>

// These statics outlive single tests: the one session runs from SetUpTestSuite to
// TearDownTestSuite and is shared by every test of the suite.
std::unique_ptr<GameSession> PlayRun::session_;
std::string PlayRun::setUpError_;
GameImages PlayRun::images_;

bool GameImages::Load(std::string* error)
{
    // The || stops at the first image that cannot be read, leaving *error from that image.
    if (!LoadDataImage("park.png", &park, error) || !LoadDataImage("topbar.png", &topbar, error) ||
        !LoadDataImage("comback.png", &comback, error) ||
        !LoadDataImage("pobbin.png", &sprite, error) ||
        !LoadDataImage("imgcmd.png", &card, error)) {
        return false;
    }
    // The panel image sits at the screen's bottom, and the park view fills the rows between the
    // top bar and the panel: a 30-row top bar and a 200-row panel on an 800-row screen give
    // paneltop 600 and viewh 570.
    layout.topbarh = topbar.Height();
    layout.paneltop = kScreenH - comback.Height();
    layout.viewh = layout.paneltop - layout.topbarh;
    layout.parkw = park.Width();
    layout.parkh = park.Height();
    return true;
}

std::vector<ImagePart> GameImages::UncoveredParts() const
{
    const int panelh = kScreenH - layout.paneltop;
    // Each box is in its image's own coordinates. The top-bar parts are drawn at row 0 and the
    // panel parts at paneltop.
    return {
        {"top bar between clock and label", &topbar, 0, Box{150, 0, 290, layout.topbarh - 1}},
        {"top bar right of the label", &topbar, 0, Box{450, 0, kScreenW - 1, layout.topbarh - 1}},
        {"panel left of the mini-map", &comback, layout.paneltop, Box{0, 0, 732, panelh - 1}},
        {"panel right of the mini-map", &comback, layout.paneltop,
         Box{1019, 0, kScreenW - 1, panelh - 1}},
    };
}

void SessionSteps::RequireRunning()
{
    ASSERT_TRUE(Session().Game().Running())
        << "the game is no longer running: "
        << Session().Game().WaitFor(std::chrono::milliseconds(0)).Describe() << "\n"
        << Session().LogTail();
}

void SessionSteps::TakeShot(const std::string& label, Picture* shot)
{
    // The mark stays until the next input step, so a second shot without input in between does not
    // wait for new presents.
    ASSERT_TRUE(Session().WaitForPresents(inputMark_ + 2)) << Session().LastError();
    ASSERT_TRUE(Session().Shot(label, shot)) << Session().LastError();
}

void SessionSteps::Click(int x, int y)
{
    ASSERT_TRUE(Session().Screen().Press(x, y)) << Session().Screen().LastError();
    // The count is read after Press returns, so both waited presents come after the press.
    const std::int64_t pressed = Session().Presents();
    const bool seen = Session().WaitForPresents(pressed + 2);
    // Let go in any case, so that a failure leaves no button held.
    ASSERT_TRUE(Session().Screen().Release()) << Session().Screen().LastError();
    ASSERT_TRUE(seen) << Session().LastError();
    // Marked after the release, so the next shot waits for frames that follow it.
    MarkInput();
}

void SessionSteps::MoveTo(int x, int y)
{
    ASSERT_TRUE(Session().Screen().MoveTo(x, y)) << Session().Screen().LastError();
    MarkInput();
}

void SessionSteps::EndWithEscape()
{
    ASSERT_TRUE(Session().Screen().KeyDown("Escape")) << Session().Screen().LastError();
    // The frame that sees Escape makes no present: the wait ends with the game.
    const std::int64_t pressed = Session().Presents();
    // The result is not checked: the game ending makes this wait return false, which is expected
    // here.
    Session().WaitForPresents(pressed + 2);
    ASSERT_TRUE(Session().Screen().KeyUp("Escape")) << Session().Screen().LastError();
    const ChildExit end = Session().Game().WaitFor(std::chrono::minutes(1));
    EXPECT_TRUE(end.exited && end.code == 0)
        << "after Escape the game has " << end.Describe() << "\n"
        << Session().LogTail();
}

void SessionSteps::AwaitPresents(int more)
{
    const std::int64_t now = Session().Presents();
    ASSERT_TRUE(Session().WaitForPresents(now + more)) << Session().LastError();
}

void PlayRun::SetUpTestSuite()
{
    // If an image fails, no session is started, and setUpError_ makes every test's SetUp fail with
    // that reason.
    if (!images_.Load(&setUpError_)) {
        return;
    }

    session_ = std::make_unique<GameSession>();
    // A session that failed to start is kept, so TearDownTestSuite still ends whatever it started.
    if (!session_->Start("play", AudioChoice::Dummy)) {
        setUpError_ = session_->LastError();
    }
}

void PlayRun::TearDownTestSuite()
{
    session_.reset();
}

void PlayRun::SetUp()
{
    // Once set-up has failed or the game has stopped, each later test fails here before doing
    // anything.
    ASSERT_TRUE(setUpError_.empty()) << setUpError_;
    ASSERT_NO_FATAL_FAILURE(RequireRunning());
    // Each test's first shot then counts its two presents from the test's start.
    MarkInput();
}

void PlayRun::RequireViewRectangle(const Picture& shot, Box* rectangle)
{
    const std::optional<Box> found = FindViewRectangle(shot, images_.layout);
    // Keep puts the screenshot and log names into the failure message.
    ASSERT_TRUE(found.has_value()) << "no view rectangle on the mini-map; " << Keep(shot);
    *rectangle = *found;
}
