// The real game ends cleanly on SIGTERM, here with the sound device left to
// the kit's own choice (and its fallback when there is none).
#include "game_session.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>

TEST(SignalRun, TermSignalEndsTheGameWithStatusZero)
{
    GameSession session;
    ASSERT_TRUE(session.Start("sigterm", AudioChoice::KitFallback)) << session.LastError();
    session.Game().SendSignal(SIGTERM);
    const ChildExit end = session.Game().WaitFor(std::chrono::seconds(5));
    EXPECT_TRUE(end.exited && end.code == 0)
        << "after SIGTERM the game has " << end.Describe() << "\n"
        << session.LogTail();
}
