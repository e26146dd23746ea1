// The single-instance lock: flock on a file in the user's runtime
// directory, or on a per-user file in /tmp where there is none.
#include "instance_lock.h"

#include "base/complaints.h"
#include "base/kit_state.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kit {

namespace {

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
    KitState& k = Kit();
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
    k.lockFd = fd;
    k.lockPath = path;
    return true;
}

void ReleaseInstanceLock()
{
    KitState& k = Kit();
    if (k.lockFd < 0) {
        return;
    }
    unlink(k.lockPath.c_str());
    close(k.lockFd);
    k.lockFd = -1;
    k.lockPath.clear();
}

} // namespace kit
