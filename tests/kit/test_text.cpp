// Shift-JIS text: its conversion, its weight, its pixels and its cache.
#include "kit_fixture.h"

#include "kit_test_parts.h"

#include <algorithm>
#include <string>

namespace {

using TextTest = KitTest;

// Half of the 16-pixel line.
constexpr std::int32_t kHalfWidth = 8;

struct Ink {
    std::int32_t count = 0;
    std::int32_t left = 1280;
    std::int32_t right = -1;
    std::int32_t top = 800;
    std::int32_t bottom = -1;
    bool onlyColour = true;
};

Ink InkOnScreen(Colour colour)
{
    Ink ink;
    for (std::int32_t y = 0; y < 800; ++y) {
        for (std::int32_t x = 0; x < 1280; ++x) {
            const std::uint16_t p = kit_hooks::PixelAt(x, y);
            if (p == 0) {
                continue;
            }
            ++ink.count;
            ink.onlyColour = ink.onlyColour && p == colour;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// The share of lit pixels that have a lit pixel left or right of them.
double ShareBesideLitPixel()
{
    std::int32_t lit = 0;
    std::int32_t beside = 0;
    for (std::int32_t y = 0; y < 800; ++y) {
        for (std::int32_t x = 0; x < 1280; ++x) {
            if (kit_hooks::PixelAt(x, y) == 0) {
                continue;
            }
            ++lit;
            const bool left = x > 0 && kit_hooks::PixelAt(x - 1, y) != 0;
            const bool right = x < 1279 && kit_hooks::PixelAt(x + 1, y) != 0;
            beside += left || right ? 1 : 0;
        }
    }
    return lit > 0 ? static_cast<double>(beside) / lit : 0.0;
}

TEST(ShiftJisTest, ConvertsCodePage932AndReplacesBadBytes)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Pobbin Points : ", "Pobbin Points : "},
        {"\x90\xac\x91\xcc\x83\x7c\x83\x72\x83\x93", "成体ポビン"},
        {"\x90\x65\x83\x7c\x83\x72\x83\x93", "親ポビン"},
        {"\x8f\x8e\x83\x7c\x83\x72\x83\x93", "庶ポビン"},
        // 0x5C and 0x7E stay ASCII, also as the second byte of a pair.
        {"a\\b~c", "a\\b~c"},
        {"\x83\x5c\x95\x5c", "ソ表"},
        {"\xff" "A", "\xEF\xBF\xBD" "A"},
        {"ok\x83", "ok\xEF\xBF\xBD"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kit::ShiftJisToUtf8(c.in), c.out) << c.in;
    }
}

TEST_F(TextTest, ShiftJisLabelDrawsSolidGreenInItsBox)
{
    const Colour green = MakeColour(0, 255, 0);
    EXPECT_EQ(DrawTextAt(100, 200, "\x90\xac\x91\xcc\x83\x7c\x83\x72\x83\x93", green), 0);
    const Ink ink = InkOnScreen(green);
    EXPECT_GT(ink.count, 100);
    // No anti-aliasing: every pixel is the colour itself.
    EXPECT_TRUE(ink.onlyColour);
    EXPECT_GE(ink.left, 100);
    EXPECT_GE(ink.top, 200);
    // Five full-width characters of a 16-pixel font.
    EXPECT_LE(ink.right, 100 + 5 * 16);
    EXPECT_GT(ink.right, 100 + 4 * 16);
    EXPECT_LE(ink.bottom, 200 + 20);
}

TEST_F(TextTest, EveryHalfWidthCellIsEightColumnsAndFullWidthTwo)
{
    DrawTextAt(0, 0, "|", 0xFFFF);
    const std::int32_t bar = InkOnScreen(0xFFFF).right;
    const struct {
        const char* text;
        std::int32_t halfWidthCells;
    } cases[] = {
        {"iiiiiiii", 8},
        {"WWWWWWWW", 8},
        {"MMMMMMMM", 8},
        {"Time -24:00", 11},
        {"Pobbin Points : ", 16},
        {"\x83\x7c\x83\x72\x83\x93", 6},
    };
    for (const auto& c : cases) {
        ClearDrawTarget();
        DrawTextAt(0, 0, (std::string(c.text) + "|").c_str(), 0xFFFF);
        // The closing bar stands where the cells before it put it.
        EXPECT_EQ(InkOnScreen(0xFFFF).right, bar + c.halfWidthCells * kHalfWidth) << c.text;
    }
}

TEST_F(TextTest, GameTextsAreDrawnSemibold)
{
    const char* const texts[] = {
        "Time -24:00",
        "Pobbin Points : ",
        "\x90\xac\x91\xcc\x83\x7c\x83\x72\x83\x93",
        "\x90\x65\x83\x7c\x83\x72\x83\x93",
        "\x8f\x8e\x83\x7c\x83\x72\x83\x93",
    };
    for (const char* text : texts) {
        ClearDrawTarget();
        DrawTextAt(100, 100, text, 0xFFFF);
        // At regular weight a quarter to a third of the ink is one-pixel strokes.
        EXPECT_GE(ShareBesideLitPixel(), 0.95) << text;
    }
}

// Each string is one row of ink, '#' for ink.
TEST(InkEmboldenTest, RunsGrowByOnePixelAndStayApart)
{
    const struct {
        const char* regular;
        const char* semibold;
    } cases[] = {
        {"..##......", "..###....."},
        {"..##..##..", "..###.###."},
        // The middle rows of an m: the first stem grows left, the last right.
        {"..#.##.#..", ".##.##.##."},
        // Hemmed in by one-pixel gaps, the middle run keeps its width.
        {"...#.#.#..", "..##.#.##."},
        {"##........", "###......."},
        {".......###", "......####"},
        {"#.#", "#.#"},
        {"..........", ".........."},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> ink;
        for (const char* p = c.regular; *p != '\0'; ++p) {
            ink.push_back(*p == '#' ? 1 : 0);
        }
        kit::EmboldenInk(&ink, static_cast<std::int32_t>(ink.size()));
        std::string semibold;
        for (std::uint8_t i : ink) {
            semibold += i != 0 ? '#' : '.';
        }
        EXPECT_EQ(semibold, c.semibold) << c.regular;
    }
}

TEST(InkEmboldenTest, RowsAreEmboldenedOneByOne)
{
    std::vector<std::uint8_t> ink = {0, 1, 0, 0, 0,
                                     0, 0, 0, 1, 0};
    kit::EmboldenInk(&ink, 5);
    EXPECT_EQ(ink, (std::vector<std::uint8_t>{0, 1, 1, 0, 0,
                                              0, 0, 0, 1, 1}));
}

TEST_F(TextTest, EmboldenedMKeepsItsCounters)
{
    DrawTextAt(0, 0, "m", 0xFFFF);
    std::int32_t mostRuns = 0;
    for (std::int32_t y = 0; y < 16; ++y) {
        std::int32_t runs = 0;
        for (std::int32_t x = 0; x < 10; ++x) {
            const bool lit = kit_hooks::PixelAt(x, y) != 0;
            const bool litLeft = x > 0 && kit_hooks::PixelAt(x - 1, y) != 0;
            runs += lit && !litLeft ? 1 : 0;
        }
        mostRuns = std::max(mostRuns, runs);
    }
    // Three stems apart, not one block of ink.
    EXPECT_EQ(mostRuns, 3);
}

TEST_F(TextTest, WidestClockTextStaysInsideItsBox)
{
    DrawTextAt(20, 5, "Time -24:00", 0xFFFF);
    const Ink ink = InkOnScreen(0xFFFF);
    // The box's outline runs along columns 20 and 140, rows 5 and 23.
    EXPECT_GT(ink.left, 20);
    EXPECT_LT(ink.right, 140);
    EXPECT_GT(ink.top, 5);
    EXPECT_LT(ink.bottom, 23);
    // The stem of the T starts where the regular face has it, one column
    // and three rows into the text: its strokes have room to grow rightwards.
    EXPECT_EQ(ink.left, 20 + 1);
    EXPECT_EQ(ink.top, 5 + 3);
}

TEST_F(TextTest, FormattedAndRepeatedTextDrawTheSame)
{
    DrawTextAt(300, 10, "Pobbin Points : 24:00", 0xFFFF);
    const std::vector<std::uint16_t> once = kit_hooks::BackBuffer();
    ClearDrawTarget();
    DrawTextFormatted(300, 10, 0xFFFF, "%s : %02d:%02d", "Pobbin Points", 24, 0);
    EXPECT_EQ(kit_hooks::BackBuffer(), once);
    ClearDrawTarget();
    // Drawn from the cache, then in another colour.
    DrawTextAt(300, 10, "Pobbin Points : 24:00", 0xFFFF);
    EXPECT_EQ(kit_hooks::BackBuffer(), once);
    DrawTextAt(300, 10, "Pobbin Points : 24:00", 0x001F);
    const Ink blue = InkOnScreen(0x001F);
    EXPECT_TRUE(blue.onlyColour);
    EXPECT_EQ(static_cast<std::size_t>(blue.count),
              once.size() - static_cast<std::size_t>(std::count(once.begin(), once.end(), 0)));
}

TEST_F(TextTest, EmptyNullAndOffScreenText)
{
    EXPECT_EQ(DrawTextAt(10, 10, "", 0xFFFF), 0);
    EXPECT_EQ(DrawTextAt(10, 10, nullptr, 0xFFFF), -1);
    EXPECT_EQ(DrawTextFormatted(10, 10, 0xFFFF, "%s", ""), 0);
    EXPECT_EQ(DrawTextAt(-5000, 10, "far", 0xFFFF), 0);
    EXPECT_EQ(DrawTextAt(1275, 795, "edge", 0xFFFF), 0);
    const Ink ink = InkOnScreen(0xFFFF);
    EXPECT_GE(ink.left, 1275);
    EXPECT_GE(ink.top, 795);
}

} // namespace
