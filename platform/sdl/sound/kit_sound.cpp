// Sound through SDL2_mixer: each loaded sound owns fixed mixer channels,
// one per playback buffer, and shares its decoded sample with every other
// handle of the same file.
#include "kit_sound.h"

#include "base/complaints.h"
#include "base/shared_decodes.h"
#include "kit.h"
#include "sample_decode.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kMostBuffers = 64;

struct Sound {
    std::shared_ptr<Mix_Chunk> sample;
    int firstChannel = 0;
    int channels = 0;
    int next = 0;
};

struct Mixer {
    bool open = false;
    int channelsUsed = 0;
    std::vector<Sound> sounds;
    kit::SharedDecodes<Mix_Chunk> samples;
};

Mixer& TheMixer()
{
    static Mixer mixer;
    return mixer;
}

// Without a sound card libasound prints a page of its own probing errors
// straight to stderr; the kit says in one line what it found instead.
class QuietStderr {
public:
    QuietStderr()
    {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStderr()
    {
        if (saved >= 0) {
            std::fflush(stderr);
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;
};

bool OpenMixer()
{
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

std::shared_ptr<Mix_Chunk> SharedSample(const char* name, std::string* reason)
{
    return TheMixer().samples.Get(name, [&]() -> std::shared_ptr<Mix_Chunk> {
        std::string warning;
        Mix_Chunk* chunk = kit::DecodeSample(name, reason, &warning);
        if (chunk != nullptr && !warning.empty()) {
            kit::ReportLoadWarning(name, warning);
        }
        if (chunk == nullptr) {
            return nullptr;
        }
        return std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
    });
}

Sound* FindSound(SoundHandle handle)
{
    Mixer& mixer = TheMixer();
    if (handle < 0 || static_cast<std::size_t>(handle) >= mixer.sounds.size()) {
        return nullptr;
    }
    return &mixer.sounds[static_cast<std::size_t>(handle)];
}

} // namespace

namespace kit {

void OpenSound()
{
    Mixer& mixer = TheMixer();
    // Sample data cut short has been cut to its whole frames before the
    // decoder sees it; whatever else ends early is an error.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    mixer.open = OpenMixer();
    if (!mixer.open) {
        // No audio device: play on silently, with the same timing.
        const std::string why = SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        mixer.open = OpenMixer();
        Complain(mixer.open ? "no audio device (" + why + "); playing silently"
                            : "no audio at all (" + why + "); sounds are off");
    }
    mixer.channelsUsed = 0;
}

void CloseSound()
{
    Mixer& mixer = TheMixer();
    if (mixer.open) {
        Mix_HaltChannel(-1);
    }
    mixer.sounds.clear();
    mixer.samples.Clear();
    if (mixer.open) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer.open = false;
    }
    mixer.channelsUsed = 0;
}

std::int64_t SampleDecodeTotal()
{
    return TheMixer().samples.Decodes();
}

} // namespace kit

SoundHandle LoadSoundFile(const char* name, std::int32_t buffers)
{
    Mixer& mixer = TheMixer();
    const char* shown = name != nullptr ? name : "";
    if (!mixer.open) {
        kit::ReportLoadFailure(shown, "no audio output");
        return -1;
    }
    std::string reason;
    std::shared_ptr<Mix_Chunk> sample = SharedSample(shown, &reason);
    if (!sample) {
        kit::ReportLoadFailure(shown, reason);
        return -1;
    }
    const int channels = std::clamp(buffers, 1, kMostBuffers);
    if (Mix_AllocateChannels(mixer.channelsUsed + channels) < mixer.channelsUsed + channels) {
        kit::ReportLoadFailure(shown, "no mixer channels left");
        return -1;
    }
    Sound sound;
    sound.sample = sample;
    sound.firstChannel = mixer.channelsUsed;
    sound.channels = channels;
    mixer.channelsUsed += channels;
    mixer.sounds.push_back(sound);
    return static_cast<SoundHandle>(mixer.sounds.size() - 1);
}

std::int32_t StartSound(SoundHandle sound, std::int32_t playType, std::int32_t fromStart)
{
    // The game only plays once from the start; other play types do the same.
    static_cast<void>(playType);
    static_cast<void>(fromStart);
    Sound* found = FindSound(sound);
    if (found == nullptr) {
        return -1;
    }
    const int channel = found->firstChannel + found->next;
    found->next = (found->next + 1) % found->channels;
    // Playing on a busy channel halts it and starts again from the beginning.
    Mix_PlayChannel(channel, found->sample.get(), 0);
    return 0;
}

std::int32_t IsSoundPlaying(SoundHandle sound)
{
    const Sound* found = FindSound(sound);
    if (found == nullptr) {
        return -1;
    }
    for (int i = 0; i < found->channels; ++i) {
        if (Mix_Playing(found->firstChannel + i) != 0) {
            return 1;
        }
    }
    return 0;
}
