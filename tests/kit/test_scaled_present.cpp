// The real kit under the dummy video driver in windows of other sizes than
// 1280 x 800: the present fills the letterbox with black bars around it,
// and the pointer is read and warped in picture pixels.
#include "kit.h"
#include "kit_test_hooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct Window {
    std::int32_t width;
    std::int32_t height;
    // The picture's rectangle in the window.
    std::int32_t x;
    std::int32_t y;
    std::int32_t pictureWidth;
    std::int32_t pictureHeight;
};

void PrintTo(const Window& w, std::ostream* os)
{
    *os << w.width << "x" << w.height;
}

const Window kWindows[] = {
    {1920, 1080, 96, 0, 1728, 1080},
    {1024, 768, 0, 64, 1024, 640},
    {2560, 1600, 0, 0, 2560, 1600},
};

class ScaledPresentTest : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override
    {
        kit_hooks::UseHeadlessRun();
        kit_hooks::UseHeadlessWindowSize(GetParam().width, GetParam().height);
        ASSERT_EQ(StartKit(), 0);
    }
    void TearDown() override
    {
        EndKit();
        kit_hooks::UseHeadlessWindowSize(1280, 800);
    }
};

std::int32_t Brightness(std::int32_t x, std::int32_t y)
{
    std::uint8_t r = 1;
    std::uint8_t g = 1;
    std::uint8_t b = 1;
    EXPECT_TRUE(kit_hooks::WindowPixel(x, y, &r, &g, &b)) << x << ", " << y;
    return r + g + b;
}

TEST_P(ScaledPresentTest, PictureFillsTheLetterboxInsideBlackBars)
{
    const Window& w = GetParam();
    DrawRectangle(0, 0, 1280, 800, MakeColour(255, 255, 255), 1);
    PresentFrame();
    const std::int32_t right = w.x + w.pictureWidth - 1;
    const std::int32_t bottom = w.y + w.pictureHeight - 1;
    for (const auto& corner : {std::pair{w.x, w.y}, std::pair{right, w.y}, std::pair{w.x, bottom},
                               std::pair{right, bottom}}) {
        EXPECT_EQ(Brightness(corner.first, corner.second), 3 * 255);
    }
    if (w.x > 0) {
        EXPECT_EQ(Brightness(w.x - 1, w.height / 2), 0);
        EXPECT_EQ(Brightness(0, 0), 0);
        EXPECT_EQ(Brightness(right + 1, w.height / 2), 0);
        EXPECT_EQ(Brightness(w.width - 1, w.height - 1), 0);
    }
    if (w.y > 0) {
        EXPECT_EQ(Brightness(w.width / 2, w.y - 1), 0);
        EXPECT_EQ(Brightness(0, 0), 0);
        EXPECT_EQ(Brightness(w.width / 2, bottom + 1), 0);
        EXPECT_EQ(Brightness(w.width - 1, w.height - 1), 0);
    }
}

TEST_P(ScaledPresentTest, WarpsToThePictureEdgesReadBack)
{
    const Window& w = GetParam();
    struct Warp {
        std::int32_t x;
        std::int32_t y;
        std::int32_t readX;
        std::int32_t readY;
    };
    // One past the picture reads back as such where a bar lies beyond it.
    const Warp warps[] = {
        {0, 0, 0, 0},
        {640, 400, 640, 400},
        {1280, 400, w.x > 0 ? 1280 : 1279, 400},
        {640, 800, 640, w.y > 0 ? 800 : 799},
        {-50, 900, 0, w.y > 0 ? 800 : 799},
    };
    for (const Warp& warp : warps) {
        MoveMouseTo(warp.x, warp.y);
        std::int32_t x = -1;
        std::int32_t y = -1;
        ReadMousePosition(&x, &y);
        EXPECT_EQ(x, warp.readX) << "warp to " << warp.x << ", " << warp.y;
        EXPECT_EQ(y, warp.readY) << "warp to " << warp.x << ", " << warp.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScaledPresentTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

} // namespace
