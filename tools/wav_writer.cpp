// RIFF/WAVE writing, little-endian, one "fmt " and one "data" chunk.
#include "wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Writes the low 16 bits of v, low byte first as WAV is little-endian; any higher bits are
// dropped.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, std::int32_t rate,
              std::int32_t channels, WavFormat format, std::string* why)
{
    const std::uint32_t bytesPerSample = format == WavFormat::Pcm8 ? 1 : format == WavFormat::Pcm16 ? 2 : 4;
    std::vector<std::uint8_t> data;
    for (float s : samples) {
        float v = std::clamp(s, -1.0f, 1.0f);
        for (std::int32_t c = 0; c < channels; ++c) {
            if (format == WavFormat::Pcm8) {
                // 8-bit WAV is unsigned with silence at 128, so -1 becomes 1, 0 becomes 128 and 1
                // becomes 255.
                data.push_back(static_cast<std::uint8_t>(std::lround(v * 127.0f) + 128));
            } else if (format == WavFormat::Pcm16) {
                // The cast to int16 and then uint16 keeps the two's-complement bits, so -1 is
                // stored as 0x8001.
                put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0f))));
            } else {
                std::uint32_t bits = 0;
                // Copies the float's raw bit pattern so its IEEE bytes can go out little-endian
                // through put32.
                std::memcpy(&bits, &v, sizeof bits);
                put32(data, bits);
            }
        }
    }
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    // The RIFF size counts everything after this field: 4 for "WAVE", 8+16 for the fmt chunk and 8
    // for the data chunk header make 36, plus the sample bytes.
    put32(out, static_cast<std::uint32_t>(36 + data.size()));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, format == WavFormat::Float32 ? 3 : 1);
    put16(out, static_cast<std::uint32_t>(channels));
    put32(out, static_cast<std::uint32_t>(rate));
    // Byte rate, for example 44100 Hz × 2 channels × 2 bytes = 176400.
    put32(out, static_cast<std::uint32_t>(rate) * channels * bytesPerSample);
    put16(out, static_cast<std::uint32_t>(channels) * bytesPerSample);
    put16(out, bytesPerSample * 8);
    putTag(out, "data");
    put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        if (why != nullptr) {
            *why = std::strerror(errno);
        }
        return false;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // The file is closed even after a short write, and a failed close also counts as failure
    // because buffered bytes may not have reached the file.
    if (std::fclose(file) != 0 || !written) {
        if (why != nullptr) {
            *why = "write failed";
        }
        return false;
    }
    return true;
}
