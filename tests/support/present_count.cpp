// Reading the kit's present count; see present_count.h.
#include "present_count.h"

#include <sys/stat.h>

#include <thread>

namespace {

// Between looks at the file: far below a frame, far above a stat's cost.
constexpr auto kLookInterval = std::chrono::milliseconds(2);

} // namespace

// Computed at each call, so every wait gets its own full minute rather than sharing one start
// time.
PresentCount::Clock::time_point PresentCount::Deadline()
{
    return Clock::now() + std::chrono::minutes(1);
}

std::int64_t PresentCount::Now() const
{
    struct stat info {};
    // Each present appends one newline, so the file's size in bytes is the count; a file not yet
    // made, or no path given, reads as 0.
    if (path_.empty() || stat(path_.c_str(), &info) != 0) {
        return 0;
    }
    return static_cast<std::int64_t>(info.st_size);
}

bool PresentCount::LastPresentAt(std::chrono::system_clock::time_point* when) const
{
    struct stat info {};
    // An empty file counts as no present; otherwise the modification time is when the last newline
    // was appended.
    if (path_.empty() || stat(path_.c_str(), &info) != 0 || info.st_size == 0) {
        return false;
    }
    const auto since = std::chrono::seconds(info.st_mtim.tv_sec) +
                       std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    *when = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
    return true;
}

std::int64_t PresentCount::WaitFor(std::int64_t n, Clock::time_point deadline,
                                   const std::function<bool()>& givesUp) const
{
    std::int64_t seen = Now();
    // The count is read before the first sleep, so a target already met returns at once; an empty
    // givesUp is never called.
    while (seen < n && Clock::now() < deadline && !(givesUp && givesUp())) {
        std::this_thread::sleep_for(kLookInterval);
        seen = Now();
    }
    return seen;
}
