// The present count; see present_log.h.
#include "present_log.h"

#include "base/complaints.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kit {

namespace {

int logFd = -1;

} // namespace

void OpenPresentLog()
{
    ClosePresentLog();
    const char* path = std::getenv("POBBIN_PRESENT_LOG");
    if (path == nullptr || path[0] == '\0') {
        return;
    }
    logFd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (logFd < 0) {
        Complain("cannot count presents in " + std::string(path) + " (" + std::strerror(errno) +
                 "); playing on without the count");
    }
}

void NotePresent()
{
    if (logFd < 0) {
        return;
    }
    // A single byte in append mode lands whole; a failed write only costs the count.
    const char mark = '\n';
    while (write(logFd, &mark, 1) < 0 && errno == EINTR) {
    }
}

void ClosePresentLog()
{
    if (logFd >= 0) {
        close(logFd);
        logFd = -1;
    }
}

} // namespace kit
