// The shared play session; see play_fixture.h.
#include "play_fixture.h"

#include <chrono>
#include <thread>

std::unique_ptr<GameSession> PlayRun::session_;
std::string PlayRun::setUpError_;
Layout PlayRun::layout_;
Picture PlayRun::park_;
Picture PlayRun::topbar_;
Picture PlayRun::comback_;
Picture PlayRun::sprite_;
Picture PlayRun::card_;

namespace {

bool LoadAll(std::string* error, Picture* park, Picture* topbar, Picture* comback, Picture* sprite,
             Picture* card)
{
    return LoadDataImage("park.png", park, error) && LoadDataImage("topbar.png", topbar, error) &&
           LoadDataImage("comback.png", comback, error) &&
           LoadDataImage("pobbin.png", sprite, error) && LoadDataImage("imgcmd.png", card, error);
}

} // namespace

void PlayRun::SetUpTestSuite()
{
    if (!LoadAll(&setUpError_, &park_, &topbar_, &comback_, &sprite_, &card_)) {
        return;
    }
    layout_.topbarh = topbar_.Height();
    layout_.paneltop = kScreenH - comback_.Height();
    layout_.viewh = layout_.paneltop - layout_.topbarh;
    layout_.parkw = park_.Width();
    layout_.parkh = park_.Height();

    session_ = std::make_unique<GameSession>();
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
    ASSERT_TRUE(setUpError_.empty()) << setUpError_;
    ASSERT_TRUE(session_->Game().Running())
        << "the game is no longer running: "
        << session_->Game().WaitFor(std::chrono::milliseconds(0)).Describe() << "\n"
        << session_->LogTail();
}

void PlayRun::TakeShot(const std::string& label, Picture* shot)
{
    ASSERT_TRUE(session_->Shot(label, shot)) << session_->LastError();
}

void PlayRun::Click(int x, int y, int holdMs)
{
    ASSERT_TRUE(session_->Screen().Click(x, y, holdMs)) << session_->Screen().LastError();
}

void PlayRun::MoveTo(int x, int y)
{
    ASSERT_TRUE(session_->Screen().MoveTo(x, y)) << session_->Screen().LastError();
}

void PlayRun::RequireViewRectangle(const Picture& shot, Box* rectangle)
{
    const std::optional<Box> found = FindViewRectangle(shot, layout_);
    ASSERT_TRUE(found.has_value()) << "no view rectangle on the mini-map; " << Keep(shot);
    *rectangle = *found;
}

void PlayRun::Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
