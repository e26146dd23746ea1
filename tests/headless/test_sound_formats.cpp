// Unusual but valid WAV files load through the real kit and play under the
// dummy audio driver.
#include "kit.h"
#include "kit_test_hooks.h"
#include "sample_dir.h"
#include "wav_writer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<float> Tone(std::int32_t rate)
{
    // This makes rate / 2 samples, for example 11025 at 22050 Hz.
    std::vector<float> samples(static_cast<std::size_t>(rate / 2));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Amplitude 0.5 keeps every sample within ±0.5, inside full scale for each format below.
        samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    }
    return samples;
}

TEST(SoundFormats, ValidKindsLoadAndPlay)
{
    // The hooks are set before StartKit so that the start runs under them: dummy drivers, no
    // instance lock and a manual clock.
    kit_hooks::UseDummyDrivers();
    kit_hooks::DisableInstanceLock();
    kit_hooks::UseManualClock(0, true);
    ASSERT_EQ(StartKit(), 0);
    SampleDir dir;
    const struct {
        const char* name;
        std::int32_t rate;
        std::int32_t channels;
        WavFormat format;
    } cases[] = {
        {"pcm8.wav", 22050, 1, WavFormat::Pcm8},
        {"mono16.wav", 22050, 1, WavFormat::Pcm16},
        {"stereo48k.wav", 48000, 2, WavFormat::Pcm16},
        {"float32.wav", 44100, 2, WavFormat::Float32},
        {"float32-mono48k.wav", 48000, 1, WavFormat::Float32},
    };
    for (const auto& c : cases) {
        const std::string path = dir.PathOf(c.name);
        ASSERT_TRUE(WriteWav(path, Tone(c.rate), c.rate, c.channels, c.format)) << c.name;
        // A negative handle means the load failed.
        const SoundHandle sound = LoadSoundFile(path.c_str(), 3);
        ASSERT_GE(sound, 0) << c.name;
        // Loading alone does not start playback; StartSound does, and this is checked at once with
        // no frame in between.
        EXPECT_EQ(IsSoundPlaying(sound), 0) << c.name;
        StartSound(sound, 1, 1);
        EXPECT_EQ(IsSoundPlaying(sound), 1) << c.name;
    }
    // This is reached only when every ASSERT passed, because a failing ASSERT returns from the
    // test first.
    EndKit();
}

} // namespace
