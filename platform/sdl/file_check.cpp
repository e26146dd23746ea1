// Size and existence checks on media files, with the reasons users read.
#include "file_check.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kit {

namespace {

// A newcomer who starts the game elsewhere learns where it looked and
// where its files are.
std::string NotFoundReason(const char* name)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(name, error).parent_path();
    std::string reason = "no such file";
    if (!error && !folder.empty()) {
        reason += " in " + folder.string();
    }
    return reason + " (the game reads its files from the folder it starts in; "
                    "scripts/run starts it in build/data)";
}

} // namespace

bool CheckMediaFile(const char* name, std::uint64_t maxBytes, std::string* reason)
{
    struct stat info {};
    if (name == nullptr || name[0] == '\0') {
        *reason = "no file name";
        return false;
    }
    if (stat(name, &info) != 0) {
        *reason = errno == ENOENT ? NotFoundReason(name) : std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        *reason = "is a directory";
        return false;
    }
    if (info.st_size == 0) {
        *reason = "empty file";
        return false;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        *reason = "file too large (" + std::to_string(info.st_size) + " bytes)";
        return false;
    }
    return true;
}

} // namespace kit
