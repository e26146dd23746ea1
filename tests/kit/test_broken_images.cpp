// Broken and hostile PNG files: -1, one line naming the file and the
// reason, once per file, and no crash; damage that libpng passes over by
// default (a bad checksum in an ancillary chunk) loads with one warning.
#include "kit_fixture.h"

#include "png_chunks.h"
#include "png_writer.h"

#include <functional>

namespace {

using Bytes = PngBytes;

// Adds one helper to the fixture: a known-good picture that every broken file below is cut or
// altered from, and that the ancillary-chunk test also loads as its reference.
class BrokenImageTest : public KitTest {
protected:
    // Writes a 40x30 RGB8 PNG named valid.png into the test directory and returns its bytes; the
    // file stays on disk, so the last load of the first test and the reference load of the second
    // test can both open it.
    Bytes ValidPng()
    {
        RgbaPicture picture(40, 30);
        for (std::int32_t y = 0; y < 30; ++y) {
            for (std::int32_t x = 0; x < 40; ++x) {
                // The uint8 casts wrap, so x = 39 gives red 273 - 256 = 17; the values only need
                // to vary from pixel to pixel so that a wrong decode shows up as a pixel mismatch.
                picture.Set(x, y, static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                            static_cast<std::uint8_t>(x ^ y));
            }
        }
        std::string why;
        // This is EXPECT and not ASSERT because gtest's fatal assertions can only be used in
        // functions that return void, and this one returns the bytes.
        EXPECT_TRUE(WritePng(PathOf("valid.png"), picture, PngLayout::Rgb8, false, &why));
        return ReadBytes("valid.png");
    }
};

TEST_F(BrokenImageTest, EachFailureSaysWhyOnce)
{
    const Bytes valid = ValidPng();
    // The offsets below are all computed from this one, so the test stops here if it is zero.
    const std::size_t data = FindChunk(valid, "IDAT");
    ASSERT_GT(data, 0u);
    Bytes badCrc = valid;
    // The +8 skips the chunk's 4-byte length and 4-byte type, so this flips the fourth byte of the
    // compressed data and leaves the stored CRC out of date.
    badCrc[data + 8 + 3] ^= 0x55;
    Bytes badDeflate = badCrc;
    // Per the later comment, this copy keeps the flipped data byte but passes its checksum, so
    // only the inflate step can catch it.
    SealChunk(badDeflate, data);
    // The file keeps everything before IDAT plus that chunk's 8-byte length and type and 12 data
    // bytes, then ends.
    const Bytes truncated(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(data + 20));
    // The 8-byte PNG signature plus only 12 bytes of the 25-byte IHDR chunk, which is why the
    // expected reason is "truncated image header".
    const Bytes cutHeader(valid.begin(), valid.begin() + 20);
    const Bytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'};
    Bytes badHeaderCrc = valid;
    // IHDR and IEND are critical chunks, so a bad checksum in either is expected to refuse the
    // file, unlike the ancillary chunks in the second test.
    BreakChecksum(badHeaderCrc, FindChunk(valid, "IHDR"));
    Bytes badEndCrc = valid;
    BreakChecksum(badEndCrc, FindChunk(valid, "IEND"));
    // A critical chunk libpng has no handler for, damaged as well.
    Bytes badUnknownCrc = WithChunkBefore(valid, "IEND", "XYZW", {1, 2, 3});
    // The search is made again in the new buffer because inserting XYZW before IEND shifts that
    // chunk's offset.
    BreakChecksum(badUnknownCrc, FindChunk(badUnknownCrc, "XYZW"));

    // The expected text embeds the test directory, so it only matches for the path PathOf builds;
    // missing.png's maker writes nothing, so the file is absent.
    const std::string notFound = "no such file in " + directory +
                                 " (the game reads its files from the folder it starts in; "
                                 "scripts/run starts it in build/data)";
    // Each case gives a file name, a function that writes that file (or does nothing), and the
    // exact reason the error line must carry.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string reason;
    } cases[] = {
        {"missing.png", [](const std::string&) {}, notFound},
        {"empty.png", [&](const std::string& n) { WriteBytes(n, {}); }, "empty file"},
        {"text.png", [&](const std::string& n) { WriteBytes(n, text); }, "not a PNG file"},
        {"short.png", [&](const std::string& n) { WriteBytes(n, cutHeader); }, "truncated image header"},
        {"cut.png", [&](const std::string& n) { WriteBytes(n, truncated); }, "truncated image data"},
        {"crc.png", [&](const std::string& n) { WriteBytes(n, badCrc); }, "corrupt image data (CRC error)"},
        {"crc-ihdr.png", [&](const std::string& n) { WriteBytes(n, badHeaderCrc); },
         "corrupt image data (CRC error)"},
        {"crc-iend.png", [&](const std::string& n) { WriteBytes(n, badEndCrc); },
         "corrupt image data (CRC error)"},
        {"crc-xyzw.png", [&](const std::string& n) { WriteBytes(n, badUnknownCrc); },
         "corrupt image data (CRC error)"},
        {"huge.png", [&](const std::string& n) { WriteBytes(n, WithClaimedSize(valid, 100000, 100000)); },
         "image too large (100000 x 100000)"},
        {"wide.png", [&](const std::string& n) { WriteBytes(n, WithClaimedSize(valid, 16385, 1)); },
         "image too large (16385 x 1)"},
        {"budget.png", [&](const std::string& n) { WriteBytes(n, WithClaimedSize(valid, 16384, 16384)); },
         "image too large (16384 x 16384)"},
    };
    // Every case shares one directory, so each name must be unique or an earlier case's file would
    // be overwritten.
    for (const auto& c : cases) {
        c.make(c.name);
        const std::string path = PathOf(c.name);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(LoadImageFile(path.c_str()), -1) << c.name;
        // The second load sits inside the same stderr capture, so the single-line expectation
        // below proves a file that fails twice reports only once.
        EXPECT_EQ(LoadImageFile(path.c_str()), -1) << c.name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        // The exact line is the program prefix, the quoted path, then the reason; for the
        // claimed-size cases the reason repeats the width and height written into the header.
        EXPECT_EQ(said, "pobbin-park: cannot load \"" + path + "\": " + c.reason + "\n");
    }
    // Data that passes its checksum but does not inflate is corrupt too.
    WriteBytes("deflate.png", badDeflate);
    ::testing::internal::CaptureStderr();
    // Only the start of the reason is checked, because the text inside the brackets comes from the
    // inflate failure, not from a checksum error.
    EXPECT_EQ(LoadImageFile(PathOf("deflate.png").c_str()), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("\": corrupt image data ("),
              std::string::npos);
    // None of the failed loads may leave an entry in the image table.
    EXPECT_EQ(kit_hooks::LiveImages(), 0);
    // After all that the kit still loads a good file.
    EXPECT_GE(LoadImageFile(PathOf("valid.png").c_str()), 0);
}

// Damaged text, time or gamma chunks are dropped and the picture loads as
// it is, with one line per file however often it is loaded.
TEST_F(BrokenImageTest, DamagedAncillaryChunksAreSkippedWithOneWarning)
{
    const Bytes valid = ValidPng();
    const ImageHandle reference = LoadImageFile(PathOf("valid.png").c_str());
    ASSERT_GE(reference, 0);
    // A tEXt body: a keyword, a zero byte as separator, then the text.
    const Bytes words = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'p', 'a', 'r', 'k'};
    // Seven bytes, the fixed size of a tIME chunk body.
    const Bytes time = {0x07, 0xEA, 12, 15, 22, 30, 0};
    // Four bytes, the fixed size of a gAMA chunk body.
    const Bytes gamma = {0, 0, 0xB1, 0x8F};
    // Takes the PNG by value and returns the damaged copy, so calls can be nested, as two.png does
    // to break two chunks in one file.
    const auto damaged = [](Bytes png, const char* type) {
        BreakChecksum(png, FindChunk(png, type));
        return png;
    };
    const struct {
        const char* name;
        Bytes bytes;
        const char* warning;
    } cases[] = {
        {"text.png", damaged(WithChunkBefore(valid, "IDAT", "tEXt", words), "tEXt"),
         "damaged tEXt chunk skipped (CRC error)"},
        {"gamma.png", damaged(WithChunkBefore(valid, "IDAT", "gAMA", gamma), "gAMA"),
         "damaged gAMA chunk skipped (CRC error)"},
        {"late-time.png", damaged(WithChunkBefore(valid, "IEND", "tIME", time), "tIME"),
         "damaged tIME chunk skipped (CRC error)"},
        {"two.png",
         damaged(damaged(WithChunkBefore(WithChunkBefore(valid, "IDAT", "tEXt", words), "IEND",
                                         "tIME", time),
                         "tEXt"),
                 "tIME"),
         "damaged tEXt, tIME chunks skipped (CRC error)"},
    };
    // Each case reuses a name from the first test's list, but WriteBytes replaces the file, so
    // leftovers from that test cannot leak in.
    for (const auto& c : cases) {
        WriteBytes(c.name, c.bytes);
        const std::string path = PathOf(c.name);
        ::testing::internal::CaptureStderr();
        const ImageHandle first = LoadImageFile(path.c_str());
        const ImageHandle second = LoadImageFile(path.c_str());
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_GE(first, 0) << c.name;
        ASSERT_GE(second, 0) << c.name;
        // A warning line has no "cannot load" and, for two.png, lists both chunk types in file
        // order on one line, printed once across both loads.
        EXPECT_EQ(said, "pobbin-park: \"" + path + "\": " + c.warning + "\n");
        ClearDrawTarget();
        // The reference goes at y 0 and the damaged load at y 40, below its 30 rows, so the two
        // copies never overlap in the back buffer.
        DrawImage(0, 0, reference, 0);
        DrawImage(0, 40, first, 0);
        for (std::int32_t y = 0; y < 30; ++y) {
            for (std::int32_t x = 0; x < 40; ++x) {
                // ASSERT stops at the first mismatch, so a bad decode reports one pixel rather
                // than 1200.
                ASSERT_EQ(kit_hooks::PixelAt(x, y + 40), kit_hooks::PixelAt(x, y))
                    << c.name << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
