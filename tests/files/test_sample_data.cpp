// The sample data set: the sizes, plain areas and colours that the game's
// layout and its screen tests rely on, and a program that is quiet and repeatable.
#include "png_reader.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// These are the files a fresh tool run must reproduce byte for byte from the sample data
// directory.
const char* const kAllFiles[] = {"park.png",   "topbar.png",    "comback.png",  "pobbin.png",
                                 "imgcmd.png", "walks2[0].wav", "walks2[1].wav"};

// Channels are plain ints, so differences in Near can go negative without wrapping.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

bool operator==(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A sample picture, its pixels read as RGB.
struct Picture : RgbaPicture {
    // Takes the first three bytes of RgbaPicture's pixel as red, green and blue, and drops alpha.
    Rgb At(int x, int y) const
    {
        const std::uint8_t* p = RgbaPicture::At(x, y);
        return Rgb{p[0], p[1], p[2]};
    }
};

std::string DataPath(const char* name)
{
    return std::string(SAMPLE_DATA_DIR) + "/" + name;
}

// A read failure records a non-fatal failure and gives an empty picture, so a test goes on to its
// own checks. Loops over such a picture do nothing, but the failure is already recorded.
Picture Load(const char* name)
{
    Picture pic;
    std::string why;
    if (!ReadPng(DataPath(name), &pic, &why)) {
        ADD_FAILURE() << why;
        return Picture{};
    }
    return pic;
}

// A missing file gives an empty vector, which WritesTheSameBytesQuietlyOnEveryRun treats as a
// failure.
std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the tool with OUTDIR and gives its exit status and everything it printed.
int RunTool(const std::string& outdir, std::string* printed)
{
    // Each path is single-quoted so one with spaces reaches the tool as one argument. Stderr is
    // merged into the pipe, so printed holds error messages too.
    const std::string command = std::string("'") + SAMPLE_DATA_TOOL + "' '" + outdir + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::array<char, 256> chunk{};
    // fgets stops at a newline or after 255 characters, so a long line arrives in several pieces,
    // all appended.
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) {
        *printed += chunk.data();
    }
    const int status = pclose(pipe);
    // -1 covers both a failed popen and a tool ended by a signal, so neither can pass for status 0
    // or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Channel-wise within 8 of the colour: the 16-bit screen can show it as that colour.
bool Near(Rgb c, Rgb reserved)
{
    // Example: (250, 5, 250) is within 5 of kKey on every channel and counts as near; (246, 0,
    // 255) is 9 off in red and does not.
    return std::abs(c.r - reserved.r) <= 8 && std::abs(c.g - reserved.g) <= 8 &&
           std::abs(c.b - reserved.b) <= 8;
}

// These are the sprite key, the text and outline green, and the selection-ellipse colour that the
// pictures must keep clear of.
const Rgb kKey{255, 0, 255};
const Rgb kGreen{0, 255, 0};
const Rgb kEllipse{171, 155, 253};

// Mean colours of a cols x rows grid of blocks over the rectangle.
std::vector<std::array<double, 3>> BlockMeans(const Picture& pic, int x0, int y0, int w, int h,
                                              int cols, int rows)
{
    // Block edges come from integer division, so the blocks tile the rectangle exactly. Example:
    // for w = 286 and cols = 8, block 0 spans 0..34 and block 1 spans 35..70 (572 / 8 = 71), so
    // sizes differ by at most one pixel. Means are stored row by row.
    std::vector<std::array<double, 3>> means;
    for (int by = 0; by < rows; ++by) {
        for (int bx = 0; bx < cols; ++bx) {
            std::array<double, 3> sum{0.0, 0.0, 0.0};
            int n = 0;
            for (int y = y0 + by * h / rows; y < y0 + (by + 1) * h / rows; ++y) {
                for (int x = x0 + bx * w / cols; x < x0 + (bx + 1) * w / cols; ++x) {
                    const Rgb c = pic.At(x, y);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    ++n;
                }
            }
            means.push_back({sum[0] / n, sum[1] / n, sum[2] / n});
        }
    }
    return means;
}

// Sums the absolute channel differences of each block pair and averages over blocks, giving a
// range of 0 to 765. b needs at least as many blocks as a. Example: blocks differing by (3, 3, 0)
// and (0, 0, 0) give (6 + 0) / 2 = 3.
double MeanBlockDistance(const std::vector<std::array<double, 3>>& a,
                         const std::vector<std::array<double, 3>>& b)
{
    double total = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        total += std::fabs(a[i][0] - b[i][0]) + std::fabs(a[i][1] - b[i][1]) +
                 std::fabs(a[i][2] - b[i][2]);
    }
    return total / static_cast<double>(a.size());
}

TEST(SampleData, PicturesHaveTheSizesTheLayoutNeeds)
{
    const struct {
        const char* name;
        int width;
        int height;
    } cases[] = {{"park.png", 2560, 1600}, {"topbar.png", 1280, 30}, {"comback.png", 1280, 220},
                 {"pobbin.png", 32, 40},   {"imgcmd.png", 100, 60}};
    for (const auto& c : cases) {
        const Picture pic = Load(c.name);
        EXPECT_EQ(pic.width, c.width) << c.name;
        EXPECT_EQ(pic.height, c.height) << c.name;
    }
}

// Where the game draws green text and outlines, the picture is one dark colour.
TEST(SampleData, TextAreasArePlainAndDark)
{
    const struct {
        const char* name;
        int x0, y0, x1, y1;  // right and bottom exclusive
    } cases[] = {
        {"topbar.png", 20, 5, 141, 24},     // clock box and its text
        {"topbar.png", 296, 8, 440, 27},    // "Pobbin Points : "
        {"comback.png", 19, 19, 260, 80},   // info card and its three labels
    };
    for (const auto& c : cases) {
        const Picture pic = Load(c.name);
        ASSERT_GE(pic.width, c.x1) << c.name;
        ASSERT_GE(pic.height, c.y1) << c.name;
        // The top-left pixel sets the reference colour. A channel sum under 240 means a channel
        // average under 80. Every other pixel must equal it exactly, with no tolerance.
        const Rgb first = pic.At(c.x0, c.y0);
        EXPECT_LT(first.r + first.g + first.b, 240) << c.name << " is too light for green text";
        int others = 0;
        for (int y = c.y0; y < c.y1; ++y) {
            for (int x = c.x0; x < c.x1; ++x) {
                others += pic.At(x, y) == first ? 0 : 1;
            }
        }
        EXPECT_EQ(others, 0) << c.name << " from (" << c.x0 << ", " << c.y0 << ")";
    }
}

// The game finds its dots, outlines, texts and the selection ellipse on the
// screen by colour, and the sprite key must mark the background only.
TEST(SampleData, NoPictureUsesTheGamesOwnColours)
{
    for (const char* name : {"park.png", "topbar.png", "comback.png", "imgcmd.png", "pobbin.png"}) {
        const Picture pic = Load(name);
        int taken = 0;
        for (int y = 0; y < pic.height; ++y) {
            for (int x = 0; x < pic.width; ++x) {
                const Rgb c = pic.At(x, y);
                // Only an exact key pixel in pobbin.png is exempt; a pixel merely near the key
                // still counts as taken.
                const bool spriteKey = std::string(name) == "pobbin.png" && c == kKey;
                if (!spriteKey && (Near(c, kGreen) || Near(c, kEllipse) || Near(c, kKey))) {
                    ++taken;
                }
            }
        }
        EXPECT_EQ(taken, 0) << name;
    }
}

TEST(SampleData, SpriteStandsOnTheKeyColour)
{
    const Picture sprite = Load("pobbin.png");
    ASSERT_EQ(sprite.width, 32);
    int body = 0;
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            body += sprite.At(x, y) == kKey ? 0 : 1;
        }
    }
    // Corners must be key and the centre (16, 20) must not. With 32 × 40 = 1280 pixels, the body
    // must be more than 426 pixels and fewer than all 1280.
    for (const auto& corner : {std::array<int, 2>{0, 0}, {31, 0}, {0, 39}, {31, 39}}) {
        EXPECT_EQ(sprite.At(corner[0], corner[1]), kKey) << corner[0] << ", " << corner[1];
    }
    EXPECT_FALSE(sprite.At(16, 20) == kKey);
    EXPECT_GT(body, 32 * 40 / 3);
    EXPECT_LT(body, 32 * 40);
}

TEST(SampleData, MiniMapAreaIsAThumbnailOfThePark)
{
    const Picture park = Load("park.png");
    const Picture panel = Load("comback.png");
    ASSERT_EQ(panel.height, 220);
    // The whole park and the map area at (733, 39), 286 × 159 in comback.png, are each cut into 8
    // × 5 blocks and compared block by block.
    const auto fromPark = BlockMeans(park, 0, 0, park.width, park.height, 8, 5);
    const auto fromMap = BlockMeans(panel, 733, 39, 286, 159, 8, 5);
    EXPECT_LT(MeanBlockDistance(fromPark, fromMap), 6.0);
    // Against a plain picture of the park's mean colour it must differ clearly.
    const auto mean = BlockMeans(park, 0, 0, park.width, park.height, 1, 1);
    // Every block gets the park's mean colour. This rules out a map area that matches only because
    // it is close to the average.
    const std::vector<std::array<double, 3>> flat(fromMap.size(), mean[0]);
    EXPECT_GT(MeanBlockDistance(flat, fromMap), 30.0);
}

// A screenshot test sees that the view scrolled only if views at different
// places of the park look different.
TEST(SampleData, ParkViewsDifferFromPlaceToPlace)
{
    const Picture park = Load("park.png");
    ASSERT_EQ(park.width, 2560);
    const int viewW = 1280;
    const int viewH = 550;
    // All seven 1280 × 550 views stay inside the 2560 × 1600 park; (1280, 1050) reaches its
    // bottom-right corner exactly. Seven views give 21 pairs, each compared on 20 × 10 blocks.
    const std::array<int, 2> corners[] = {
        {0, 0}, {1280, 0}, {0, 1050}, {1280, 1050}, {640, 525}, {1280, 800}, {1216, 800}};
    std::vector<std::vector<std::array<double, 3>>> views;
    for (const auto& c : corners) {
        views.push_back(BlockMeans(park, c[0], c[1], viewW, viewH, 20, 10));
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        for (std::size_t j = i + 1; j < views.size(); ++j) {
            EXPECT_GT(MeanBlockDistance(views[i], views[j]), 8.0)
                << "views at (" << corners[i][0] << ", " << corners[i][1] << ") and ("
                << corners[j][0] << ", " << corners[j][1] << ")";
        }
    }
}

TEST(SampleData, SoundsAreShortMonoPcmThatStartAndEndQuietly)
{
    const struct {
        const char* name;
        double minSeconds;
        double maxSeconds;
    } cases[] = {{"walks2[0].wav", 0.08, 0.3}, {"walks2[1].wav", 0.15, 0.4}};
    for (const auto& c : cases) {
        const std::vector<char> bytes = ReadBytes(DataPath(c.name));
        ASSERT_GE(bytes.size(), 44u) << c.name;
        // Little-endian reads; u32 joins two u16 values, low half first.
        const auto u16 = [&](std::size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
                   static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
        };
        const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
        ASSERT_EQ(std::string(bytes.data(), 4), "RIFF") << c.name;
        ASSERT_EQ(std::string(bytes.data() + 8, 4), "WAVE") << c.name;
        // Walk the chunks: fmt first, then data.
        std::size_t at = 12;
        unsigned rate = 0;
        std::vector<int> samples;
        while (at + 8 <= bytes.size()) {
            const std::string id(bytes.data() + at, 4);
            const std::size_t size = u32(at + 4);
            ASSERT_LE(at + 8 + size, bytes.size()) << c.name << " chunk " << id;
            if (id == "fmt ") {
                // In the fmt chunk's body, the format tag is at 0 (1 = PCM), channels at 2, sample
                // rate at 4 and bits per sample at 14.
                EXPECT_EQ(u16(at + 8), 1u) << c.name << " is not PCM";
                EXPECT_EQ(u16(at + 10), 1u) << c.name << " is not mono";
                rate = u32(at + 12);
                EXPECT_EQ(u16(at + 22), 16u) << c.name;
            } else if (id == "data") {
                // Samples are 16-bit, so bytes are taken in pairs and an odd trailing byte is
                // skipped.
                for (std::size_t i = 0; i + 1 < size; i += 2) {
                    samples.push_back(static_cast<std::int16_t>(u16(at + 8 + i)));
                }
            }
            // RIFF pads chunks to an even size. Example: a 9-byte chunk advances by 8 + 9 + 1 =
            // 18.
            at += 8 + size + (size & 1);
        }
        // Without a fmt chunk the rate stays 0, and this assert stops the test before the division
        // below.
        ASSERT_TRUE(rate == 22050 || rate == 44100) << c.name << " rate " << rate;
        ASSERT_FALSE(samples.empty()) << c.name;
        // Mono, so one sample per frame: 4410 samples at 44100 Hz give 0.1 s.
        const double seconds = static_cast<double>(samples.size()) / rate;
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
        int peak = 0;
        for (int s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 32767 / 4) << c.name << " is nearly silent";
        // A sample at -32768 gives a peak of 32768 and also counts as clipping.
        EXPECT_LT(peak, 32767) << c.name << " clips";
        // A sound cut off loud clicks each time it plays.
        EXPECT_LT(std::abs(samples.front()), 32767 / 20) << c.name;
        EXPECT_LT(std::abs(samples.back()), 32767 / 20) << c.name;
    }
}

class SampleDataTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "sample-data-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so pattern then names the new directory.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string dir_;
};

TEST_F(SampleDataTool, WritesTheSameBytesQuietlyOnEveryRun)
{
    std::string printed;
    // The tool must exit 0 and print nothing. Each file must then match the sample data
    // directory's copy byte for byte, so repeated runs give the same bytes.
    ASSERT_EQ(RunTool(dir_, &printed), 0);
    EXPECT_EQ(printed, "");
    for (const char* name : kAllFiles) {
        const std::vector<char> again = ReadBytes(dir_ + "/" + name);
        EXPECT_FALSE(again.empty()) << name;
        EXPECT_TRUE(again == ReadBytes(DataPath(name))) << name << " differs between runs";
    }
}

TEST_F(SampleDataTool, FailsWithOneLineNamingTheFileItCannotWrite)
{
    const std::string missing = dir_ + "/no-such-folder";
    std::string printed;
    EXPECT_EQ(RunTool(missing, &printed), 1);
    EXPECT_NE(printed.find(missing + "/park.png"), std::string::npos) << printed;
    // Checked before the newline test, because printed.size() - 1 on an empty string would wrap
    // around. The only newline must be the last character, which means exactly one line.
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
}

}  // namespace
