// The creature phase: the walk with its clamps, the walking-sound roll, the
// order of the random draws, and the selection flag with its sound.
#include <functional>

#include "creature_fixture.h"

namespace {

// Direction 0 moves up 7, 1 moves down, 2 right and 3 left; the result is clamped to 0 and then to
// the park size minus the sprite size. Frame 9 is a step frame, and the only draw is the
// direction, RandomUpTo(3).
TEST(CreatureWalk, StepMovesSevenAlongOneAxisAndStaysInsideThePark)
{
    struct Case {
        std::int32_t parkw;
        std::int32_t parkh;
        std::int32_t x0;
        std::int32_t y0;
        std::int32_t direction;
        std::int32_t x1;
        std::int32_t y1;
    };
    // The sprite is 31 x 40, so in a 2560 x 1600 park x <= 2529, y <= 1560.
    const Case cases[] = {
        {2560, 1600, 100, 500, 0, 100, 493},
        {2560, 1600, 100, 500, 1, 100, 507},
        {2560, 1600, 100, 500, 2, 107, 500},
        {2560, 1600, 100, 500, 3, 93, 500},
        {2560, 1600, 0, 500, 3, 0, 500},
        {2560, 1600, 3, 500, 3, 0, 500},
        {2560, 1600, 2529, 500, 2, 2529, 500},
        {2560, 1600, 2525, 500, 2, 2529, 500},
        {2560, 1600, 100, 0, 0, 100, 0},
        {2560, 1600, 100, 1560, 1, 100, 1560},
        {2560, 1600, 100, 1556, 1, 100, 1560},
        // A park smaller than the sprite: the far clamp wins, negative.
        {20, 1600, 0, 500, 1, -11, 507},
        {2560, 30, 100, 0, 2, 107, -10},
    };
    // x 3 moving left gives -4, clamped to 0, and 2525 moving right gives 2532, clamped to 2529.
    // In a park 20 wide the far bound is 20 - 31 = -11, and because it is applied last, x 0
    // becomes -11.
    for (const Case& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.x0) + "," + std::to_string(tc.y0) + " dir " +
                     std::to_string(tc.direction));
        fake::Reset();
        AddCreatureFiles();
        Creature c;
        PlaceAt(c, tc.x0, tc.y0, tc.parkw, tc.parkh);
        fake::ClearLog();
        fake::QueueRandom(tc.direction);
        c.Wander(tc.parkw, tc.parkh, 9);
        EXPECT_EQ(fake::Log(), std::vector<std::string>{"RandomUpTo(3)"});
        EXPECT_EQ(c.GetX(), tc.x1);
        EXPECT_EQ(c.GetY(), tc.y1);
    }
}

// Frames 9, 19 and 59 step while 0, 8, 10 and 58 do not, so a step comes when the frame number
// ends in 9. SetUp's fallback roll of 1 picks direction 1, which is why y grows by 7.
TEST_F(ParkTest, StepsComeOnEveryTenthFrameOnly)
{
    const struct {
        std::int32_t frame;
        bool steps;
    } cases[] = {{0, false}, {8, false}, {9, true}, {10, false}, {19, true}, {58, false}, {59, true}};
    PlaceAt(C(0), 100, 500);
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.frame);
        fake::ClearLog();
        const std::int32_t before = C(0).GetY();
        C(0).Wander(fv.parkw, fv.parkh, tc.frame);
        // Wander draws nothing on other frames and never rolls for the sound.
        EXPECT_EQ(fake::Log().size(), tc.steps ? 1u : 0u);
        EXPECT_EQ(C(0).GetY() - before, tc.steps ? 7 : 0);
    }
}

// On a step frame each creature, in index order, draws its direction and then its sound roll; on
// other frames it draws only the sound roll. The extra setups add a click with a selection and an
// odd view, or zero rolls with all 50 sound handles playing, and neither adds, skips nor reorders
// a draw.
TEST_F(ParkTest, PhaseDrawsTheSameNumbersWhateverInputSelectionOrSound)
{
    std::vector<std::string> stepFrame;
    std::vector<std::string> otherFrame;
    for (std::int32_t k = 0; k < CREATURE_COUNT; ++k) {
        stepFrame.push_back("RandomUpTo(3)");
        stepFrame.push_back("RandomUpTo(480)");
        otherFrame.push_back("RandomUpTo(480)");
    }
    const std::function<void()> setups[] = {
        [] {},
        [this] {
            fake::SetMouse(100, 300);
            fake::SetButtons(KIT_LEFT_BUTTON);
            C(4).SetSelected(1);
            fv.sel = &C(4);
            fv.viewx = -500;
        },
        [] {
            fake::SetRandomFallback(0);
            for (std::int32_t s = 1; s <= 2 * CREATURE_COUNT; ++s) {
                fake::SetSoundPlaying(s, true);
            }
        },
    };
    for (std::size_t i = 0; i < std::size(setups); ++i) {
        SCOPED_TRACE(i);
        setups[i]();
        for (std::int32_t frame : {9, 0}) {
            fake::ClearLog();
            fv.frame = frame;
            CreaturePhase(fv);
            EXPECT_EQ(fake::LogOf("RandomUpTo"), frame == 9 ? stepFrame : otherFrame);
        }
    }
}

// The roll is drawn up to 480, and only 0 goes on to the sound. The playing check comes first and
// blocks the start. Without the sound files the handle is -1, which is still queried but never
// started, and a roll of 480 does nothing.
TEST(CreatureWalk, RollZeroStartsTheWalkingSoundUnlessItPlaysOrIsMissing)
{
    const struct {
        std::int32_t roll;
        bool loaded;
        bool playing;
        std::vector<std::string> calls;
    } cases[] = {
        {1, true, false, {"RandomUpTo(480)"}},
        {0, true, false, {"RandomUpTo(480)", "IsSoundPlaying(1)", "StartSound(1,1,1)"}},
        {0, true, true, {"RandomUpTo(480)", "IsSoundPlaying(1)"}},
        {0, false, false, {"RandomUpTo(480)", "IsSoundPlaying(-1)"}},
        {480, false, false, {"RandomUpTo(480)"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.roll) + (tc.loaded ? " loaded" : " missing") +
                     (tc.playing ? " playing" : ""));
        fake::Reset();
        if (tc.loaded) {
            AddCreatureFiles();
        } else {
            AddCreatureImages();
        }
        Creature c;
        fake::SetSoundPlaying(1, tc.playing);
        fake::ClearLog();
        fake::QueueRandom(tc.roll);
        c.MaybeWalkSound(60);
        EXPECT_EQ(fake::Log(), tc.calls);
    }
}

// The two queued zeros go to the sound rolls of creatures 0 and 1 on a frame with no step. Their
// walking sounds are handles 1 and 3, and the later rolls fall back to 1.
TEST_F(ParkTest, TwoCreaturesRollingZeroInOneFrameBothStart)
{
    fake::QueueRandom(0);
    fake::QueueRandom(0);
    fv.frame = 0;
    CreaturePhase(fv);
    EXPECT_EQ(fake::LogOf("StartSound"),
              (std::vector<std::string>{"StartSound(1,1,1)", "StartSound(3,1,1)"}));
}

// Only a change from 0 to 1 starts a sound: a repeated 1 adds nothing, 0 clears the flag silently,
// and the next 1 starts the sound again.
TEST_F(ParkTest, SelectionSoundStartsOnlyWhenTheFlagWasClear)
{
    // Creature 0's selection sound is handle 2; it still plays throughout,
    // which does not hold a new start back.
    fake::SetSoundPlaying(2, true);
    const struct {
        std::int32_t value;
        std::int32_t flag;
        std::size_t sounds;
    } steps[] = {{1, 1, 1}, {1, 1, 1}, {0, 0, 1}, {1, 1, 2}};
    for (const auto& step : steps) {
        C(0).SetSelected(step.value);
        EXPECT_EQ(C(0).IsSelected(), step.flag);
        EXPECT_EQ(fake::LogOf("StartSound").size(), step.sounds);
    }
    EXPECT_EQ(fake::LogOf("StartSound").front(), "StartSound(2,1,1)");
}

// With the selection sound missing, the flag is still set and the start is still called, with
// handle -1.
TEST(CreatureWalk, MissingSelectionSoundSelectsSilently)
{
    fake::Reset();
    AddCreatureFiles(31, 40, "walks2[1].wav");
    Creature c;
    fake::ClearLog();
    c.SetSelected(1);
    EXPECT_EQ(c.IsSelected(), 1);
    EXPECT_EQ(fake::Log(), std::vector<std::string>{"StartSound(-1,1,1)"});
}

} // namespace
