// The pointer phase: the edge warps, the button as a level and the three
// click regions chosen by the row alone.
#include "creature_fixture.h"

namespace {

// A top bar of 20 rows puts the clock box (rows 5 to 23) across the
// boundary with the park view; the panel starts at row 620.
class PointerTest : public ParkTest {
protected:
    // Top bar 20 and panel start 620 give three row regions: above 20, 20 to 619, and 620 to 800.
    // The view at (0,100) means park point (x, y + 100) lies under screen point (x, y). The log is
    // cleared so each test sees only its own calls.
    void SetUp() override
    {
        ParkTest::SetUp();
        SetLayout(20, 180);
        // A fresh clock; tests read Countdown before and after a frame to see whether the clock
        // box flipped it.
        fv.t.emplace();
        fv.viewx = 0;
        fv.viewy = 100;
        fake::ClearLog();
    }

    // Buttons and position are set on the fake before each phase, so every call reads them anew.
    void Frame(std::int32_t buttons, std::int32_t x, std::int32_t y)
    {
        fake::SetButtons(buttons);
        fake::SetMouse(x, y);
        PointerPhase(fv);
    }
};

// Warps happen at x <= 0 or x >= 1280 and y <= 0 or y >= 800. Each warp keeps the other coordinate
// as read, so (-3,-4) gives (-3,0) and then (0,-4), vertical first.
TEST_F(PointerTest, WarpsBackFromEdgesButTheFrameKeepsThePositionAsRead)
{
    const struct {
        std::int32_t x;
        std::int32_t y;
        std::vector<std::string> warps;
        bool scans;
    } cases[] = {
        {640, 0, {"MoveMouseTo(640,0)"}, false},
        {640, 799, {}, false},
        {1279, 400, {}, true},
        {0, 400, {"MoveMouseTo(0,400)"}, true},
        {-3, -4, {"MoveMouseTo(-3,0)", "MoveMouseTo(0,-4)"}, false},
        {1290, 810, {"MoveMouseTo(1290,800)", "MoveMouseTo(1280,810)"}, false},
        {1280, 800, {"MoveMouseTo(1280,800)", "MoveMouseTo(1280,800)"}, false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.x) + "," + std::to_string(tc.y));
        // A selected creature far from the pointer: a scan would clear it.
        Unselect();
        C(0).SetSelected(1);
        fv.sel = &C(0);
        const std::int32_t countdown = fv.t->Countdown();
        fake::ClearLog();
        Frame(KIT_LEFT_BUTTON, tc.x, tc.y);
        std::vector<std::string> expected = {"ReadMousePosition()"};
        expected.insert(expected.end(), tc.warps.begin(), tc.warps.end());
        expected.push_back("ReadMouseButtons()");
        // Any warps come between the position read and the button read.
        EXPECT_EQ(fake::LogOf("ReadMousePosition,MoveMouseTo,ReadMouseButtons"), expected);
        // The frame keeps the position it read, not the warped one.
        EXPECT_EQ(fv.mousex, tc.x);
        EXPECT_EQ(fv.mousey, tc.y);
        // Only rows 20 to 619 run the scan, and the scan clears this distant creature's flag.
        EXPECT_EQ(C(0).IsSelected(), tc.scans ? 0 : 1);
        EXPECT_EQ(fv.t->Countdown(), countdown);
        EXPECT_EQ(fv.viewx, 0);
        EXPECT_EQ(fv.viewy, 100);
    }
}

// Clock box rows 20 to 23 still count as park rows, since the row picks the region before any box
// test. Rows -1 and 801 fall in no region.
TEST_F(PointerTest, RegionIsChosenByTheRowAlone)
{
    const struct {
        std::int32_t y;
        std::int32_t x;
        bool clockFlips;
        bool scans;
        std::int32_t viewx;
        std::int32_t viewy;
    } cases[] = {
        {19, 50, true, false, 0, 100},
        {20, 50, false, true, 0, 100},
        {619, 50, false, true, 0, 100},
        {620, 850, false, false, 0, 100},
        {800, 850, false, false, 1050, 1427},
        {-1, 50, false, false, 0, 100},
        {801, 850, false, false, 0, 100},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.y);
        Unselect();
        fv.viewx = 0;
        fv.viewy = 100;
        // A creature whose click rectangle covers the pointer, whatever the region.
        PlaceAt(C(0), tc.x - 10 + fv.viewx, tc.y - 10 + fv.viewy);
        const std::int32_t countdown = fv.t->Countdown();
        Frame(KIT_LEFT_BUTTON, tc.x, tc.y);
        EXPECT_EQ(fv.t->Countdown() != countdown, tc.clockFlips);
        EXPECT_EQ(C(0).IsSelected() == 1, tc.scans);
        EXPECT_EQ(fv.viewx, tc.viewx);
        EXPECT_EQ(fv.viewy, tc.viewy);
    }
}

// The button counts while it is down, not on its change. Each frame with the left bit set over the
// clock box flips the clock again: first flip, flip back, flip. A held click on a selected
// creature starts no second sound. Frames without the left bit change nothing.
TEST_F(PointerTest, ButtonIsALevelReadEveryFrame)
{
    // With the view at y 100, park (100,300) shows at screen (100,200), so (110,210) is over it.
    PlaceAt(C(0), 100, 300);
    const std::int32_t start = fv.t->Countdown();
    const struct {
        const char* what;
        std::int32_t buttons;
        std::int32_t x;
        std::int32_t y;
        std::int32_t sel;
        std::size_t sounds;
        bool flipped;
    } frames[] = {
        {"press on creature", KIT_LEFT_BUTTON, 110, 210, 0, 1, false},
        {"held on creature", KIT_LEFT_BUTTON, 110, 210, 0, 1, false},
        {"released over empty park", 0, 500, 500, 0, 1, false},
        {"right button alone", 2, 500, 500, 0, 1, false},
        {"middle button alone", 4, 500, 500, 0, 1, false},
        {"clock box, first frame", KIT_LEFT_BUTTON, 50, 10, 0, 1, true},
        {"clock box, second frame", KIT_LEFT_BUTTON, 50, 10, 0, 1, false},
        {"clock box, third frame", KIT_LEFT_BUTTON | 2, 50, 10, 0, 1, true},
        {"released on clock box", 0, 50, 10, 0, 1, true},
        {"left on empty park", KIT_LEFT_BUTTON, 500, 500, -1, 1, true},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.what);
        Frame(f.buttons, f.x, f.y);
        EXPECT_EQ(SelIndex(), f.sel);
        EXPECT_EQ(fake::LogOf("StartSound").size(), f.sounds);
        EXPECT_EQ(fv.t->Countdown() != start, f.flipped);
    }
}

} // namespace
