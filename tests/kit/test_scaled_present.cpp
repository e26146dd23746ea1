// The real kit under the dummy video driver in windows of 1280 x 800 and
// other sizes: the present fills the letterbox with black bars around it,
// shows what scaling the whole frame shows however little of it changed,
// and the pointer is read and warped in picture pixels.
#include "kit.h"
#include "kit_test_hooks.h"
#include "kit_test_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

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

// Every kind of present: 1:1 alone and with bars, enlarged and shrunk by
// the filter, a whole factor, and a size large enough to spread the
// scaling over threads.
const Window kWindows[] = {
    {1280, 800, 0, 0, 1280, 800},       {1280, 1024, 0, 112, 1280, 800},
    {1920, 1080, 96, 0, 1728, 1080},    {1024, 768, 0, 64, 1024, 640},
    {2560, 1600, 0, 0, 2560, 1600},     {3840, 2160, 192, 0, 3456, 2160},
};

// The finished back buffer, written here as the drawing would write it.
std::uint16_t* BackBuffer()
{
    return const_cast<std::uint16_t*>(kit::FinishedFrame().data());
}

std::uint16_t& Pixel(std::int32_t x, std::int32_t y)
{
    return BackBuffer()[static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)];
}

void FillWithNoise(std::mt19937& random)
{
    std::uint16_t* frame = BackBuffer();
    for (std::size_t i = 0; i < 1280 * 800; ++i) {
        frame[i] = static_cast<std::uint16_t>(random());
    }
}

// Pixels of the window that differ from the whole back buffer scaled at
// once, bars and all.
std::int32_t PixelsUnlikeWholeScale()
{
    std::vector<std::uint32_t> shown;
    std::uint32_t format = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    kit_hooks::WindowSize(&width, &height);
    if (!kit_hooks::WindowSurface(&shown, &format)) {
        ADD_FAILURE() << "the window's surface cannot be read";
        return -1;
    }
    const std::vector<std::uint32_t> table = kit::ConversionTable(format);
    std::vector<std::uint32_t> whole(shown.size(), 0);
    kit::PictureScaler scaler;
    scaler.Prepare(kit::FitPicture(width, height));
    scaler.Scale(BackBuffer(), table, whole.data(), width * 4, table[0]);
    std::int32_t unlike = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        unlike += shown[i] != whole[i] ? 1 : 0;
    }
    return unlike;
}

std::vector<std::uint32_t> Shown()
{
    std::vector<std::uint32_t> pixels;
    std::uint32_t format = 0;
    EXPECT_TRUE(kit_hooks::WindowSurface(&pixels, &format));
    return pixels;
}

struct Step {
    const char* what;
    std::function<void()> change;
};

// Frames where little changes and where everything does, each step a
// change to the back buffer.
std::vector<Step> FrameSteps(std::mt19937& random)
{
    return {
        {"first frame", [&random] { FillWithNoise(random); }},
        {"single pixels at corners and tile edges",
         [] {
             for (const auto& at : {std::pair{0, 0}, std::pair{1279, 799}, std::pair{1279, 0},
                                    std::pair{0, 799}, std::pair{63, 7}, std::pair{64, 8},
                                    std::pair{640, 399}}) {
                 Pixel(at.first, at.second) ^= 0x0821;
             }
         }},
        {"a sprite hops up by 7 rows",
         [] {
             for (std::int32_t y = 300; y < 332; ++y) {
                 for (std::int32_t x = 500; x < 524; ++x) {
                     Pixel(x, y - 7) = Pixel(x, y);
                 }
             }
         }},
        {"nothing", [] {}},
        {"every pixel", [&random] { FillWithNoise(random); }},
        {"the view scrolls by 15 columns",
         [] {
             std::uint16_t* frame = BackBuffer();
             for (std::int32_t y = 60; y < 610; ++y) {
                 std::uint16_t* row = frame + static_cast<std::ptrdiff_t>(y) * 1280;
                 std::rotate(row, row + 15, row + 1280);
             }
         }},
    };
}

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

// Pixels that differ between two looks at the window outside what the
// present between them sent to the screen.
std::int32_t ChangesNotSent(const std::vector<std::uint32_t>& before,
                            const std::vector<std::uint32_t>& after)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    kit_hooks::WindowSize(&width, &height);
    std::vector<std::uint8_t> sent(after.size(), 0);
    for (const kit_hooks::WindowRect& rect : kit_hooks::SentRects()) {
        for (std::int32_t y = rect.y; y < rect.y + rect.height; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            std::fill_n(sent.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(rect.x)),
                        rect.width, 1);
        }
    }
    std::int32_t unsent = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        unsent += before[i] != after[i] && sent[i] == 0 ? 1 : 0;
    }
    return unsent;
}

TEST_P(ScaledPresentTest, ShowsWhatScalingTheWholeFrameShows)
{
    std::mt19937 random(15);
    std::vector<std::uint32_t> before = Shown();
    for (const Step& step : FrameSteps(random)) {
        step.change();
        PresentFrame();
        EXPECT_EQ(PixelsUnlikeWholeScale(), 0) << "after " << step.what;
        const std::vector<std::uint32_t> after = Shown();
        EXPECT_EQ(ChangesNotSent(before, after), 0) << "after " << step.what;
        before = after;
    }
}

// The kit at 1920 x 1080, for the cases a whole present must follow.
class WindowEventTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit_hooks::UseHeadlessRun();
        kit_hooks::UseHeadlessWindowSize(1920, 1080);
    }
    void TearDown() override
    {
        EndKit();
        kit_hooks::PresentThroughTexture(false);
        kit_hooks::PresentWholeFrames(false);
        kit_hooks::UseHeadlessWindowSize(1280, 800);
    }
};


TEST_F(WindowEventTest, AnExposeOrANewSizeGetsAWholePresent)
{
    ASSERT_EQ(StartKit(), 0);
    std::mt19937 random(13);
    FillWithNoise(random);
    PresentFrame();
    // What the window showed is lost, as when another window covered it.
    SDL_Surface* surface = SDL_GetWindowSurface(kit::Kit().window);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 0, 200));
    SDL_Event expose {};
    expose.type = SDL_WINDOWEVENT;
    expose.window.windowID = SDL_GetWindowID(kit::Kit().window);
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&expose);
    PumpMessages();
    Pixel(10, 10) ^= 0xFFFF;
    PresentFrame();
    EXPECT_EQ(PixelsUnlikeWholeScale(), 0) << "after an expose";
    SDL_SetWindowSize(kit::Kit().window, 1366, 768);
    PumpMessages();
    Pixel(20, 20) ^= 0xFFFF;
    PresentFrame();
    EXPECT_EQ(PixelsUnlikeWholeScale(), 0) << "at a new size";
}

// Through the texture, as on a GPU: only the changed parts are uploaded,
// and the renderer's picture is the one a whole upload gives.
TEST_F(WindowEventTest, TheTextureShowsWhatAWholeUploadShows)
{
    kit_hooks::PresentThroughTexture(true);
    ASSERT_EQ(StartKit(), 0);
    std::mt19937 random(17);
    for (const Step& step : FrameSteps(random)) {
        step.change();
        PresentFrame();
        const std::vector<std::uint32_t> shown = Shown();
        kit_hooks::PresentWholeFrames(true);
        PresentFrame();
        kit_hooks::PresentWholeFrames(false);
        EXPECT_TRUE(shown == Shown()) << "after " << step.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScaledPresentTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

} // namespace
