// The real program on broken, unusual and missing files: a needed image
// that fails ends it at once with status 1 and one line why; unusual but
// valid images, images with damaged ancillary chunks and any sound trouble
// leave it playing, with at most one line per file.
#include "child_run.h"
#include "sample_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

const char* const kImages[] = {"park.png", "comback.png", "topbar.png", "pobbin.png", "imgcmd.png"};
const char* const kSounds[] = {"walks2[0].wav", "walks2[1].wav"};

// A child that runs into no trouble of its own is ended after this many
// presents, a second of play at the game's own pace.
constexpr std::int64_t kPlayFor = 60;
constexpr long kPeakLimitKb = 100 * 1024;
// AddressSanitizer's shadow memory alone takes most of that.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kPeakIsTheGames = false;
#else
constexpr bool kPeakIsTheGames = true;
#endif

std::string LoadLine(const std::string& name, const std::string& reason)
{
    return "pobbin-park: cannot load \"" + name + "\": " + reason;
}

// A missing file's reason names the folder the game looked in.
std::string NotFoundIn(const std::string& folder)
{
    return "no such file in " + folder +
           " (the game reads its files from the folder it starts in; scripts/run starts it in build/data)";
}

void Report(const std::string& what, const ChildResult& r)
{
    std::printf("%-36s status %3d  %.3f s  peak %ld KB\n", what.c_str(), r.status, r.seconds, r.peakKb);
}

using Breaker = std::function<void(const SampleDir&, const std::string&)>;

struct Damage {
    const char* what;
    Breaker apply;
    // nullptr: the file is not found.
    const char* reason;
};

// What befalls images and sounds alike.
void RemoveFile(const SampleDir& d, const std::string& n)
{
    d.Remove(n);
}

void EmptyFile(const SampleDir& d, const std::string& n)
{
    d.Write(n, {});
}

const Damage kImageDamage[] = {
    {"missing", RemoveFile, nullptr},
    {"empty", EmptyFile, "empty file"},
    {"truncated",
     [](const SampleDir& d, const std::string& n) {
         Bytes b = d.Read(n);
         b.resize(FindChunk(b, "IDAT") + 40);
         d.Write(n, b);
     },
     "truncated image data"},
    {"not a PNG",
     [](const SampleDir& d, const std::string& n) {
         const std::string text = "this is a text file, not a picture\n";
         d.Write(n, Bytes(text.begin(), text.end()));
     },
     "not a PNG file"},
    {"bad IDAT checksum",
     [](const SampleDir& d, const std::string& n) {
         Bytes b = d.Read(n);
         b[FindChunk(b, "IDAT") + 8 + 5] ^= 0x5A;
         d.Write(n, b);
     },
     "corrupt image data (CRC error)"},
    {"huge header",
     [](const SampleDir& d, const std::string& n) { d.Write(n, WithClaimedSize(d.Read(n), 100000, 100000)); },
     "image too large (100000 x 100000)"},
};

TEST(BadFiles, BrokenImageEndsTheGameWithOneLine)
{
    for (const char* image : kImages) {
        for (const Damage& damage : kImageDamage) {
            SampleDir dir;
            damage.apply(dir, image);
            const ChildResult r = RunChild(HeadlessRun(dir.Path()));
            const std::string what = std::string(image) + " " + damage.what;
            Report(what, r);
            EXPECT_FALSE(r.hung) << what;
            EXPECT_TRUE(r.exited) << what;
            EXPECT_EQ(r.status, 1) << what;
            const std::string reason = damage.reason != nullptr ? damage.reason : NotFoundIn(dir.Path());
            EXPECT_EQ(r.said, LoadLine(image, reason) + "\n") << what;
            EXPECT_GT(r.peakKb, 0) << what;
            if (kPeakIsTheGames) {
                EXPECT_LT(r.peakKb, kPeakLimitKb) << what;
            }
        }
    }
}

// A damaged text chunk is skipped, as libpng does by default: the game
// plays, with one line for the file although every creature loads it.
TEST(BadFiles, DamagedTextChunkPlaysOnWithOneLine)
{
    const Bytes words = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'p', 'a', 'r', 'k'};
    for (const char* image : kImages) {
        SampleDir dir;
        Bytes b = WithChunkBefore(dir.Read(image), "IDAT", "tEXt", words);
        BreakChecksum(b, FindChunk(b, "tEXt"));
        dir.Write(image, b);
        ChildRun run = HeadlessRun(dir.Path());
        run.terminateAfterPresents = kPlayFor;
        const ChildResult r = RunChild(run);
        const std::string what = std::string(image) + " damaged text chunk";
        Report(what, r);
        EXPECT_FALSE(r.hung) << what;
        EXPECT_EQ(r.status, 0) << what;
        EXPECT_EQ(r.said, "pobbin-park: \"" + std::string(image) +
                              "\": damaged tEXt chunk skipped (CRC error)\n")
            << what;
    }
}

// Writes the picture of `name` again in another encoding, or a new one.
struct Recode {
    const char* name;
    const char* what;
    PngLayout layout;
    bool interlaced;
    std::function<RgbaPicture(const RgbaPicture&)> change;
};

RgbaPicture Same(const RgbaPicture& p)
{
    return p;
}

// At most 256 colours, so that a palette can hold them all.
RgbaPicture Quantised(const RgbaPicture& p)
{
    RgbaPicture out = p;
    for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
        out.pixels[i] &= 0xE0;
        out.pixels[i + 1] &= 0xE0;
        out.pixels[i + 2] &= 0xC0;
    }
    return out;
}

RgbaPicture HalfTransparent(const RgbaPicture& p)
{
    RgbaPicture out = p;
    for (std::size_t i = 3; i < out.pixels.size(); i += 8) {
        out.pixels[i] = 128;
    }
    return out;
}

RgbaPicture OnePixel(const RgbaPicture&)
{
    RgbaPicture out(1, 1);
    out.Set(0, 0, 200, 100, 50);
    return out;
}

TEST(BadFiles, UnusualValidImagesPlayOn)
{
    const Recode cases[] = {
        {"park.png", "palette", PngLayout::Palette8, false, Quantised},
        {"park.png", "grey", PngLayout::Grey8, false, Same},
        {"park.png", "16-bit", PngLayout::Rgb16, false, Same},
        {"park.png", "interlaced", PngLayout::Rgb8, true, Same},
        {"pobbin.png", "alpha", PngLayout::Rgba8, false, HalfTransparent},
        {"pobbin.png", "palette with alpha", PngLayout::PaletteTrns8, true, HalfTransparent},
        {"topbar.png", "grey interlaced", PngLayout::Grey8, true, Same},
        {"imgcmd.png", "1 x 1", PngLayout::Rgb8, false, OnePixel},
    };
    for (const Recode& c : cases) {
        SampleDir dir;
        const RgbaPicture original = ReadPicture(dir.PathOf(c.name));
        ASSERT_GT(original.width, 0) << c.name;
        std::string why;
        ASSERT_TRUE(WritePng(dir.PathOf(c.name), c.change(original), c.layout, c.interlaced, &why)) << why;
        ChildRun run = HeadlessRun(dir.Path());
        run.terminateAfterPresents = kPlayFor;
        const ChildResult r = RunChild(run);
        const std::string what = std::string(c.name) + " " + c.what;
        Report(what, r);
        EXPECT_FALSE(r.hung) << what;
        EXPECT_EQ(r.status, 0) << what;
        EXPECT_EQ(r.said, "") << what;
    }
}

TEST(BadFiles, BrokenSoundLeavesTheGamePlaying)
{
    const struct {
        const char* what;
        Breaker apply;
        // The one line said about the file; nullptr: that it cannot be
        // loaded, with a reason.
        const char* warning;
    } damages[] = {
        {"missing", RemoveFile, nullptr},
        {"empty", EmptyFile, nullptr},
        {"truncated header",
         [](const SampleDir& d, const std::string& n) {
             Bytes b = d.Read(n);
             b.resize(30);
             d.Write(n, b);
         },
         nullptr},
        {"not a WAV",
         [](const SampleDir& d, const std::string& n) {
             const std::string text = "RIFF? no, just words\n";
             d.Write(n, Bytes(text.begin(), text.end()));
         },
         nullptr},
        // A recording cut short plays what there is of it; this one is cut
        // at an odd length, inside a 16-bit sample.
        {"truncated",
         [](const SampleDir& d, const std::string& n) {
             Bytes b = d.Read(n);
             b.resize(b.size() / 2 | 1u);
             d.Write(n, b);
         },
         "truncated sound data; playing the part that is there"},
    };
    for (const char* sound : kSounds) {
        for (const auto& damage : damages) {
            SampleDir dir;
            damage.apply(dir, sound);
            ChildRun run = HeadlessRun(dir.Path());
            run.terminateAfterPresents = kPlayFor;
            const ChildResult r = RunChild(run);
            const std::string what = std::string(sound) + " " + damage.what;
            Report(what, r);
            EXPECT_FALSE(r.hung) << what;
            EXPECT_EQ(r.status, 0) << what;
            const std::vector<std::string> lines = LinesOf(r.said);
            ASSERT_EQ(lines.size(), 1u) << what << ": " << r.said;
            if (damage.warning != nullptr) {
                EXPECT_EQ(lines[0], "pobbin-park: \"" + std::string(sound) + "\": " + damage.warning);
                continue;
            }
            const std::string head = LoadLine(sound, "");
            EXPECT_EQ(lines[0].compare(0, head.size(), head), 0) << lines[0];
            EXPECT_GT(lines[0].size(), head.size()) << "no reason given: " << lines[0];
        }
    }
}

} // namespace
