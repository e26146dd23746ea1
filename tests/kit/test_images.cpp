// Loading every PNG kind, the colour key's exactness, sub-images and the
// image table.
#include "kit_fixture.h"

#include "png_writer.h"

#include <functional>

namespace {

// Adds a helper that writes a test picture as a PNG file and returns its full path.
class ImageTest : public KitTest {
protected:
    // The writer's reason is printed if writing fails, and the path is returned anyway, so the
    // load that follows fails and the case reports the error.
    std::string WritePicture(const std::string& name, const RgbaPicture& picture,
                             PngLayout layout = PngLayout::Rgb8, bool interlaced = false)
    {
        std::string why;
        EXPECT_TRUE(WritePng(PathOf(name), picture, layout, interlaced, &why)) << why;
        return PathOf(name);
    }
};

// A picture whose every pixel differs, in colours each layout can hold.
RgbaPicture Gradient(std::int32_t w, std::int32_t h, bool grey)
{
    RgbaPicture picture(w, h);
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            // With grey set, all three channels are equal so the grey layouts lose nothing; the
            // largest use, 16x16, peaks at 15*16+15 = 255, so nothing wraps.
            const auto r = static_cast<std::uint8_t>(x * 16 + y);
            const auto g = grey ? r : static_cast<std::uint8_t>(255 - y * 16);
            const auto b = grey ? r : static_cast<std::uint8_t>(x * 8 + y * 3);
            // The alpha varies across x so that a loader that applied it would show as a pixel
            // mismatch.
            picture.Set(x, y, r, g, b, static_cast<std::uint8_t>(x * 30));
        }
    }
    return picture;
}

// Compares each back-buffer pixel under the picture with the RGB565 value of the source colour;
// alpha is not used.
void ExpectDrawnAt(const RgbaPicture& picture, std::int32_t left, std::int32_t top,
                   const std::string& what)
{
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.At(x, y);
            ASSERT_EQ(kit_hooks::PixelAt(left + x, top + y), MakeColour(p[0], p[1], p[2]))
                << what << " at " << x << "," << y;
        }
    }
}

// At 13x9 the gradient has 117 distinct colours, within the 256 a palette layout can hold.
TEST_F(ImageTest, EveryPngKindLoadsToTheSamePixels)
{
    const struct {
        PngLayout layout;
        bool interlaced;
        bool grey;
        std::int32_t w;
        std::int32_t h;
        const char* name;
    } cases[] = {
        {PngLayout::Rgb8, false, false, 13, 9, "rgb"},
        {PngLayout::Rgba8, false, false, 13, 9, "alpha"},
        {PngLayout::Rgb16, false, false, 13, 9, "16-bit"},
        {PngLayout::Grey8, false, true, 13, 9, "grey"},
        {PngLayout::Palette8, false, false, 13, 9, "palette"},
        {PngLayout::PaletteTrns8, false, false, 13, 9, "palette with tRNS"},
        {PngLayout::GreyAlpha8, true, true, 13, 9, "interlaced grey with alpha"},
        {PngLayout::Rgb8, true, false, 13, 9, "interlaced"},
        {PngLayout::Palette8, true, false, 13, 9, "interlaced palette"},
        {PngLayout::Rgba8, false, false, 1, 1, "1x1"},
    };
    for (const auto& c : cases) {
        const RgbaPicture picture = Gradient(c.w, c.h, c.grey);
        const ImageHandle image = LoadImageFile(WritePicture(std::string(c.name) + ".png", picture,
                                                             c.layout, c.interlaced).c_str());
        ASSERT_GE(image, 0) << c.name;
        std::int32_t w = -1;
        std::int32_t h = -1;
        // On success it returns 0 and writes the size; w and h start at -1 so a call that writes
        // nothing fails.
        EXPECT_EQ(QueryImageSize(image, &w, &h), 0);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        ClearDrawTarget();
        // Alpha is ignored: every pixel, even alpha 0, draws its colour.
        EXPECT_EQ(DrawImage(100, 50, image, 1), 0);
        ExpectDrawnAt(picture, 100, 50, c.name);
        // Releasing each image keeps later cases from sharing the table with earlier ones.
        ReleaseImage(image);
    }
}

TEST_F(ImageTest, OnlyTheExactKeyColourIsTransparent)
{
    RgbaPicture picture(4, 1);
    picture.Set(0, 0, 255, 0, 255);
    // 254,1,254 and 250,0,250 both shift to 31, 0, 31 in RGB565, the key's own value, yet must
    // stay visible, so the key is matched on the 8-bit file colour.
    picture.Set(1, 0, 254, 1, 254);
    picture.Set(2, 0, 250, 0, 250);
    picture.Set(3, 0, 10, 200, 30);
    const std::string path = WritePicture("key.png", picture);
    // The key is set before the load because it is applied when the image is loaded.
    SetColourKey(255, 0, 255);
    const ImageHandle image = LoadImageFile(path.c_str());
    ASSERT_GE(image, 0);
    const Colour background = MakeColour(0, 0, 255);
    // A blue background under the image shows where a pixel was left out.
    DrawRectangle(0, 0, 10, 10, background, 1);
    DrawImage(0, 0, image, 1);
    EXPECT_EQ(kit_hooks::PixelAt(0, 0), background);
    // The two near-keys round to the key's RGB565 value and still show.
    EXPECT_EQ(kit_hooks::PixelAt(1, 0), MakeColour(255, 0, 255));
    EXPECT_EQ(kit_hooks::PixelAt(2, 0), MakeColour(255, 0, 255));
    EXPECT_EQ(kit_hooks::PixelAt(3, 0), MakeColour(10, 200, 30));
    // Drawn opaque, the key pixel shows in its own colour.
    DrawImage(0, 1, image, 0);
    EXPECT_EQ(kit_hooks::PixelAt(0, 1), MakeColour(255, 0, 255));
    // The key is taken at load time: a later change leaves this image alone,
    // and the same file loaded under no matching key has no hole.
    SetColourKey(10, 200, 30);
    DrawImage(0, 2, image, 1);
    EXPECT_EQ(kit_hooks::PixelAt(0, 2), background);
    EXPECT_EQ(kit_hooks::PixelAt(3, 2), MakeColour(10, 200, 30));
    // The new key 10,200,30 now matches pixel 3, so this load makes that pixel the hole instead of
    // pixel 0.
    const ImageHandle second = LoadImageFile(path.c_str());
    DrawImage(0, 3, second, 1);
    EXPECT_EQ(kit_hooks::PixelAt(0, 3), MakeColour(255, 0, 255));
    EXPECT_EQ(kit_hooks::PixelAt(3, 3), background);
}

TEST_F(ImageTest, DrawingIsClippedToTheScreen)
{
    const RgbaPicture picture = Gradient(16, 16, false);
    const ImageHandle image = LoadImageFile(WritePicture("clip.png", picture).c_str());
    const struct {
        std::int32_t x;
        std::int32_t y;
    } places[] = {{-8, -8}, {1272, 792}, {-3, 700}, {1275, -15}};
    for (const auto& at : places) {
        ClearDrawTarget();
        EXPECT_EQ(DrawImage(at.x, at.y, image, 0), 0);
        std::int32_t lit = 0;
        for (std::int32_t y = 0; y < 16; ++y) {
            for (std::int32_t x = 0; x < 16; ++x) {
                const std::int32_t sx = at.x + x;
                const std::int32_t sy = at.y + y;
                if (sx >= 0 && sy >= 0 && sx < 1280 && sy < 800) {
                    const std::uint8_t* p = picture.At(x, y);
                    EXPECT_EQ(kit_hooks::PixelAt(sx, sy), MakeColour(p[0], p[1], p[2]));
                    ++lit;
                }
            }
        }
        // No gradient pixel is black, and no more pixels may be lit than the visible count, so
        // nothing was drawn outside the clipped area.
        EXPECT_LE(LitPixels(), lit) << at.x << "," << at.y;
    }
    // An image wholly off screen is not an error and returns 0, while an unknown or negative
    // handle returns -1.
    EXPECT_EQ(DrawImage(5000, 5000, image, 0), 0);
    EXPECT_EQ(DrawImage(0, 0, 12345, 0), -1);
    EXPECT_EQ(DrawImage(0, 0, -1, 0), -1);
}

// Whatever follows a clear, and however little of a row it covers, every
// pixel it leaves is black: the same draws after a white screen and a clear
// give the same buffer, and the same window, as after a black one.
TEST_F(ImageTest, ClearBlacksEverythingTheNextDrawsLeave)
{
    // The band is the full 1280 pixels wide, so its rows reach both edges of the screen; the
    // sprite's second row is all key colour.
    RgbaPicture band(1280, 3);
    RgbaPicture sprite(6, 2);
    for (std::int32_t x = 0; x < 1280; ++x) {
        band.Set(x, 0, 200, 100, 50);
        band.Set(x, 1, 20, 100, 150);
        band.Set(x, 2, 90, 90, 90);
    }
    for (std::int32_t x = 0; x < 6; ++x) {
        sprite.Set(x, 0, 10, 200, 30);
        sprite.Set(x, 1, 255, 0, 255);
    }
    SetColourKey(255, 0, 255);
    const ImageHandle wide = LoadImageFile(WritePicture("band.png", band).c_str());
    const ImageHandle keyed = LoadImageFile(WritePicture("sprite.png", sprite).c_str());
    ASSERT_GE(wide, 0);
    ASSERT_GE(keyed, 0);
    const struct {
        const char* what;
        std::function<void()> draw;
    } cases[] = {
        {"nothing", [] {}},
        {"whole rows", [&] { DrawImage(0, 10, wide, 0); }},
        {"rows cut at the left", [&] { DrawImage(-5, 20, wide, 0); }},
        {"rows cut at the bottom", [&] { DrawImage(0, 798, wide, 0); }},
        {"keyed rows", [&] { DrawImage(0, 30, wide, 1); DrawImage(100, 40, keyed, 1); }},
        {"a dot and an outline", [] { DrawDot(640, 400, 0xFFFF); DrawRectangle(5, 5, 50, 50, 0x07E0, 0); }},
        {"an ellipse", [] { DrawEllipse(300, 300, 40, 8, 0xF800, 1); }},
        {"text", [] { DrawTextAt(900, 600, "Time 12:34", 0x07E0); }},
    };
    // The snapshot is taken after drawing on a cleared screen, then the same draw after a white
    // fill and a clear must give an equal buffer.
    for (const auto& c : cases) {
        ClearDrawTarget();
        kit_hooks::BackBuffer();
        c.draw();
        const std::vector<std::uint16_t> expected = kit_hooks::BackBuffer();
        // Corners (0,0) and (1280,800) cover the whole buffer, since the second corner is
        // exclusive.
        DrawRectangle(0, 0, 1280, 800, 0xFFFF, 1);
        ClearDrawTarget();
        c.draw();
        PresentFrame();
        EXPECT_TRUE(kit_hooks::BackBuffer() == expected) << c.what;
        std::uint8_t r = 1;
        std::uint8_t g = 1;
        std::uint8_t b = 1;
        // None of the draws reaches pixel (1279,700), so after PresentFrame it must be black in
        // the window as well.
        ASSERT_TRUE(kit_hooks::WindowPixel(1279, 700, &r, &g, &b));
        EXPECT_EQ(r + g + b, 0) << c.what;
    }
}

TEST_F(ImageTest, SubImagesShareClipAndRefuseBadCorners)
{
    const RgbaPicture picture = Gradient(16, 10, false);
    const ImageHandle source = LoadImageFile(WritePicture("src.png", picture).c_str());
    const struct {
        std::int32_t x;
        std::int32_t y;
        std::int32_t w;
        std::int32_t h;
        std::int32_t wantW;  // -1: no handle
        std::int32_t wantH;
    } cases[] = {
        {0, 0, 16, 10, 16, 10}, {4, 3, 5, 2, 5, 2},   {10, 6, 100, 100, 6, 4},
        {15, 9, 1, 1, 1, 1},    {-1, 0, 4, 4, -1, 0}, {0, -1, 4, 4, -1, 0},
        {16, 0, 1, 1, -1, 0},   {0, 10, 1, 1, -1, 0}, {200, 200, 1, 1, -1, 0},
    };
    for (const auto& c : cases) {
        const ImageHandle sub = MakeSubImage(c.x, c.y, c.w, c.h, source);
        if (c.wantW < 0) {
            EXPECT_EQ(sub, -1) << c.x << "," << c.y;
            continue;
        }
        ASSERT_GE(sub, 0);
        std::int32_t w = 0;
        std::int32_t h = 0;
        QueryImageSize(sub, &w, &h);
        EXPECT_EQ(w, c.wantW);
        EXPECT_EQ(h, c.wantH);
        ClearDrawTarget();
        DrawImage(0, 0, sub, 0);
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                const std::uint8_t* p = picture.At(c.x + x, c.y + y);
                EXPECT_EQ(kit_hooks::PixelAt(x, y), MakeColour(p[0], p[1], p[2]));
            }
        }
        // The pixel just right of the sub-image stays black, so only w columns are drawn.
        EXPECT_EQ(kit_hooks::PixelAt(w, 0), 0);
        ReleaseImage(sub);
    }
    EXPECT_EQ(MakeSubImage(0, 0, 1, 1, -1), -1);
    EXPECT_EQ(MakeSubImage(0, 0, 1, 1, 999), -1);

    // A sub of a sub counts from its own corner; releasing either side
    // leaves the other drawable.
    const ImageHandle middle = MakeSubImage(2, 2, 10, 6, source);
    // The corner counts from middle's corner, and 50x50 is clipped to 10-3 = 7 by 6-1 = 5; its
    // first pixel is source pixel (2+3, 2+1) = (5,3).
    const ImageHandle inner = MakeSubImage(3, 1, 50, 50, middle);
    std::int32_t w = 0;
    std::int32_t h = 0;
    QueryImageSize(inner, &w, &h);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(ReleaseImage(middle), 0);
    EXPECT_EQ(ReleaseImage(source), 0);
    // The source's handle is gone, yet the inner image still draws, so its pixels do not depend on
    // the released handles.
    EXPECT_EQ(QueryImageSize(source, &w, &h), -1);
    ClearDrawTarget();
    EXPECT_EQ(DrawImage(0, 0, inner, 0), 0);
    const std::uint8_t* p = picture.At(5, 3);
    EXPECT_EQ(kit_hooks::PixelAt(0, 0), MakeColour(p[0], p[1], p[2]));
    EXPECT_EQ(ReleaseImage(inner), 0);
    // A second release of the same handle returns -1.
    EXPECT_EQ(ReleaseImage(inner), -1);
    EXPECT_EQ(kit_hooks::LiveImages(), 0);
}

TEST_F(ImageTest, TableHoldsAtMost32768AndReusesPlaces)
{
    const ImageHandle source = LoadImageFile(WritePicture("one.png", Gradient(2, 2, false)).c_str());
    ASSERT_GE(source, 0);
    std::vector<ImageHandle> subs;
    // The source already holds one place, so 32767 sub-images bring the table to 32768.
    for (std::int32_t i = 1; i < 32768; ++i) {
        subs.push_back(MakeSubImage(0, 0, 1, 1, source));
        ASSERT_GE(subs.back(), 0) << i;
    }
    EXPECT_EQ(kit_hooks::LiveImages(), 32768);
    EXPECT_EQ(MakeSubImage(0, 0, 1, 1, source), -1);
    // A full table refuses a file load as well as a sub-image.
    EXPECT_EQ(LoadImageFile(PathOf("one.png").c_str()), -1);
    const ImageHandle freed = subs[1000];
    EXPECT_EQ(ReleaseImage(freed), 0);
    // The place freed by one release is handed out again, so the next handle equals the freed one.
    EXPECT_EQ(MakeSubImage(1, 1, 1, 1, source), freed);
    EXPECT_EQ(MakeSubImage(0, 0, 1, 1, source), -1);
    for (ImageHandle sub : subs) {
        ReleaseImage(sub);
    }
    // Only the source is still live once every sub-image is released.
    EXPECT_EQ(kit_hooks::LiveImages(), 1);
}

TEST_F(ImageTest, HandlesOfOneFileShareOneDecode)
{
    const std::string path = WritePicture("shared.png", Gradient(8, 8, false));
    const std::int64_t before = kit_hooks::ImageDecodes();
    std::vector<ImageHandle> handles;
    for (int i = 0; i < 25; ++i) {
        handles.push_back(LoadImageFile(path.c_str()));
    }
    // 25 loads of one file with one key decode it once, while each load still gets its own handle.
    EXPECT_EQ(kit_hooks::ImageDecodes() - before, 1);
    for (std::size_t i = 1; i < handles.size(); ++i) {
        EXPECT_NE(handles[i], handles[i - 1]);
    }
    // Releasing one handle leaves the others drawable.
    ReleaseImage(handles[0]);
    EXPECT_EQ(DrawImage(0, 0, handles[1], 0), 0);
    // Another key means other pixels, so another decode.
    SetColourKey(1, 2, 3);
    LoadImageFile(path.c_str());
    // A new key changes which pixels are transparent, so the same file is decoded a second time.
    EXPECT_EQ(kit_hooks::ImageDecodes() - before, 2);
}

} // namespace
