// Primitives in the back buffer, pixel by pixel.
#include "kit_fixture.h"

namespace {

using DrawingTest = KitTest;

// Black is 0 in the back buffer, so any other value, even a dark one, counts as lit.
bool Lit(std::int32_t x, std::int32_t y)
{
    return kit_hooks::PixelAt(x, y) != 0;
}

TEST_F(DrawingTest, MakeColourIsRgb565)
{
    // RGB565 keeps the top 5 bits of red (bits 11-15), 6 of green (bits 5-10) and 5 of blue: 255
    // green gives 63 << 5 = 0x07E0.
    EXPECT_EQ(MakeColour(0, 255, 0), 0x07E0u);
    EXPECT_EQ(MakeColour(255, 0, 255), 0xF81Fu);
    EXPECT_EQ(MakeColour(255, 255, 255), 0xFFFFu);
    // 8 >> 3 = 1, 4 >> 2 = 1 and 8 >> 3 = 1 give 0x0800 | 0x0020 | 0x0001 = 0x0821, while 7, 3, 7
    // all shift to 0, so the low bits are cut off and not rounded.
    EXPECT_EQ(MakeColour(8, 4, 8), 0x0821u);
    EXPECT_EQ(MakeColour(7, 3, 7), 0u);
}

TEST_F(DrawingTest, RectangleOutlineLeavesRightAndBottomOut)
{
    const Colour green = MakeColour(0, 255, 0);
    // The corners are (20,5) and (141,24), but the lit frame runs from x 20 to 140 and from y 5 to
    // 23, so the second corner is exclusive.
    DrawRectangle(20, 5, 141, 24, green, 0);
    for (std::int32_t x = 20; x <= 140; ++x) {
        EXPECT_TRUE(Lit(x, 5) && Lit(x, 23)) << "column " << x;
    }
    for (std::int32_t y = 5; y <= 23; ++y) {
        EXPECT_TRUE(Lit(20, y) && Lit(140, y)) << "row " << y;
    }
    for (std::int32_t y = 4; y <= 25; ++y) {
        EXPECT_FALSE(Lit(141, y) || Lit(19, y)) << "row " << y;
    }
    for (std::int32_t x = 19; x <= 141; ++x) {
        EXPECT_FALSE(Lit(x, 24) || Lit(x, 4)) << "column " << x;
    }
    // The last argument 0 draws only the outline, so points just inside the corners stay black.
    EXPECT_FALSE(Lit(21, 6));
    EXPECT_FALSE(Lit(139, 22));
    EXPECT_EQ(kit_hooks::PixelAt(20, 5), green);
}

TEST_F(DrawingTest, FilledRectangleAndClipping)
{
    // With clipping, the first rectangle keeps x 0..2 and y 0..1 (3*2 pixels) and the second keeps
    // x 1275..1279 and y 795..799 (5*5) on the 1280x800 buffer, 31 in all.
    DrawRectangle(-10, -10, 3, 2, 0xFFFF, 1);
    DrawRectangle(1275, 795, 5000, 5000, 0xFFFF, 1);
    EXPECT_EQ(LitPixels(), 3 * 2 + 5 * 5);
    EXPECT_TRUE(Lit(2, 1));
    EXPECT_TRUE(Lit(1279, 799));
    // An empty or reversed rectangle draws nothing.
    ClearDrawTarget();
    // Equal x corners give zero width, and the next call has reversed corners; per the comment
    // above, both draw nothing, filled or outlined.
    DrawRectangle(50, 50, 50, 60, 0xFFFF, 1);
    DrawRectangle(60, 60, 50, 50, 0xFFFF, 0);
    EXPECT_FALSE(Lit(50, 50) || Lit(55, 55));
}

TEST_F(DrawingTest, FilledEllipseCoversItsCentreRowAndStaysInside)
{
    const struct {
        std::int32_t rx;
        std::int32_t ry;
    } cases[] = {{20, 8}, {8, 20}, {1, 1}, {15, 0}, {0, 6}};
    for (const auto& c : cases) {
        ClearDrawTarget();
        DrawEllipse(400, 300, c.rx, c.ry, 0xFFFF, 1);
        // Unlike rectangles, an ellipse's ends are inclusive: the centre row spans 2*rx+1 pixels.
        for (std::int32_t x = 400 - c.rx; x <= 400 + c.rx; ++x) {
            EXPECT_TRUE(Lit(x, 300)) << c.rx << "x" << c.ry << " at " << x;
        }
        EXPECT_FALSE(Lit(400 - c.rx - 1, 300) || Lit(400 + c.rx + 1, 300));
        EXPECT_TRUE(Lit(400, 300 - c.ry) && Lit(400, 300 + c.ry));
        EXPECT_FALSE(Lit(400, 300 - c.ry - 1) || Lit(400, 300 + c.ry + 1));
    }
}

TEST_F(DrawingTest, EllipseOutlineIsClosedAndHollow)
{
    DrawEllipse(200, 200, 30, 10, 0xFFFF, 0);
    EXPECT_TRUE(Lit(170, 200) && Lit(230, 200) && Lit(200, 190) && Lit(200, 210));
    EXPECT_FALSE(Lit(200, 200));
    // Closed: every row between top and bottom has exactly two runs.
    for (std::int32_t y = 191; y <= 209; ++y) {
        std::int32_t runs = 0;
        for (std::int32_t x = 160; x <= 240; ++x) {
            // A run starts at a lit pixel whose left neighbour is black, so two means one left and
            // one right stroke.
            runs += Lit(x, y) && !Lit(x - 1, y) ? 1 : 0;
        }
        EXPECT_EQ(runs, 2) << "row " << y;
    }
    // Neighbouring rows touch, so the curve has no gaps.
    for (std::int32_t y = 190; y < 210; ++y) {
        bool touches = false;
        for (std::int32_t x = 160; x <= 200; ++x) {
            // Only the left half is searched; one lit pixel with a lit neighbour in the row below,
            // including diagonals, is enough for that row.
            touches = touches || (Lit(x, y) && (Lit(x - 1, y + 1) || Lit(x, y + 1) || Lit(x + 1, y + 1)));
        }
        EXPECT_TRUE(touches) << "row " << y;
    }
}

TEST_F(DrawingTest, DotsOffScreenAndClearing)
{
    DrawDot(0, 0, 0x1234);
    DrawDot(1279, 799, 0x4321);
    DrawDot(-1, 5, 0xFFFF);
    DrawDot(1280, 5, 0xFFFF);
    DrawDot(5, 800, 0xFFFF);
    // This ellipse lies wholly left of the screen, so with the three off-screen dots it must add
    // nothing.
    DrawEllipse(-5000, 400, 100, 100, 0xFFFF, 1);
    EXPECT_EQ(kit_hooks::PixelAt(0, 0), 0x1234);
    EXPECT_EQ(kit_hooks::PixelAt(1279, 799), 0x4321);
    // Two lit pixels means no off-screen draw wrapped onto another row or column of the buffer.
    EXPECT_EQ(LitPixels(), 2);
    ClearDrawTarget();
    EXPECT_EQ(kit_hooks::PixelAt(0, 0), 0);
}

} // namespace

namespace {

TEST_F(DrawingTest, PresentShowsTheBackBufferInTheWindow)
{
    const struct {
        std::uint8_t r;
        std::uint8_t g;
        std::uint8_t b;
    } colours[] = {{255, 255, 255}, {0, 255, 0}, {255, 0, 255}, {0, 0, 0}, {132, 65, 16}};
    std::int32_t x = 0;
    for (const auto& c : colours) {
        // Five 10-pixel-wide filled bands side by side from x 0, one per colour, each sampled at
        // its middle below.
        DrawRectangle(x, 0, x + 10, 10, MakeColour(c.r, c.g, c.b), 1);
        x += 10;
    }
    DrawDot(1279, 799, 0xFFFF);
    PresentFrame();
    x = 0;
    for (const auto& c : colours) {
        std::uint8_t r = 1;
        std::uint8_t g = 1;
        std::uint8_t b = 1;
        ASSERT_TRUE(kit_hooks::WindowPixel(x + 5, 5, &r, &g, &b));
        // RGB565 loses the low bits; the window shows them rebuilt.
        EXPECT_NEAR(r, c.r, 7);
        // Green keeps 6 bits, so it loses at most 3; red and blue keep 5 and lose at most 7, e.g.
        // 132 becomes 16 in 5 bits.
        EXPECT_NEAR(g, c.g, 3);
        EXPECT_NEAR(b, c.b, 7);
        x += 10;
    }
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    ASSERT_TRUE(kit_hooks::WindowPixel(1279, 799, &r, &g, &b));
    // A sum of 765 needs each channel at exactly 255, so full white must come back as 255 and not
    // as 248 or 252.
    EXPECT_EQ(r + g + b, 3 * 255);
}

} // namespace
