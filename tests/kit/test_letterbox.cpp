// The letterbox geometry at common screen sizes, and the pointer mapping
// through it: window pixels to picture pixels and back, at the edges.
#include "kit_test_parts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One screen size and the letterbox FitPicture should give for it: the picture's rectangle in
// output pixels, and wholeFactor, which the table sets to the whole multiple of 1280 x 800 that
// the rectangle is (1 or 2), or to 0 when the scale is fractional.
struct Fit {
    std::int32_t outputWidth;
    std::int32_t outputHeight;
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    std::int32_t wholeFactor;
};

// Worked row: 1920 x 1080 fills the height at 1080 / 800 = 1.35, so the width is 1280 × 1.35 =
// 1728 and each bar is (1920 - 1728) / 2 = 96 wide. 1366 x 768 gives 1228.8, expected as 1229 with
// bars of 68. 1024 x 768 fills the width at 0.8, which leaves 640 rows and bars of 64.
const Fit kFits[] = {
    {1280, 800, 0, 0, 1280, 800, 1},
    {1920, 1080, 96, 0, 1728, 1080, 0},
    {1366, 768, 68, 0, 1229, 768, 0},
    {1024, 768, 0, 64, 1024, 640, 0},
    {2560, 1600, 0, 0, 2560, 1600, 2},
    {1280, 1024, 0, 112, 1280, 800, 1},
};

std::string Name(const Fit& fit)
{
    return std::to_string(fit.outputWidth) + "x" + std::to_string(fit.outputHeight);
}

TEST(LetterboxTest, FillsTheWidthOrHeightCentredWithBarsOnTwoSides)
{
    for (const Fit& fit : kFits) {
        SCOPED_TRACE(Name(fit));
        const kit::Letterbox box = kit::FitPicture(fit.outputWidth, fit.outputHeight);
        EXPECT_EQ(box.x, fit.x);
        EXPECT_EQ(box.y, fit.y);
        EXPECT_EQ(box.width, fit.width);
        EXPECT_EQ(box.height, fit.height);
        EXPECT_EQ(box.wholeFactor, fit.wholeFactor);
        // However the screen's shape differs, one side of the picture must span the output
        // exactly, so bars can only lie on two opposite sides.
        EXPECT_TRUE(box.width == fit.outputWidth || box.height == fit.outputHeight);
    }
}

TEST(LetterboxTest, EveryPicturePixelAndTheEdgesReadBackAfterAWarp)
{
    for (const Fit& fit : kFits) {
        SCOPED_TRACE(Name(fit));
        const kit::Letterbox box = kit::FitPicture(fit.outputWidth, fit.outputHeight);
        // Enlarged, every picture pixel reads back; shrunk, some have no
        // output pixel of their own and the warp lands on the next one.
        const bool enlarged = box.width >= 1280;
        for (std::int32_t px = 0; px < 1280; ++px) {
            const std::int32_t ox = kit::OutputColumn(box, px);
            const std::int32_t read = kit::PictureColumn(box, ox);
            ASSERT_TRUE(enlarged ? read == px : read == px || read == px + 1) << "column " << px;
            // The output column just before the warp target must map to an earlier picture column,
            // so OutputColumn must give the first output column of each picture column and not a
            // later one.
            ASSERT_TRUE(ox == 0 || kit::PictureColumn(box, ox - 1) < px) << "column " << px;
        }
        for (std::int32_t py = 0; py < 800; ++py) {
            const std::int32_t oy = kit::OutputRow(box, py);
            const std::int32_t read = kit::PictureRow(box, oy);
            ASSERT_TRUE(enlarged ? read == py : read == py || read == py + 1) << "row " << py;
            ASSERT_TRUE(oy == 0 || kit::PictureRow(box, oy - 1) < py) << "row " << py;
        }
        EXPECT_EQ(kit::PictureColumn(box, kit::OutputColumn(box, 1279)), 1279);
        EXPECT_EQ(kit::PictureRow(box, kit::OutputRow(box, 799)), 799);
        // A warp to 1280 / 800 lands just past the picture where there is a
        // bar, and on the output's last pixel where there is none.
        const bool sideBars = box.x > 0;
        const bool topBars = box.y > 0;
        // At 1920 x 1080 this is 96 + 1728 = 1824, the first column of the right bar. At 1024 x
        // 768 there is no side bar, and the warp stops at the last column, 1023.
        EXPECT_EQ(kit::OutputColumn(box, 1280), sideBars ? box.x + box.width : fit.outputWidth - 1);
        EXPECT_EQ(kit::PictureColumn(box, kit::OutputColumn(box, 1280)), sideBars ? 1280 : 1279);
        EXPECT_EQ(kit::OutputRow(box, 800), topBars ? box.y + box.height : fit.outputHeight - 1);
        EXPECT_EQ(kit::PictureRow(box, kit::OutputRow(box, 800)), topBars ? 800 : 799);
    }
}

TEST(LetterboxTest, BarsReadOutsideThePictureUnclamped)
{
    for (const Fit& fit : kFits) {
        SCOPED_TRACE(Name(fit));
        const kit::Letterbox box = kit::FitPicture(fit.outputWidth, fit.outputHeight);
        EXPECT_EQ(kit::PictureColumn(box, box.x), 0);
        EXPECT_EQ(kit::PictureColumn(box, box.x + box.width - 1), 1279);
        EXPECT_EQ(kit::PictureRow(box, box.y), 0);
        EXPECT_EQ(kit::PictureRow(box, box.y + box.height - 1), 799);
        if (box.x > 0) {
            EXPECT_LT(kit::PictureColumn(box, 0), 0);
            EXPECT_LT(kit::PictureColumn(box, box.x - 1), 0);
            // Outside the picture the mapping goes on counting past 0 and 1279 and does not clamp.
            // At 1920 x 1080, output column 95 reads -1 and column 1824 reads 1280.
            EXPECT_EQ(kit::PictureColumn(box, box.x - 1), -1);
            EXPECT_EQ(kit::PictureColumn(box, box.x + box.width), 1280);
            EXPECT_GT(kit::PictureColumn(box, fit.outputWidth - 1), 1280);
        }
        if (box.y > 0) {
            EXPECT_LT(kit::PictureRow(box, 0), 0);
            EXPECT_EQ(kit::PictureRow(box, box.y - 1), -1);
            EXPECT_EQ(kit::PictureRow(box, box.y + box.height), 800);
        }
    }
}

} // namespace
