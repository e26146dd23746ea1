// The real game ends cleanly on SIGTERM and on SIGHUP (its terminal
// closed), here with the sound device left to the kit's own choice (and
// its fallback when there is none).
#include "game_session.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>

TEST(SignalRun, EndSignalsEndTheGameWithStatusZero)
{
    const struct {
        int signal;
        const char* name;
    } cases[] = {
        {SIGTERM, "sigterm"},
        {SIGHUP, "sighup"},
    };
    for (const auto& c : cases) {
        GameSession session;
        ASSERT_TRUE(session.Start(c.name, AudioChoice::KitFallback)) << session.LastError();
        session.Game().SendSignal(c.signal);
        const ChildExit end = session.Game().WaitFor(std::chrono::minutes(1));
        EXPECT_TRUE(end.exited && end.code == 0)
            << "after " << c.name << " the game has " << end.Describe() << "\n"
            << session.LogTail();
    }
}
