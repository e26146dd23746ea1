// SIGHUP, a closed terminal, ends play the way SIGTERM and SIGINT do: the
// handler only sets a flag (all a signal handler may safely do), and the
// message pump reports the end when it sees it.
#include "hangup_signal.h"

#include <signal.h>

#include <csignal>

namespace kit {

namespace {

volatile std::sig_atomic_t hungUp = 0;
bool caught = false;
struct sigaction replaced {};

void OnHangup(int)
{
    hungUp = 1;
}

} // namespace

void CatchHangup()
{
    if (caught) {
        return;
    }
    hungUp = 0;
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
        current.sa_handler != SIG_DFL) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnHangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    caught = sigaction(SIGHUP, &action, &replaced) == 0;
}

void ReleaseHangup()
{
    if (!caught) {
        return;
    }
    sigaction(SIGHUP, &replaced, nullptr);
    caught = false;
}

bool HungUp()
{
    return hungUp != 0;
}

} // namespace kit
