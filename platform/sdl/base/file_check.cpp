// Size and existence checks on media files, with the reasons users read,
// and the bounded read of a whole file.
#include "file_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

bool ReadMediaFile(const char* name, std::uint64_t maxBytes, std::vector<unsigned char>* bytes,
                   std::string* reason)
{
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) {
        *reason = std::strerror(errno);
        return false;
    }
    // One read into a buffer of the file's size; a file that grows meanwhile
    // is read up to the bound and refused past it.
    struct stat info {};
    const bool sized = fstat(fileno(file), &info) == 0 && info.st_size > 0 &&
                       static_cast<std::uint64_t>(info.st_size) <= maxBytes;
    bytes->resize(sized ? static_cast<std::size_t>(info.st_size) + 1 : 65536);
    std::size_t got = 0;
    std::size_t n = 0;
    while ((n = std::fread(bytes->data() + got, 1, bytes->size() - got, file)) > 0) {
        got += n;
        if (got > maxBytes) {
            break;
        }
        if (got == bytes->size()) {
            bytes->resize(static_cast<std::size_t>(
                std::min<std::uint64_t>(bytes->size() * 2, maxBytes + 1)));
        }
    }
    bytes->resize(got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || bytes->size() > maxBytes) {
        *reason = failed ? "read error" : "file too large";
        return false;
    }
    return true;
}

} // namespace kit
