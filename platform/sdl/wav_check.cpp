// Chunk lengths of RIFF WAVE files checked against the file's own size.
#include "wav_check.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kit {

namespace {

std::uint32_t LittleEndian32(const unsigned char* p)
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}


bool WalkChunks(std::FILE* file, std::string* reason)
{
    unsigned char head[12] = {};
    if (std::fread(head, 1, sizeof head, file) != sizeof head ||
        std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        return true;
    }
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return true;
    }
    const long end = std::ftell(file);
    if (end < 0) {
        return true;
    }
    const std::uint64_t size = static_cast<std::uint64_t>(end);
    std::uint64_t at = sizeof head;
    while (at + 8 <= size) {
        unsigned char chunk[8] = {};
        if (std::fseek(file, static_cast<long>(at), SEEK_SET) != 0 ||
            std::fread(chunk, 1, sizeof chunk, file) != sizeof chunk) {
            return true;
        }
        const std::uint64_t length = LittleEndian32(chunk + 4);
        if (length > size - at - 8) {
            *reason = "truncated sound data";
            return false;
        }
        if (std::memcmp(chunk, "data", 4) == 0) {
            return true;
        }
        // Chunks are padded to an even length.
        at += 8 + length + (length & 1u);
    }
    return true;
}

} // namespace

bool CheckWavChunks(const char* name, std::string* reason)
{
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) {
        // The decoder opens it again and says why it cannot.
        return true;
    }
    const bool ok = WalkChunks(file, reason);
    std::fclose(file);
    return ok;
}

} // namespace kit
