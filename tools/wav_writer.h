// Writes WAV files for the sample data and for test fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How the samples are stored in the file.
enum class WavFormat {
    Pcm8,     // unsigned 8-bit
    Pcm16,    // signed 16-bit little-endian
    Float32,  // IEEE float
};

// Mono samples in -1..1, written to every channel. false (with a reason in
// *why, when given) when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, std::int32_t rate,
              std::int32_t channels, WavFormat format, std::string* why = nullptr);
