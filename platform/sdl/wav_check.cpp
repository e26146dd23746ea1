// The RIFF WAVE signature, chunk lengths against the file's own size, and
// the decoded size that the format and the data length imply.
#include "wav_check.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kit {

namespace {

std::uint16_t LittleEndian16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t LittleEndian32(const unsigned char* p)
{
    return std::uint32_t{LittleEndian16(p)} | (std::uint32_t{LittleEndian16(p + 2)} << 16);
}

struct Format {
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
};

// No WAV coding the mixer reads packs a sample into fewer than four bits,
// so this is the most the data can decode to, whatever the header says of
// its bits.
bool FitsOnceDecoded(const Format& format, std::uint64_t dataBytes,
                     std::uint64_t outputBytesPerSecond)
{
    if (format.channels == 0 || format.rate == 0) {
        // The decoder refuses these itself.
        return true;
    }
    const std::uint64_t mostFrames = dataBytes * 2 / format.channels;
    return mostFrames * outputBytesPerSecond / format.rate <= kMaxDecodedSoundBytes;
}

bool WalkChunks(std::FILE* file, std::uint64_t outputBytesPerSecond, std::string* reason)
{
    unsigned char head[12] = {};
    if (std::fread(head, 1, sizeof head, file) != sizeof head ||
        std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        *reason = "not a WAV file";
        return false;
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
    Format format;
    while (at + 8 <= size) {
        unsigned char chunk[16] = {};
        if (std::fseek(file, static_cast<long>(at), SEEK_SET) != 0 ||
            std::fread(chunk, 1, sizeof chunk, file) < 8) {
            return true;
        }
        const std::uint64_t length = LittleEndian32(chunk + 4);
        if (length > size - at - 8) {
            *reason = "truncated sound data";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 8) {
            format.channels = LittleEndian16(chunk + 10);
            format.rate = LittleEndian32(chunk + 12);
        }
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (!FitsOnceDecoded(format, length, outputBytesPerSecond)) {
                *reason = "sound too long once decoded";
                return false;
            }
            return true;
        }
        // Chunks are padded to an even length.
        at += 8 + length + (length & 1u);
    }
    return true;
}

} // namespace

bool CheckWavFile(const char* name, std::uint64_t outputBytesPerSecond, std::string* reason)
{
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) {
        // The decoder opens it again and says why it cannot.
        return true;
    }
    const bool ok = WalkChunks(file, outputBytesPerSecond, reason);
    std::fclose(file);
    return ok;
}

} // namespace kit
