// Every input the fuzzers have broken the kit with, run again through the
// same checks, and the WAV chunk check that the first of them called for.
#include "kit_fixture.h"

#include "input_checks.h"
#include "sound_table.h"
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

// The mixer allocates what a WAV header claims (a chunk's length, or the
// data resampled from its rate) before it finds out that the claim is a
// lie, and tries every other decoder it has, some of them leaking, on
// anything else; such files are refused first, while odd-length and padded
// files still load.
TEST_F(FuzzRegressionTest, WavHeadersThatLieAreRefusedBeforeDecoding)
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
    const Bytes flac = {'f', 'L', 'a', 'C', 0, 0, 0, 0x22, 0, 0, 0, 0};

    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;  // nullptr: it loads
    } cases[] = {
        {"whole.wav", whole, nullptr},
        {"list.wav", withList, nullptr},
        {"huge-data.wav", hugeData, "truncated sound data"},
        {"huge-format.wav", hugeFormat, "truncated sound data"},
        {"cut.wav", cut, "truncated sound data"},
        {"one-hertz.wav", oneHertz, "sound too long once decoded"},
        {"flac.wav", flac, "not a WAV file"},
    };
    for (const auto& c : cases) {
        WriteBytes(c.name, c.bytes);
        std::string reason;
        Mix_Chunk* chunk = kit::DecodeSample(PathOf(c.name).c_str(), &reason);
        if (c.reason == nullptr) {
            ASSERT_NE(chunk, nullptr) << c.name << ": " << reason;
            EXPECT_GT(chunk->alen, 0u) << c.name;
            Mix_FreeChunk(chunk);
        } else {
            EXPECT_EQ(chunk, nullptr) << c.name;
            EXPECT_EQ(reason, c.reason) << c.name;
        }
    }
}

} // namespace
