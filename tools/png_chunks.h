// Reading and rewriting a PNG file's chunks in memory: for test files that
// are broken on purpose and for the fuzzers' mutated inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using PngBytes = std::vector<std::uint8_t>;

// The offset of the length field of the first chunk of `type`; 0 if none.
std::size_t FindChunk(const PngBytes& png, const char* type);

// Recomputes the checksum of the chunk whose length field is at `chunk`.
void SealChunk(PngBytes& png, std::size_t chunk);

// Every whole chunk resealed, up to the first whose length runs past the end.
void SealEveryChunk(PngBytes& png);

// A copy with a sealed chunk of `type` holding `data` put in before the
// first chunk of `before`.
PngBytes WithChunkBefore(PngBytes png, const char* before, const char* type, const PngBytes& data);

// Spoils the checksum of the chunk whose length field is at `chunk`.
void BreakChecksum(PngBytes& png, std::size_t chunk);

// A copy whose header claims another size, with a valid checksum.
PngBytes WithClaimedSize(PngBytes png, std::uint32_t width, std::uint32_t height);
