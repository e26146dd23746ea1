// Sounds under SDL's dummy audio driver, which mixes in real time: loading,
// buffer rotation, playback timing, broken files and files cut short.
#include "kit_fixture.h"

#include "kit_test_parts.h"
#include "wav_writer.h"

#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// A sine tone of `count` samples.
std::vector<float> ToneSamples(std::size_t count)
{
    // Each value is 0.5 × sin(0.1 i): a tone at half of full scale, with a period of about 63
    // samples.
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * static_cast<float>(std::sin(static_cast<double>(i) * 0.1));
    }
    return samples;
}

class SoundTest : public KitTest {
protected:
    // Writes the tone under the fixture's path and returns that path even when the write fails,
    // which is only recorded. The length is seconds × rate truncated, so 0.5 s at 22050 Hz is
    // 11025 samples.
    std::string Tone(const std::string& name, double seconds, std::int32_t rate = 22050,
                     std::int32_t channels = 1, WavFormat format = WavFormat::Pcm16)
    {
        const std::vector<float> samples = ToneSamples(static_cast<std::size_t>(seconds * rate));
        EXPECT_TRUE(WriteWav(PathOf(name), samples, rate, channels, format));
        return PathOf(name);
    }
};

void Wait(std::int32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Waits, a minute at most, until `done` holds; the mixer runs on its own
// thread at its own pace.
template <typename Done> bool WaitUntil(Done done)
{
    // Calling done once more after the loop means a condition that turns true right at the
    // deadline still counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        Wait(5);
    }
    return done();
}

TEST_F(SoundTest, EachStartTakesTheNextBufferInTurn)
{
    const SoundHandle sound = LoadSoundFile(Tone("step.wav", 0.5).c_str(), 3);
    ASSERT_GE(sound, 0);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    // The first sound of a fresh kit owns mixer channels 0, 1 and 2.
    const int expected[][3] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    for (const auto& playing : expected) {
        EXPECT_EQ(StartSound(sound, KIT_PLAY_ONCE, 1), 0);
        EXPECT_EQ(IsSoundPlaying(sound), 1);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(Mix_Playing(channel), playing[channel]) << "channel " << channel;
        }
    }
    EXPECT_EQ(Mix_Playing(3), 0);
    // A fourth start, well into the first three plays, restarts buffer 0
    // alone: it plays on after the other two have ended.
    Wait(400);
    StartSound(sound, KIT_PLAY_ONCE, 1);
    // The 0.5 s tone restarted on buffer 0 at about 400 ms runs to about 900 ms, but buffers 1 and
    // 2 end near 500 ms. After they stop, the handle still reports playing through channel 0.
    ASSERT_TRUE(WaitUntil([] { return Mix_Playing(1) == 0 && Mix_Playing(2) == 0; }));
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_TRUE(WaitUntil([sound] { return IsSoundPlaying(sound) == 0; }));
}

TEST_F(SoundTest, PlaybackKeepsRealTimeWithoutADevice)
{
    const SoundHandle sound = LoadSoundFile(Tone("chirp.wav", 0.3).c_str(), 1);
    ASSERT_GE(sound, 0);
    const auto start = std::chrono::steady_clock::now();
    StartSound(sound, KIT_PLAY_ONCE, 1);
    // It ends, and not before its 0.3 s have been played out.
    EXPECT_TRUE(WaitUntil([sound] { return IsSoundPlaying(sound) == 0; }));
    const auto played = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start).count();
    // 250 rather than 300 ms leaves room for timing slack, yet still fails a tone that ends well
    // before it could have been played out.
    EXPECT_GE(played, 250);
}

TEST_F(SoundTest, HandlesOfOneFileShareTheSampleNotTheBuffers)
{
    const std::string path = Tone("shared.wav", 0.3);
    const std::int64_t before = kit_hooks::SampleDecodes();
    const SoundHandle first = LoadSoundFile(path.c_str(), 3);
    const SoundHandle second = LoadSoundFile(path.c_str(), 3);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    // Two loads of one path must decode the file only once, as the hook counts, yet give distinct
    // handles whose playing state is kept apart.
    EXPECT_EQ(kit_hooks::SampleDecodes() - before, 1);
    StartSound(first, KIT_PLAY_ONCE, 1);
    EXPECT_EQ(IsSoundPlaying(first), 1);
    EXPECT_EQ(IsSoundPlaying(second), 0);
    // Both calls must return -1 for each of these, including 2, with two handles loaded.
    for (SoundHandle bad : {-1, 2, 1000}) {
        EXPECT_EQ(IsSoundPlaying(bad), -1);
        EXPECT_EQ(StartSound(bad, KIT_PLAY_ONCE, 1), -1);
    }
}

TEST_F(SoundTest, UnusualFormatsLoadAndPlay)
{
    const struct {
        std::int32_t rate;
        std::int32_t channels;
        WavFormat format;
    } cases[] = {
        {22050, 1, WavFormat::Pcm8},    {8000, 2, WavFormat::Pcm8},
        {22050, 1, WavFormat::Pcm16},   {48000, 2, WavFormat::Pcm16},
        {44100, 1, WavFormat::Float32}, {44100, 2, WavFormat::Float32},
        {48000, 1, WavFormat::Float32},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each case gets its own file name, because loads of the same path share one decode.
        const std::string path = Tone("odd" + std::to_string(i++) + ".wav", 0.1, c.rate, c.channels, c.format);
        const SoundHandle sound = LoadSoundFile(path.c_str(), 2);
        ASSERT_GE(sound, 0) << path;
        EXPECT_EQ(IsSoundPlaying(sound), 0) << path;
        StartSound(sound, KIT_PLAY_ONCE, 1);
        EXPECT_EQ(IsSoundPlaying(sound), 1) << path;
    }
}

TEST_F(SoundTest, BrokenFilesGiveMinusOneAndOneLine)
{
    Tone("valid.wav", 0.2);
    const std::vector<std::uint8_t> whole = ReadBytes("valid.wav");
    WriteBytes("empty.wav", {});
    WriteBytes("text.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', '\n'});
    // Cut inside the format chunk, and inside the first sample frame.
    WriteBytes("cut-format.wav", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 30));
    WriteBytes("cut-frame.wav", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 45));
    WriteBytes("huge.wav", {'R'});
    // truncate extends the one-byte file to 65 × 1024 × 1024 = 68157440 bytes, the size the
    // expected message quotes.
    ASSERT_EQ(truncate(PathOf("huge.wav").c_str(), 65 * 1024 * 1024), 0);
    const std::string notFound = "no such file in " + directory +
                                 " (the game reads its files from the folder it starts in; "
                                 "scripts/run starts it in build/data)";
    const struct {
        const char* name;
        const char* reason;  // nullptr: whatever SDL says, as long as it says something
    } cases[] = {
        {"missing.wav", notFound.c_str()},
        {"empty.wav", "empty file"},
        {"huge.wav", "file too large (68157440 bytes)"},
        {"text.wav", nullptr},
        {"cut-format.wav", "truncated sound data"},
        {"cut-frame.wav", "truncated sound data"},
    };
    for (const auto& c : cases) {
        const std::string path = PathOf(c.name);
        ::testing::internal::CaptureStderr();
        // Each file is loaded twice under one capture, and the expected text is a single line, so
        // a failing file is reported once and not once per attempt.
        EXPECT_EQ(LoadSoundFile(path.c_str(), 3), -1) << c.name;
        EXPECT_EQ(LoadSoundFile(path.c_str(), 3), -1) << c.name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        const std::string head = "pobbin-park: cannot load \"" + path + "\": ";
        if (c.reason != nullptr) {
            EXPECT_EQ(said, head + c.reason + "\n");
        } else {
            // For text that is not a WAV file, the reason comes from SDL. It is only checked to
            // follow the prefix, to hold at least one character, and to end the single line.
            EXPECT_EQ(said.rfind(head, 0), 0u) << said;
            EXPECT_GT(said.size(), head.size() + 1);
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
        }
    }
}

// A recording cut short plays the whole sample frames it holds, exactly as
// a file of just those frames would, with one line per file saying so.
TEST_F(SoundTest, CutShortPlaysTheWholeFramesThere)
{
    const struct {
        std::int32_t channels;
        WavFormat format;
        std::size_t frameBytes;
        std::size_t cutBytes;
    } cases[] = {
        {1, WavFormat::Pcm16, 2, 601},   // an odd byte left over
        {2, WavFormat::Pcm16, 4, 1001},  // three bytes of a frame left over
        {1, WavFormat::Pcm8, 1, 500},
        {2, WavFormat::Float32, 8, 805},
    };
    const std::vector<float> samples = ToneSamples(1000);
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "cut" + std::to_string(n++);
        ASSERT_TRUE(WriteWav(PathOf(name + "-whole.wav"), samples, 22050, c.channels, c.format));
        const std::vector<std::uint8_t> whole = ReadBytes(name + "-whole.wav");
        // The whole file is the 44-byte header plus frameBytes for each sample value, so WriteWav
        // writes samples.size() frames whatever the channel count.
        ASSERT_EQ(whole.size(), 44 + samples.size() * c.frameBytes) << name;
        WriteBytes(name + ".wav", std::vector<std::uint8_t>(whole.begin(), whole.end() - c.cutBytes));
        // First case: 1000 two-byte frames make 2000 data bytes. Less 601, that leaves 1399, so
        // 699 whole frames are kept and the odd byte is dropped. The stereo float case leaves 8000
        // - 805 = 7195 bytes, which is 899 frames.
        const std::size_t kept = (samples.size() * c.frameBytes - c.cutBytes) / c.frameBytes;
        const std::string reference = PathOf(name + "-kept.wav");
        ASSERT_TRUE(WriteWav(reference, std::vector<float>(samples.begin(), samples.begin() + kept),
                             22050, c.channels, c.format));

        const std::string path = PathOf(name + ".wav");
        ::testing::internal::CaptureStderr();
        const SoundHandle sound = LoadSoundFile(path.c_str(), 3);
        const SoundHandle again = LoadSoundFile(path.c_str(), 3);
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_GE(sound, 0) << name;
        ASSERT_GE(again, 0) << name;
        EXPECT_EQ(said, "pobbin-park: \"" + path +
                            "\": truncated sound data; playing the part that is there\n");

        std::string reason;
        std::string warning;
        // The cut file must decode to exactly the bytes that a file of just the kept frames gives,
        // so no partial frame or extra data reaches playback.
        Mix_Chunk* cut = kit::DecodeSample(path.c_str(), &reason, &warning);
        Mix_Chunk* full = kit::DecodeSample(reference.c_str(), &reason, &warning);
        ASSERT_NE(cut, nullptr) << name;
        ASSERT_NE(full, nullptr) << name;
        EXPECT_EQ(cut->alen, full->alen) << name;
        EXPECT_TRUE(cut->alen == full->alen && std::equal(cut->abuf, cut->abuf + cut->alen, full->abuf))
            << name << ": not the same samples";
        Mix_FreeChunk(cut);
        Mix_FreeChunk(full);

        StartSound(sound, KIT_PLAY_ONCE, 1);
        EXPECT_EQ(IsSoundPlaying(sound), 1) << name;
    }
}

} // namespace
