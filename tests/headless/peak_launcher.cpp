// Starts the game as its own child and writes the game's peak resident
// memory (KB) to a file. A child forked straight from the test would count
// the test's own pages as its peak; this small program forks from a small
// image. Usage: headless-peak PEAK_FILE PROGRAM; exits as the game did.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

volatile pid_t game = 0;

void PassOn(int signal)
{
    if (game > 0) {
        kill(game, signal);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: headless-peak PEAK_FILE PROGRAM\n");
        return 2;
    }
    struct sigaction passOn {};
    passOn.sa_handler = PassOn;
    sigaction(SIGTERM, &passOn, nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execl(argv[2], argv[2], static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) {
        return 2;
    }
    game = child;
    int status = 0;
    struct rusage usage {};
    while (wait4(child, &status, 0, &usage) < 0) {
    }
    if (std::FILE* out = std::fopen(argv[1], "w")) {
        std::fprintf(out, "%ld\n", usage.ru_maxrss);
        std::fclose(out);
    }
    if (WIFSIGNALED(status)) {
        signal(WTERMSIG(status), SIG_DFL);
        raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
