// Start-up: the order of its steps, the layout it derives from the image
// sizes, and a clean stop when the kit or a needed image fails.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_kit.h"
#include "park_setup.h"
#include "phases.h"
#include "win_main.h"

namespace {

std::int32_t RunGame()
{
    return WinMain(nullptr, nullptr, nullptr, 1);
}

TEST(StartUp, SetsUpScreenThenLoadsLayoutThenStartsClock)
{
    AddGameFiles();
    FrameValues fv;
    ASSERT_EQ(StartUp(fv), 0);
    const std::vector<std::string> head{
        "SetScreenMode(1280,800,16,60)",
        "SetColourKey(255,0,255)",
        "SetCursorShown(1)",
        "SetDrawTarget(0)",
        "MakeColour(0,255,0)",
        "LoadImageFile(park.png)",
        "QueryImageSize(0)",
        "LoadImageFile(comback.png)",
        "QueryImageSize(1)",
        "LoadImageFile(topbar.png)",
        "QueryImageSize(2)",
        "ReadMilliseconds()",
    };
    const std::vector<std::string>& log = fake::Log();
    ASSERT_GE(log.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(head.size())), head);

    EXPECT_EQ(fv.parkw, 2000);
    EXPECT_EQ(fv.parkh, 1500);
    EXPECT_EQ(fv.combackh, 200);
    EXPECT_EQ(fv.topbarh, 30);
    EXPECT_EQ(fv.paneltop, 600);
    EXPECT_EQ(fv.viewh, 570);
    EXPECT_EQ(fv.viewx, 1000);
    EXPECT_EQ(fv.viewy, 750);
    EXPECT_EQ(fv.sel, nullptr);
    EXPECT_EQ(fv.frame, 0);
    EXPECT_STREQ(fv.label, "Pobbin Points : ");
    EXPECT_EQ(fv.green, MakeColour(0, 255, 0));
    ASSERT_TRUE(fv.t.has_value());
    EXPECT_EQ(fv.t->Countdown(), 1);
}

TEST(StartUp, BuildsEveryCreatureBeforePlacingAny)
{
    AddGameFiles();
    FrameValues fv;
    ASSERT_EQ(StartUp(fv), 0);
    const std::vector<std::string> loads = fake::LogOf("LoadImageFile,LoadSoundFile,RandomUpTo");
    // Three layout images, four files per creature, two draws per creature.
    ASSERT_EQ(loads.size(), 3u + 4u * CREATURE_COUNT + 2u * CREATURE_COUNT);
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const bool draw = loads[i].rfind("RandomUpTo(", 0) == 0;
        EXPECT_EQ(draw, i >= 3u + 4u * CREATURE_COUNT) << i << ": " << loads[i];
    }
}

TEST(StartUp, KitThatFailsToStartEndsAtOnce)
{
    AddGameFiles();
    fake::SetStartResult(-1);
    EXPECT_EQ(RunGame(), -1);
    EXPECT_EQ(fake::Log(), std::vector<std::string>{"StartKit()"});
}

TEST(StartUp, KitStartOtherThanFailureGoesOn)
{
    AddGameFiles();
    fake::SetStartResult(1);
    fake::SetKeyHeld(KIT_KEY_ESCAPE, true);
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(CountOf("LoadImageFile"), 3 + 2 * CREATURE_COUNT);
}

struct MissingCase {
    const char* file;
    std::int32_t imageLoads;
};

std::ostream& operator<<(std::ostream& out, const MissingCase& c)
{
    return out << c.file;
}

class MissingImage : public ::testing::TestWithParam<MissingCase> {};

// The kit names the file and the reason; the game stops loading, ends the
// kit once and exits with 1, drawing no frame.
TEST_P(MissingImage, EndsKitAndExitsWithOne)
{
    const MissingCase& c = GetParam();
    AddGameFiles(ParkSizes{}, c.file);
    // Should the game go on regardless, Escape ends it at the first pass.
    fake::SetKeyHeld(KIT_KEY_ESCAPE, true);
    EXPECT_EQ(RunGame(), 1);
    EXPECT_EQ(CountOf("EndKit"), 1);
    EXPECT_EQ(fake::Log().back(), "EndKit()");
    EXPECT_EQ(CountOf("LoadImageFile"), c.imageLoads);
    EXPECT_EQ(CountOf("RandomUpTo"), 0);
    EXPECT_EQ(CountOf("PumpMessages"), 0);
    EXPECT_EQ(fake::Presents(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissingImage,
    ::testing::Values(MissingCase{"park.png", 1}, MissingCase{"comback.png", 2},
                      MissingCase{"topbar.png", 3},
                      // The creatures are all built before the check.
                      MissingCase{"pobbin.png", 3 + 2 * CREATURE_COUNT},
                      MissingCase{"imgcmd.png", 3 + 2 * CREATURE_COUNT}));

} // namespace
