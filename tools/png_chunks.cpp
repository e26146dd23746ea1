// PNG chunks: a 4-byte big-endian length, a 4-byte type, the data and a
// CRC-32 over type and data.
#include "png_chunks.h"

#include <zlib.h>

#include <algorithm>

namespace {

// The PNG signature precedes the first chunk, so offset 0 never starts a chunk and can stand for
// none found.
constexpr std::size_t kSignatureBytes = 8;

std::uint32_t Read32(const PngBytes& b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

void Write32(PngBytes& b, std::size_t at, std::uint32_t v)
{
    for (std::size_t i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
}

} // namespace

std::size_t FindChunk(const PngBytes& png, const char* type)
{
    std::size_t at = kSignatureBytes;
    // Each step skips 4 length bytes, 4 type bytes, the data and 4 CRC bytes, that is 12 plus the
    // length.
    while (at + 8 <= png.size()) {
        if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4))) {
            return at;
        }
        at += 12 + Read32(png, at);
    }
    return 0;
}

void SealChunk(PngBytes& png, std::size_t chunk)
{
    const std::uint32_t length = Read32(png, chunk);
    // CRC-32 seeded with 0 over type and data (length + 4 bytes from the type field), stored right
    // after the data.
    const uLong crc = crc32(0, png.data() + chunk + 4, length + 4);
    Write32(png, chunk + 8 + length, static_cast<std::uint32_t>(crc));
}

void SealEveryChunk(PngBytes& png)
{
    std::size_t at = kSignatureBytes;
    while (at + 12 <= png.size()) {
        const std::size_t length = Read32(png, at);
        // Written as a subtraction so a huge length cannot wrap around; at + 12 <= size keeps the
        // subtraction itself from underflowing.
        if (length > png.size() - at - 12) {
            return;
        }
        SealChunk(png, at);
        at += 12 + length;
    }
}

PngBytes WithChunkBefore(PngBytes png, const char* before, const char* type, const PngBytes& data)
{
    const std::size_t at = FindChunk(png, before);
    PngBytes chunk(12 + data.size(), 0);
    Write32(chunk, 0, static_cast<std::uint32_t>(data.size()));
    std::copy(type, type + 4, chunk.begin() + 4);
    std::copy(data.begin(), data.end(), chunk.begin() + 8);
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
    // Sealed only after insertion, because the CRC is computed in place within png.
    SealChunk(png, at);
    return png;
}

void BreakChecksum(PngBytes& png, std::size_t chunk)
{
    // Any nonzero XOR changes the byte, so the stored CRC no longer matches.
    png[chunk + 8 + Read32(png, chunk)] ^= 0x5A;
}

PngBytes WithClaimedSize(PngBytes png, std::uint32_t width, std::uint32_t height)
{
    const std::size_t header = FindChunk(png, "IHDR");
    // IHDR data starts 8 bytes into the chunk with width then height, 4 bytes each; resealing
    // leaves the checksum valid so only a size check can reject the file.
    Write32(png, header + 8, width);
    Write32(png, header + 12, height);
    SealChunk(png, header);
    return png;
}
