// The sound load behind every handle: the file checked and read into
// memory, its chunks checked and a cut data chunk mended there, and only
// then SDL2_mixer's decoder.
#include "sample_decode.h"

#include "base/file_check.h"
#include "wav_check.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

namespace kit {

namespace {

// A WAV of a minute of CD-quality stereo is about 10 MB; far larger ones
// are refused before anything is read.
constexpr std::uint64_t kMaxSoundBytes = 64ull * 1024 * 1024;

// What a second of sound takes once converted for the open output.
std::uint64_t OutputBytesPerSecond()
{
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(rate) * static_cast<std::uint64_t>(channels) *
           (SDL_AUDIO_BITSIZE(format) / 8u);
}

} // namespace

Mix_Chunk* DecodeSample(const char* name, std::string* reason, std::string* warning)
{
    // In memory the sample data can be cut to what the file really holds;
    // the decoder would first allocate whatever the header claims.
    std::vector<unsigned char> bytes;
    bool cutShort = false;
    if (!CheckMediaFile(name, kMaxSoundBytes, reason) ||
        !ReadMediaFile(name, kMaxSoundBytes, &bytes, reason) ||
        !PrepareWavBytes(&bytes, OutputBytesPerSecond(), &cutShort, reason)) {
        return nullptr;
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (memory == nullptr) {
        *reason = SDL_GetError();
        return nullptr;
    }
    // The stream stays ours: SDL2_mixer 2.6 leaks it when it meets a file
    // of no format it knows.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(memory, 0);
    if (chunk == nullptr) {
        *reason = Mix_GetError();
    }
    SDL_RWclose(memory);
    if (chunk != nullptr && cutShort) {
        *warning = "truncated sound data; playing the part that is there";
    }
    return chunk;
}

} // namespace kit
