// The RIFF WAVE signature, chunk lengths against the file's own size, the
// decoded size that the format and the data length imply, and a data chunk
// cut short cut down to its whole frames.
#include "wav_check.h"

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

void SetLittleEndian32(unsigned char* p, std::uint64_t value)
{
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

struct Format {
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
    // Bytes of one sample frame (one sample of every channel), or of one
    // block of a compressed coding.
    std::uint32_t blockAlign = 0;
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

} // namespace

bool PrepareWavBytes(std::vector<unsigned char>* bytes, std::uint64_t outputBytesPerSecond,
                     bool* cutShort, std::string* reason)
{
    std::vector<unsigned char>& b = *bytes;
    *cutShort = false;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        *reason = "not a WAV file";
        return false;
    }
    std::uint64_t at = 12;
    Format format;
    while (at + 8 <= b.size()) {
        const unsigned char* chunk = b.data() + at;
        const bool isData = std::memcmp(chunk, "data", 4) == 0;
        const std::uint64_t left = b.size() - at - 8;
        std::uint64_t length = LittleEndian32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && length <= left) {
            format.channels = length >= 8 ? LittleEndian16(chunk + 10) : 0;
            format.rate = length >= 8 ? LittleEndian32(chunk + 12) : 0;
            format.blockAlign = length >= 14 ? LittleEndian16(chunk + 20) : 0;
        }
        if (length > left) {
            // Only sample data can be cut short and still be played, and
            // only when the format before it says what a whole frame is.
            const std::uint64_t whole = format.blockAlign == 0 ? 0 : left - left % format.blockAlign;
            if (!isData || whole == 0) {
                *reason = "truncated sound data";
                return false;
            }
            length = whole;
            b.resize(static_cast<std::size_t>(at + 8 + length));
            SetLittleEndian32(b.data() + at + 4, length);
            SetLittleEndian32(b.data() + 4, b.size() - 8);
            *cutShort = true;
        }
        if (isData) {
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

} // namespace kit
