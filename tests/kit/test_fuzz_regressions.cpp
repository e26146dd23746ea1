// Every input the fuzzers have broken the kit with, run again through the
// same checks, and the WAV chunk check that the first of them called for.
#include "kit_fixture.h"

#include "input_checks.h"
#include "kit_test_parts.h"
#include "wav_writer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

std::size_t ChunkAt(const Bytes& bytes, const char* tag)
{
    const auto found = std::search(bytes.begin() + 12, bytes.end(), tag, tag + 4);
    return static_cast<std::size_t>(found - bytes.begin());
}

void SetLittleEndian32(Bytes* bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i) {
        (*bytes)[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

using FuzzRegressionTest = KitTest;

TEST_F(FuzzRegressionTest, EveryKeptInputIsHandled)
{
    const fs::path root = POBBIN_FUZZ_REGRESSIONS;
    ASSERT_TRUE(fs::is_directory(root)) << root;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path& path = entry.path();
        const std::string target = path.parent_path().filename().string();
        const Bytes bytes = ReadFile(path);
        if (target == "png") {
            EXPECT_TRUE(fuzz::PngInputHolds(bytes.data(), bytes.size())) << path;
        } else if (target == "wav") {
            EXPECT_TRUE(fuzz::SoundFileHolds(path.c_str())) << path;
        } else if (target == "sjis") {
            EXPECT_TRUE(fuzz::SjisInputHolds(bytes.data(), bytes.size())) << path;
        } else {
            ADD_FAILURE() << "no fuzzer for " << path;
        }
    }
}

// What one second of sound takes in the open mixer's format.
std::uint64_t OutputBytesPerSecond()
{
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    EXPECT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    return static_cast<std::uint64_t>(rate) * static_cast<std::uint64_t>(channels) *
           (SDL_AUDIO_BITSIZE(format) / 8u);
}

// The length of a sound file's sample once decoded for the mixer; 0 if
// it does not load.
std::uint32_t DecodedLength(const std::string& path)
{
    std::string reason;
    std::string warning;
    Mix_Chunk* chunk = kit::DecodeSample(path.c_str(), &reason, &warning);
    if (chunk == nullptr) {
        ADD_FAILURE() << path << ": " << reason;
        return 0;
    }
    const std::uint32_t length = chunk->alen;
    Mix_FreeChunk(chunk);
    return length;
}

// The kept WAV inputs whose headers claim a gigabyte or four: the one that
// is a WAV file plays the few samples it holds, converted, and nothing the
// claim asked for; the other is no WAV file at all.
TEST_F(FuzzRegressionTest, KeptWavClaimsTakeNoMoreThanTheFileHolds)
{
    const fs::path wav = fs::path(POBBIN_FUZZ_REGRESSIONS) / "wav";
    // data-chunk-claims-1gb.wav: unsigned 8-bit mono at 8000 Hz, so each of
    // its bytes is at most one frame.
    const std::uint64_t fileBytes = fs::file_size(wav / "data-chunk-claims-1gb.wav");
    std::string reason;
    std::string warning;
    Mix_Chunk* chunk =
        kit::DecodeSample((wav / "data-chunk-claims-1gb.wav").c_str(), &reason, &warning);
    ASSERT_NE(chunk, nullptr) << reason;
    EXPECT_GT(chunk->alen, 0u);
    EXPECT_LE(chunk->alen, fileBytes * OutputBytesPerSecond() / 8000);
    EXPECT_FALSE(warning.empty());
    Mix_FreeChunk(chunk);

    chunk = kit::DecodeSample((wav / "wave-without-riff-claims-4gb.wav").c_str(), &reason, &warning);
    EXPECT_EQ(chunk, nullptr);
    EXPECT_EQ(reason, "not a WAV file");
}

// The mixer allocates what a WAV header claims (a chunk's length, or the
// data resampled from its rate) before it finds out that the claim is a
// lie, and tries every other decoder it has, some of them leaking, on
// anything else. Sample data that claims more than the file holds is cut to
// what is there first; other such files are refused first, while
// odd-length and padded files still load.
TEST_F(FuzzRegressionTest, WavHeadersThatLieAreCaughtBeforeDecoding)
{
    const std::vector<float> samples(1001, 0.25f);
    ASSERT_TRUE(WriteWav(PathOf("tone.wav"), samples, 8000, 1, WavFormat::Pcm8));
    const Bytes whole = ReadBytes("tone.wav");
    const std::size_t fmt = ChunkAt(whole, "fmt ");
    const std::size_t data = ChunkAt(whole, "data");
    ASSERT_LT(data, whole.size());

    Bytes hugeData = whole;
    SetLittleEndian32(&hugeData, data + 4, 0x424B0040u);
    Bytes hugeFormat = whole;
    SetLittleEndian32(&hugeFormat, fmt + 4, 0xFFFFFFF0u);
    Bytes oneHertz = whole;
    SetLittleEndian32(&oneHertz, fmt + 12, 1);
    const Bytes cut(whole.begin(), whole.end() - 10);
    Bytes withList = whole;
    const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    withList.insert(withList.begin() + static_cast<std::ptrdiff_t>(data), list.begin(), list.end());
    Bytes hugeList = withList;
    SetLittleEndian32(&hugeList, data + 4, 0x7FFFFFF0u);
    const Bytes flac = {'f', 'L', 'a', 'C', 0, 0, 0, 0x22, 0, 0, 0, 0};

    // What the honest file decodes to, and the same less its last ten frames.
    const std::vector<float> fewer(samples.begin(), samples.end() - 10);
    ASSERT_TRUE(WriteWav(PathOf("shorter.wav"), fewer, 8000, 1, WavFormat::Pcm8));
    const std::uint32_t wholeLength = DecodedLength(PathOf("tone.wav"));
    const std::uint32_t cutLength = DecodedLength(PathOf("shorter.wav"));
    ASSERT_LT(cutLength, wholeLength);

    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;  // nullptr: it loads
        std::uint32_t length;
        bool cutShort;
    } cases[] = {
        {"whole.wav", whole, nullptr, wholeLength, false},
        {"list.wav", withList, nullptr, wholeLength, false},
        // A gigabyte claimed: the samples that are there, and no more.
        {"huge-data.wav", hugeData, nullptr, wholeLength, true},
        {"cut.wav", cut, nullptr, cutLength, true},
        {"huge-format.wav", hugeFormat, "truncated sound data", 0, false},
        {"huge-list.wav", hugeList, "truncated sound data", 0, false},
        {"one-hertz.wav", oneHertz, "sound too long once decoded", 0, false},
        {"flac.wav", flac, "not a WAV file", 0, false},
    };
    for (const auto& c : cases) {
        WriteBytes(c.name, c.bytes);
        std::string reason;
        std::string warning;
        Mix_Chunk* chunk = kit::DecodeSample(PathOf(c.name).c_str(), &reason, &warning);
        if (c.reason == nullptr) {
            ASSERT_NE(chunk, nullptr) << c.name << ": " << reason;
            EXPECT_EQ(chunk->alen, c.length) << c.name;
            EXPECT_EQ(warning.empty(), !c.cutShort) << c.name;
            Mix_FreeChunk(chunk);
        } else {
            EXPECT_EQ(chunk, nullptr) << c.name;
            EXPECT_EQ(reason, c.reason) << c.name;
        }
    }
}

} // namespace
