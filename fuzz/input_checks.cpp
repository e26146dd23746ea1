// The promises of the PNG decoder, the sound loader and the Shift-JIS
// conversion, checked on one input at a time.
#include "input_checks.h"

#include "kit_test_parts.h"
#include "png_chunks.h"

#include <SDL_mixer.h>

#include <string>
#include <vector>

namespace fuzz {

namespace {

// A failed decode must say why; a successful one must have both sides in 1..kMaxImageSide and one
// pixel for each cell, with the keyed buffer either empty or the same size, so a 3 x 2 image needs
// 6 pixels.
bool DecodeHolds(bool ok, const kit::DecodedImage& image, const std::string& reason)
{
    if (!ok) {
        return !reason.empty();
    }
    if (image.width <= 0 || image.height <= 0 ||
        static_cast<std::uint32_t>(image.width) > kit::kMaxImageSide ||
        static_cast<std::uint32_t>(image.height) > kit::kMaxImageSide) {
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    return image.pixels.size() == count && (image.keyed.empty() || image.keyed.size() == count);
}

// Decodes the same bytes without a key and then with a magenta key: the key may add only the keyed
// buffer and never change success, the reason or the pixels.
bool DecodesAlike(const std::uint8_t* data, std::size_t size)
{
    const kit::ColourKey noKey;
    kit::DecodedImage plain;
    std::string plainReason;
    const bool plainOk = kit::DecodePngBytes(data, size, noKey, &plain, &plainReason);

    kit::ColourKey magenta;
    magenta.set = true;
    magenta.r = 255;
    magenta.b = 255;
    kit::DecodedImage keyed;
    std::string keyedReason;
    const bool keyedOk = kit::DecodePngBytes(data, size, magenta, &keyed, &keyedReason);

    return DecodeHolds(plainOk, plain, plainReason) && plain.keyed.empty() &&
           DecodeHolds(keyedOk, keyed, keyedReason) && plainOk == keyedOk &&
           plainReason == keyedReason && plain.pixels == keyed.pixels;
}

bool IsAscii(const std::string& text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        // The lead byte's high bits fix the sequence length; a bare continuation byte or a lead of
        // 0xF8 and up falls to the final else.
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07u;
            least = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails.
        if (length > text.size() - at) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // least rejects overlong forms: C0 80 decodes to 0, below 0x80; ED A0 80 gives the
        // surrogate 0xD800, and F4 90 80 80 gives 0x110000.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        at += length;
    }
    return true;
}

} // namespace

bool PngInputHolds(const std::uint8_t* data, std::size_t size)
{
    // A mutated file hardly ever keeps its checksums, and the decoder stops at
    // the first bad one in a critical chunk; mended, the same bytes reach the
    // decoding behind it.
    PngBytes mended(data, data + size);
    SealEveryChunk(mended);
    // The raw bytes exercise the checksum rejections and the mended ones the decoding past them;
    // both must hold.
    return DecodesAlike(data, size) && DecodesAlike(mended.data(), mended.size());
}

bool SoundFileHolds(const char* path)
{
    std::string reason;
    std::string warning;
    Mix_Chunk* chunk = kit::DecodeSample(path, &reason, &warning);
    // The warning is not checked; only a failure without a reason breaks the promise.
    if (chunk == nullptr) {
        return !reason.empty();
    }
    // A loaded chunk needs a buffer unless its length is zero.
    const bool holds = chunk->abuf != nullptr || chunk->alen == 0;
    Mix_FreeChunk(chunk);
    return holds;
}

bool SjisInputHolds(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = kit::ShiftJisToUtf8(text);
    // Any bytes must give strict UTF-8, empty output exactly for empty input, and pure ASCII input
    // unchanged.
    return IsValidUtf8(utf8) && utf8.empty() == text.empty() && (!IsAscii(text) || utf8 == text);
}

} // namespace fuzz
