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

void SetLength(Bytes* bytes, std::size_t chunk, std::uint32_t length)
{
    for (std::size_t i = 0; i < 4; ++i) {
        (*bytes)[chunk + 4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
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

// SDL's WAV reader allocates a chunk's declared length before reading it,
// so a header claiming a gigabyte cost a gigabyte; such files are refused
// first, while padded and odd-length files still load.
TEST_F(FuzzRegressionTest, WavChunksLongerThanTheFileAreRefused)
{
    const std::vector<float> samples(101, 0.25f);
    ASSERT_TRUE(WriteWav(PathOf("tone.wav"), samples, 8000, 1, WavFormat::Pcm8));
    const Bytes whole = ReadBytes("tone.wav");
    const std::size_t fmt = ChunkAt(whole, "fmt ");
    const std::size_t data = ChunkAt(whole, "data");
    ASSERT_LT(data, whole.size());

    Bytes hugeData = whole;
    SetLength(&hugeData, data, 0x424B0040u);
    Bytes hugeFormat = whole;
    SetLength(&hugeFormat, fmt, 0xFFFFFFF0u);
    const Bytes cut(whole.begin(), whole.end() - 10);
    Bytes withList = whole;
    const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    withList.insert(withList.begin() + static_cast<std::ptrdiff_t>(data), list.begin(), list.end());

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
