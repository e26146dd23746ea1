// The play clock: its display in both modes, the limit, the toggle box and
// a counter that restarts while the clock runs.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_kit.h"
#include "game_clock.h"

namespace {

// Its value is only echoed into the logged draw calls, so any colour works; the expected strings
// build it with std::to_string.
constexpr Colour INK = 0x07E0;
// The counter's last value is 2^31 - 1, so a start written as COUNTER_WRAP minus a few
// milliseconds puts the restart inside the play being measured.
constexpr std::int64_t COUNTER_WRAP = std::int64_t{1} << 31;

// A clock started at `start` on the fake counter, then read `elapsed` later.
GameClock ClockAt(std::int64_t start, std::int64_t elapsed)
{
    // Reset leaves the log holding only the constructor's single counter read, which several tests
    // below compare against.
    fake::Reset();
    fake::SetMilliseconds(start);
    GameClock t;
    // The counter is moved only after construction, so the clock keeps `start` as its origin and
    // every later read sees `elapsed` more.
    fake::SetMilliseconds(start + elapsed);
    return t;
}

TEST(GameClock, StartsCountingDownWithNothingShown)
{
    fake::Reset();
    fake::SetMilliseconds(5000);
    const GameClock t;
    // Construction reads the counter once and draws nothing.
    EXPECT_EQ(fake::Log(), std::vector<std::string>{"ReadMilliseconds()"});
    EXPECT_EQ(t.Countdown(), 1);
    EXPECT_EQ(t.Sign(), '-');
    // 1440000 ms is 24 minutes, the time the countdown starts from.
    EXPECT_EQ(t.LimitMs(), 1440000);
    // The shown value and its minute and second fields stay 0 until a Draw computes them from a
    // fresh read.
    EXPECT_EQ(t.Shown(), 0);
    EXPECT_EQ(t.TotalSeconds(), 0);
    EXPECT_EQ(t.Minutes(), 0);
    EXPECT_EQ(t.Seconds(), 0);
}

// One drawn frame: the time since the start, whether a click turned on counting up, and the
// expected shown milliseconds, fields and text.
struct DisplayCase {
    std::int64_t elapsed;
    bool countUp;
    std::int32_t shown;
    std::int32_t min;
    std::int32_t sec;
    const char* text;
};

// Gives each case a readable name in gtest's failure output instead of a byte dump.
std::ostream& operator<<(std::ostream& out, const DisplayCase& c)
{
    return out << c.elapsed << " ms " << (c.countUp ? "up" : "down");
}

class ClockDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ClockDisplay, DrawsOutlineThenTruncatedTime)
{
    const DisplayCase& c = GetParam();
    GameClock t = ClockAt(1000, c.elapsed);
    if (c.countUp) {
        // (30,10) lies inside the toggle box, so this one click switches the clock to counting up.
        t.HandleClick(30, 10);
    }
    // Drops the constructor's read so that the log holds only what Draw does.
    fake::ClearLog();
    t.Draw(INK);
    const std::string ink = std::to_string(INK);
    // Draw reads the counter itself, outlines the box from (20,5) to (141,24), one past the last
    // clickable pixel in each direction, and then prints the time.
    const std::vector<std::string> expected{
        "ReadMilliseconds()",
        "DrawRectangle(20,5,141,24," + ink + ",0)",
        "DrawTextFormatted(20,5," + ink + "," + c.text + ")",
    };
    EXPECT_EQ(fake::Log(), expected);
    EXPECT_EQ(t.Shown(), c.shown);
    EXPECT_EQ(t.Minutes(), c.min);
    EXPECT_EQ(t.Seconds(), c.sec);
    EXPECT_EQ(t.Sign(), c.countUp ? ' ' : '-');
}

// Counting down, shown is 1440000 minus elapsed and both fields truncate toward zero: elapsed 1001
// gives 1438999 ms, 1438 s, 23:58. Past the limit, -999 ms still gives 0 s, but -1000 gives -1 s,
// printed as "00:-1", and -600000 gives -10 minutes after the sign. Counting up, shown equals
// elapsed, with a blank sign and no cap at 24 minutes.
INSTANTIATE_TEST_SUITE_P(
    Times, ClockDisplay,
    ::testing::Values(
        DisplayCase{0, false, 1440000, 24, 0, "Time -24:00"},
        DisplayCase{1, false, 1439999, 23, 59, "Time -23:59"},
        DisplayCase{1000, false, 1439000, 23, 59, "Time -23:59"},
        DisplayCase{1001, false, 1438999, 23, 58, "Time -23:58"},
        DisplayCase{90000, false, 1350000, 22, 30, "Time -22:30"},
        DisplayCase{1439000, false, 1000, 0, 1, "Time -00:01"},
        DisplayCase{1439001, false, 999, 0, 0, "Time -00:00"},
        // Past the limit: the remaining time turns negative.
        DisplayCase{1440000, false, 0, 0, 0, "Time -00:00"},
        DisplayCase{1440999, false, -999, 0, 0, "Time -00:00"},
        DisplayCase{1441000, false, -1000, 0, -1, "Time -00:-1"},
        DisplayCase{2040000, false, -600000, -10, 0, "Time --10:00"},
        DisplayCase{999, true, 999, 0, 0, "Time  00:00"},
        DisplayCase{59999, true, 59999, 0, 59, "Time  00:59"},
        DisplayCase{60000, true, 60000, 1, 0, "Time  01:00"},
        DisplayCase{90000, true, 90000, 1, 30, "Time  01:30"},
        DisplayCase{1440500, true, 1440500, 24, 0, "Time  24:00"}));

// A counter value at construction, the time that passes before the read, and the expected
// IsRunning.
struct LimitCase {
    std::int64_t start;
    std::int64_t elapsed;
    std::int32_t running;
};

// The clock runs only while elapsed is below 1440000. The restart rows show that the elapsed time
// is taken across the jump back to 0 and not as a raw difference. The COUNTER_WRAP - 1 row shows
// that a huge elapsed time still reads as over the limit.
TEST(GameClock, RunsUntilTheLimitAlsoAcrossACounterRestart)
{
    const LimitCase cases[] = {
        {0, 0, 1},
        {0, 1439999, 1},
        {0, 1440000, 0},
        {0, COUNTER_WRAP - 1, 0},
        {123456, 1439999, 1},
        {123456, 1440000, 0},
        // Started shortly before the counter restarts at 0.
        {COUNTER_WRAP - 1000, 999, 1},
        {COUNTER_WRAP - 1000, 1000, 1},
        {COUNTER_WRAP - 1000, 1439999, 1},
        {COUNTER_WRAP - 1000, 1440000, 0},
        {COUNTER_WRAP - 1, 1440000, 0},
    };
    for (const LimitCase& c : cases) {
        const GameClock t = ClockAt(c.start, c.elapsed);
        EXPECT_EQ(t.IsRunning(), c.running) << "start " << c.start << " elapsed " << c.elapsed;
    }
}

// Play that starts 1.5 s before the counter's last value, 2^31 - 1, and
// goes on after it has restarted at 0, read at each frame top and drawn.
TEST(GameClock, ShowsTrueTimeAcrossACounterRestart)
{
    // The start is 1500 ms before the restart. Elapsed 1499 gives 1438501 ms, 1438 s, 23:58, and
    // 2501 gives 1437499 ms, 23:57.
    const std::int64_t start = COUNTER_WRAP - 1500;
    const struct {
        std::int64_t elapsed;
        std::int32_t running;
        std::int32_t shown;
        const char* text;
    } frames[] = {
        {0, 1, 1440000, "Time -24:00"},
        {1499, 1, 1438501, "Time -23:58"},
        {1500, 1, 1438500, "Time -23:58"},
        {2501, 1, 1437499, "Time -23:57"},
        {90000, 1, 1350000, "Time -22:30"},
        {1439999, 1, 1, "Time -00:00"},
        {1440000, 0, 0, "Time -00:00"},
        {1441000, 0, -1000, "Time -00:-1"},
    };
    fake::Reset();
    fake::SetMilliseconds(start);
    GameClock t;
    const std::string ink = std::to_string(INK);
    // Each frame sets the counter, asks IsRunning and then draws, as a game frame would. At
    // 1439999 the clock still runs with 1 ms shown; at 1440000 it stops.
    for (const auto& f : frames) {
        fake::SetMilliseconds(start + f.elapsed);
        fake::ClearLog();
        EXPECT_EQ(t.IsRunning(), f.running) << f.elapsed << " ms";
        t.Draw(INK);
        // back() on an empty log would be undefined, so the test stops here instead.
        ASSERT_FALSE(fake::Log().empty());
        EXPECT_EQ(fake::Log().back(), "DrawTextFormatted(20,5," + ink + "," + f.text + ")")
            << f.elapsed << " ms";
        EXPECT_EQ(t.Shown(), f.shown) << f.elapsed << " ms";
    }
    // Counting up, the same clock shows the elapsed time past the restart.
    t.HandleClick(30, 10);
    // After the toggle, 90000 ms past a start 1500 ms before the restart shows as 01:30.
    fake::SetMilliseconds(start + 90000);
    t.Draw(INK);
    EXPECT_EQ(fake::Log().back(), "DrawTextFormatted(20,5," + ink + ",Time  01:30)");
}

// Each point gets a fresh clock and one click. The box covers x 20 to 140 and y 5 to 23 inclusive,
// and a click one pixel beyond any edge flips nothing.
TEST(GameClock, ToggleBoxIncludesAllFourEdges)
{
    struct Point {
        std::int32_t x;
        std::int32_t y;
        std::int32_t flips;
    };
    const Point points[] = {
        {20, 5, 1},   {140, 5, 1},  {20, 23, 1},  {140, 23, 1}, {80, 14, 1},
        {19, 10, 0},  {141, 10, 0}, {30, 4, 0},   {30, 24, 0},  {-5, -5, 0},
    };
    for (const Point& p : points) {
        GameClock t = ClockAt(0, 0);
        t.HandleClick(p.x, p.y);
        EXPECT_EQ(t.Countdown(), p.flips == 1 ? 0 : 1) << p.x << "," << p.y;
        // HandleClick only flips the mode; the log still holds just the constructor's read.
        EXPECT_EQ(fake::Log(), std::vector<std::string>{"ReadMilliseconds()"})
            << "a click reads no time";
    }
}

// An odd number of clicks leaves the clock counting up, and an even number brings it back to
// counting down.
TEST(GameClock, EveryClickFlipsAndTheLimitStaysPut)
{
    GameClock t = ClockAt(0, 0);
    for (std::int32_t n = 1; n <= 5; ++n) {
        t.HandleClick(20, 5);
        EXPECT_EQ(t.Countdown(), n % 2 == 1 ? 0 : 1) << n << " clicks";
    }
    // After five clicks the limit is still measured from the start at 0, so toggling does not move
    // it.
    fake::SetMilliseconds(1439999);
    EXPECT_EQ(t.IsRunning(), 1);
    fake::SetMilliseconds(1440000);
    EXPECT_EQ(t.IsRunning(), 0);
}

} // namespace
