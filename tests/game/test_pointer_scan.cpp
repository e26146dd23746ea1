// The selection scan: the inclusive click rectangle, index order, the first
// hit ending the scan, and what it selects and clears.
#include "creature_fixture.h"

namespace {

// With the view at (300,200), a screen point becomes a park point by adding the view corner.
class ScanTest : public ParkTest {
protected:
    void SetUp() override
    {
        ParkTest::SetUp();
        fv.viewx = 300;
        fv.viewy = 200;
    }

    // A creature at screen point (sx, sy) of the creature layer.
    void PlaceOnScreen(std::int32_t k, std::int32_t sx, std::int32_t sy)
    {
        PlaceAt(C(k), fv.viewx + sx, fv.viewy + sy);
    }

    // Sets the pointer fields directly and runs only the scan, without the phase's reads, warps or
    // region choice.
    void Click(std::int32_t x, std::int32_t y)
    {
        fv.mousex = x;
        fv.mousey = y;
        SelectionScan(fv);
    }

    // Selection sounds started so far; creature k's is handle 2k + 2.
    std::vector<std::string> Sounds() const { return fake::LogOf("StartSound"); }
};

// For a corner at (100,200), the hits run from column 100 to 131 and row 200 to 240, both ends
// included.
TEST_F(ScanTest, ClickRectangleIsOneColumnAndRowLargerThanTheSprite)
{
    const struct {
        std::int32_t sx;
        std::int32_t sy;
        std::int32_t x;
        std::int32_t y;
        bool hit;
    } cases[] = {
        {100, 200, 100, 200, true},
        {100, 200, 131, 240, true},
        {100, 200, 99, 220, false},
        {100, 200, 132, 220, false},
        {100, 200, 115, 199, false},
        {100, 200, 115, 241, false},
        // No view test: a corner left of the view, or below the view's bound.
        {-10, 50, 5, 60, true},
        {100, 545, 110, 570, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.x) + "," + std::to_string(tc.y));
        Unselect();
        PlaceOnScreen(0, tc.sx, tc.sy);
        Click(tc.x, tc.y);
        EXPECT_EQ(C(0).IsSelected() == 1, tc.hit);
        EXPECT_EQ(SelIndex(), tc.hit ? 0 : -1);
    }
}

// Both creatures lie under the pointer. Index order reaches 3 first, and the scan stops there: 7
// stays unflagged, and one sound starts with handle 2*3+2 = 8.
TEST_F(ScanTest, LowestIndexUnderThePointerWinsAndEndsTheScan)
{
    PlaceOnScreen(3, 100, 200);
    PlaceOnScreen(7, 100, 200);
    Click(110, 210);
    EXPECT_EQ(SelIndex(), 3);
    EXPECT_EQ(C(3).IsSelected(), 1);
    EXPECT_EQ(C(7).IsSelected(), 0);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"StartSound(8,1,1)"});
}

// The scan stops at 3, so it never reaches 7 and 7 keeps its flag. Clicking the flagged 7 later
// starts no sound and selects nothing. Creature 3, passed over, loses its flag. Only a miss on
// empty park clears 7, and then 7 can be selected again with a sound.
TEST_F(ScanTest, FlagsOfHigherIndexSurviveAndAFlaggedHitChangesNothing)
{
    PlaceOnScreen(3, 100, 200);
    PlaceOnScreen(7, 400, 200);
    const struct {
        const char* what;
        std::int32_t x;
        std::int32_t sel;
        std::int32_t flag3;
        std::int32_t flag7;
        std::vector<std::string> sounds;
    } steps[] = {
        {"click 7", 410, 7, 0, 1, {"StartSound(16,1,1)"}},
        {"click 3 while 7 is selected", 110, 3, 1, 1, {"StartSound(16,1,1)", "StartSound(8,1,1)"}},
        {"click 7 while 3 is sel", 410, -1, 0, 1, {"StartSound(16,1,1)", "StartSound(8,1,1)"}},
        {"click 7 again", 410, -1, 0, 1, {"StartSound(16,1,1)", "StartSound(8,1,1)"}},
        {"click empty park", 900, -1, 0, 0, {"StartSound(16,1,1)", "StartSound(8,1,1)"}},
        {"click 7 once more", 410, 7, 0, 1,
         {"StartSound(16,1,1)", "StartSound(8,1,1)", "StartSound(16,1,1)"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Click(step.x, 210);
        EXPECT_EQ(SelIndex(), step.sel);
        EXPECT_EQ(C(3).IsSelected(), step.flag3);
        EXPECT_EQ(C(7).IsSelected(), step.flag7);
        EXPECT_EQ(Sounds(), step.sounds);
    }
}

// A miss clears the selection and every flag, and starts no sound. The second round shows that a
// miss on a cleared park is the same.
TEST_F(ScanTest, MissClearsEveryFlagSilently)
{
    for (std::int32_t k : {2, 5, 24}) {
        C(k).SetSelected(1);
    }
    fv.sel = &C(5);
    fake::ClearLog();
    for (std::int32_t round = 0; round < 2; ++round) {
        Click(900, 300);
        EXPECT_EQ(SelIndex(), -1);
        for (std::int32_t k = 0; k < CREATURE_COUNT; ++k) {
            EXPECT_EQ(C(k).IsSelected(), 0) << k;
        }
        EXPECT_TRUE(Sounds().empty());
    }
}

// With the button held, each phase rescans. Walking off the pointer deselects the creature, and
// walking back under reselects it with a new sound.
TEST_F(ScanTest, CreatureWalkingOutFromUnderAHeldButtonIsDeselected)
{
    fake::SetButtons(KIT_LEFT_BUTTON);
    // The pointer on the rectangle's extra right-hand column.
    fake::SetMouse(131, 220);
    PlaceOnScreen(0, 100, 200);
    const struct {
        std::int32_t direction;
        std::int32_t sel;
        std::size_t sounds;
    } frames[] = {{-1, 0, 1}, {-1, 0, 1}, {3, -1, 1}, {2, 0, 2}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.direction);
        // A negative direction means the creature does not move that frame.
        if (f.direction >= 0) {
            fake::QueueRandom(f.direction);
            // The queued random value picks the step. Frame 3's step leaves the pointer outside
            // the rectangle, and frame 4's step puts it back inside.
            C(0).Wander(fv.parkw, fv.parkh, WALK_EVERY - 1);
        }
        PointerPhase(fv);
        EXPECT_EQ(SelIndex(), f.sel);
        EXPECT_EQ(Sounds().size(), f.sounds);
    }
}

} // namespace
