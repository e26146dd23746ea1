// The single-instance lock: flock on a file in the user's runtime
// directory, or on a per-user file in /tmp where there is none.
#include "instance_lock.h"

#include "base/complaints.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kit {

namespace {

// The lock held from AcquireInstanceLock to ReleaseInstanceLock; fd -1 for none.
struct HeldLock {
    int fd = -1;
    std::string path;
};

HeldLock held;

std::string LockPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime != nullptr && runtime[0] != '\0' && stat(runtime, &info) == 0 && S_ISDIR(info.st_mode)) {
        return std::string(runtime) + "/pobbin-park.lock";
    }
    return "/tmp/pobbin-park-" + std::to_string(getuid()) + ".lock";
}

} // namespace

bool AcquireInstanceLock()
{
    const std::string path = LockPath();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // The lock only guards against a second copy; without it the game still runs.
        Complain("cannot use the lock file " + path + " (" + std::strerror(errno) +
                 "); starting without it");
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            Complain("another copy of the game is already running");
            return false;
        }
        Complain("cannot lock " + path + " (" + std::strerror(error) + "); starting without it");
        return true;
    }
    held.fd = fd;
    held.path = path;
    return true;
}

void ReleaseInstanceLock()
{
    if (held.fd < 0) {
        return;
    }
    unlink(held.path.c_str());
    close(held.fd);
    held = HeldLock{};
}

} // namespace kit
