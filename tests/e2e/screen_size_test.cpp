// The real game on screens of other sizes than its own 1280 x 800, with no
// window manager and with one: the whole picture shows scaled to fit with
// black bars, the pointer maps onto the picture (mini-map clicks, edge
// scrolling at the screen's sides) and shrunk text keeps its strokes. Each
// case is one game run; CTest runs the cases side by side.
#include "letterbox.h"
#include "play_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ScreenCase {
    int width = 0;
    int height = 0;
    bool windowManager = false;
};

const ScreenCase kCases[] = {
    {1920, 1080, false}, {1920, 1080, true}, {1366, 768, false},
    {1366, 768, true},   {1024, 768, false}, {1024, 768, true},
};

// "1024x768_openbox": the case's name in the test's name, for CTest's filter.
std::string NameOf(const ScreenCase& c)
{
    return std::to_string(c.width) + "x" + std::to_string(c.height) +
           (c.windowManager ? "_openbox" : "_bare");
}

std::string CaseName(const ::testing::TestParamInfo<ScreenCase>& info)
{
    return NameOf(info.param);
}

// Rounding of the picture's place differs between ways of scaling.
constexpr int kPlaceTolerance = 1;
// The presents made with the pointer resting at a place: in an edge band
// at least three frames surely read it there (the frame under way as it
// moves in may not, nor one that warps it off a bar), three steps of 15.
constexpr int kRestPresents = 5;
constexpr int kScrollStep = 15;
// The view's corner against the picture pixel clicked, along each axis.
// The map's truncation puts the corner on the clicked point or one before
// it; the pixel clicked and the outline's place, each read through the
// screen's scale, may be one off either way (at 0.8 x and up a screen pixel
// spans at most 1.25 picture pixels).
constexpr int kCornerBefore = 3;
constexpr int kCornerAfter = 2;
// How far from where the view shown puts it the outline is looked for:
// well beyond the corner's tolerance, so that an outline drawn out of place
// is found there and fails the check.
constexpr int kOutlineReach = 8;
// Text ink shrunk by filtering is dimmer than the full green, down to some
// 25 more green than red or blue for a lone pixel at 0.8 x; a stroke that
// the shrink dropped shows only the dark top bar, 13 less.
constexpr int kLeastInkLead = 8;

// The views that `steps` or fewer steps of (dx, dy) from `from` reach.
std::vector<View> Along(View from, int dx, int dy, int steps, const Layout& layout)
{
    std::vector<View> views;
    for (int k = 0; k <= steps; ++k) {
        const View v = ClampView(View{from.x + dx * k, from.y + dy * k}, layout);
        if (views.empty() || v.x != views.back().x || v.y != views.back().y) {
            views.push_back(v);
        }
    }
    return views;
}

std::string Describe(View v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

class ScreenSizeRun : public SessionSteps, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override;
    GameSession& Session() override { return *session_; }

    bool Shrinks() const { return GetParam().width < kScreenW || GetParam().height < kScreenH; }
    // The screen point that shows picture point (x, y), by the place found.
    Point OnScreen(int x, int y) const { return box_.ToScreen(x, y); }

    void TakeInkReference();
    void WaitForPlace(Picture* shot);
    void RequirePlace(const Picture& shot);
    void CheckLayers(const Picture& shot);
    void CheckStrokes(const Picture& shot);
    void ClickMiniMap(const char* what, int mapX, int mapY);
    void RestAt(const char* what, Point at, int dx, int dy, std::optional<Point> pointer);
    void LeaveTheEdgeFor(Point rest, std::int64_t* lastMove);

    GameImages images_;
    std::vector<InkRun> inkRuns_;
    std::unique_ptr<GameSession> session_;
    Letterbox box_{Box{}};
    View view_;
};

void ScreenSizeRun::SetUp()
{
    std::string error;
    ASSERT_TRUE(images_.Load(&error)) << error;
    if (Shrinks()) {
        ASSERT_NO_FATAL_FAILURE(TakeInkReference());
    }
    const ScreenCase& c = GetParam();
    session_ = std::make_unique<GameSession>();
    ASSERT_TRUE(session_->Start(NameOf(c), AudioChoice::Dummy,
                                ScreenSetup{c.width, c.height, c.windowManager}))
        << session_->LastError();
    MarkInput();
}

// The rows and columns of the constant texts that carry ink at 1 x, taken
// from a run on a screen of the game's own size, so that they follow the
// font the kit really uses.
void ScreenSizeRun::TakeInkReference()
{
    GameSession reference;
    ASSERT_TRUE(reference.Start("ink-reference", AudioChoice::Dummy)) << reference.LastError();
    const Picture& shot = reference.FirstPicture();
    for (const Box& text : {kTimeWord, kPointsLabel}) {
        const std::vector<InkRun> runs = InkRuns(shot, text);
        ASSERT_GT(runs.size(), 20u)
            << "no text at 1 x in " << ::Describe(text) << "; " << reference.Keep(shot);
        inkRuns_.insert(inkRuns_.end(), runs.begin(), runs.end());
    }
}

// The window manager may still be placing the window: looks until the
// picture stands where it should with nothing lit beside it, or the
// deadline passes; RequirePlace judges the last look.
void ScreenSizeRun::WaitForPlace(Picture* shot)
{
    const Box expected = Letterbox::Expected(GetParam().width, GetParam().height).Place();
    const Box grown{expected.x1 - kPlaceTolerance, expected.y1 - kPlaceTolerance,
                    expected.x2 + kPlaceTolerance, expected.y2 + kPlaceTolerance};
    const auto deadline = PresentCount::Deadline();
    while (true) {
        ASSERT_NO_FATAL_FAILURE(RequireRunning());
        ASSERT_NO_FATAL_FAILURE(TakeShot("start", shot));
        const std::optional<Box> found = FindPicture(*shot);
        const bool placed = found.has_value() && NearBox(*found, expected, kPlaceTolerance) &&
                            LitOutside(*shot, grown) == 0;
        if (placed || PresentCount::Clock::now() >= deadline) {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(AwaitPresents(1));
    }
}

void ScreenSizeRun::RequirePlace(const Picture& shot)
{
    const Box expected = Letterbox::Expected(GetParam().width, GetParam().height).Place();
    // Everything beside the picture is black: the bars are the game's own,
    // not an uncovered (white) part of the screen.
    const Box grown{expected.x1 - kPlaceTolerance, expected.y1 - kPlaceTolerance,
                    expected.x2 + kPlaceTolerance, expected.y2 + kPlaceTolerance};
    EXPECT_EQ(LitOutside(shot, grown), 0)
        << "pixels beside " << ::Describe(expected) << " are not black; " << Keep(shot);

    const std::optional<Box> found = FindPicture(shot);
    ASSERT_TRUE(found.has_value()) << "no picture on the screen; " << Keep(shot);
    ASSERT_TRUE(NearBox(*found, expected, kPlaceTolerance))
        << "the picture stands at " << ::Describe(*found) << ", expected " << ::Describe(expected)
        << "; " << Keep(shot);
    box_ = Letterbox(*found);
}

void ScreenSizeRun::CheckLayers(const Picture& shot)
{
    for (const ImagePart& p : images_.UncoveredParts()) {
        EXPECT_GE(ScaledImageMatch(shot, box_, 0, p.y, *p.image, p.part), 0.95)
            << p.what << "; " << Keep(shot);
    }
    EXPECT_GE(ScaledParkViewMatch(shot, box_, images_.park, view_, images_.layout), 0.9)
        << "the park view does not show the park at its start view " << Describe(view_) << "; "
        << Keep(shot);
}

// Every stroke of the 1 x text, along a row or a column, must still show
// as clear green ink on the screen pixels that the shrink puts it on.
void ScreenSizeRun::CheckStrokes(const Picture& shot)
{
    std::ostringstream faint;
    int faintRuns = 0;
    for (const InkRun& run : inkRuns_) {
        const int ink = RunInk(shot, box_, run);
        if (ink < kLeastInkLead) {
            if (faintRuns < 8) {
                faint << " " << Describe(run) << " (green lead " << ink << ")";
            }
            ++faintRuns;
        }
    }
    EXPECT_EQ(faintRuns, 0) << faintRuns << " of " << inkRuns_.size()
                            << " strokes of the clock's word and the points label are lost:"
                            << faint.str() << "; " << Keep(shot);
}

void ScreenSizeRun::ClickMiniMap(const char* what, int mapX, int mapY)
{
    SCOPED_TRACE(what);
    const Point at = OnScreen(mapX, mapY);
    Picture shot;
    ASSERT_NO_FATAL_FAILURE(Click(at.x, at.y));
    ASSERT_NO_FATAL_FAILURE(MoveTo(OnScreen(kRestX, kRestY).x, OnScreen(kRestX, kRestY).y));
    ASSERT_NO_FATAL_FAILURE(TakeShot("minimap", &shot));

    // The screen pixel clicked may read as a picture pixel next to the one
    // aimed at, where the scale's rounding differs.
    std::vector<View> candidates;
    const Point read = box_.ToPicture(at.x, at.y);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            candidates.push_back(ClampView(
                ViewForMiniMapClick(read.x + dx, read.y + dy, images_.layout), images_.layout));
        }
    }
    double match = 0.0;
    const View shown = BestView(shot, box_, images_.park, candidates, images_.layout, &match);
    // Later steps start from this view: without it they cannot go on.
    ASSERT_GE(match, 0.9) << "after a click at screen (" << at.x << ", " << at.y
                          << ") the park view does not show view "
                          << Describe(ViewForMiniMapClick(mapX, mapY, images_.layout)) << "; "
                          << Keep(shot);
    view_ = shown;

    // Read off the mini-map itself: the outline's corner stands under the
    // click, unless the clamp pulled the view back.
    const View asked = ViewForMiniMapClick(read.x, read.y, images_.layout);
    const View kept = ClampView(asked, images_.layout);
    if (asked.x == kept.x && asked.y == kept.y) {
        const Point corner =
            FindScaledViewCorner(shot, box_, images_.comback, images_.layout.paneltop,
                                 ViewRectangleFor(shown, images_.layout), kOutlineReach);
        const auto near = [](int found, int clicked) {
            return found >= clicked - kCornerBefore && found <= clicked + kCornerAfter;
        };
        EXPECT_TRUE(near(corner.x, read.x) && near(corner.y, read.y))
            << "the view's corner is at picture (" << corner.x << ", " << corner.y
            << "), not at the click point (" << read.x << ", " << read.y << "); " << Keep(shot);
    }
}

// Moves the pointer from an edge where the game warps it every frame: a
// frame that read the pointer at the edge before the move may warp it back
// after it, so the move is made again until, two presents after it (when
// every frame that read the pointer before it has ended), the pointer is
// still where it went. *lastMove: the presents made when the last move
// was done.
void ScreenSizeRun::LeaveTheEdgeFor(Point rest, std::int64_t* lastMove)
{
    const auto deadline = PresentCount::Deadline();
    Point now;
    do {
        ASSERT_NO_FATAL_FAILURE(MoveTo(rest.x, rest.y));
        *lastMove = Session().Presents();
        ASSERT_TRUE(Session().WaitForPresents(*lastMove + 2, deadline)) << Session().LastError();
        ASSERT_TRUE(Session().Screen().PointerAt(&now.x, &now.y)) << Session().Screen().LastError();
        if (now.x == rest.x && now.y == rest.y) {
            return;
        }
    } while (PresentCount::Clock::now() < deadline);
    FAIL() << "the pointer moved to (" << rest.x << ", " << rest.y << ") stays at (" << now.x
           << ", " << now.y << ")";
}

// With the pointer resting at `at` the view scrolls by (dx, dy) steps of
// 15 in each frame that reads it there, or stays for (0, 0); where the
// game's warp moves the pointer, it must rest at `pointer`.
void ScreenSizeRun::RestAt(const char* what, Point at, int dx, int dy, std::optional<Point> pointer)
{
    SCOPED_TRACE(what);
    const Point rest = OnScreen(kRestX, kRestY);
    Picture shot;
    // Frame n ends with present n and reads the pointer after present
    // n - 1: frames up to beforeIn read it before the move in, frames from
    // in + 2 after it; likewise for the moves out.
    const std::int64_t beforeIn = Session().Presents();
    ASSERT_NO_FATAL_FAILURE(MoveTo(at.x, at.y));
    const std::int64_t in = Session().Presents();
    ASSERT_TRUE(Session().WaitForPresents(in + kRestPresents)) << Session().LastError();
    Point held;
    ASSERT_TRUE(Session().Screen().PointerAt(&held.x, &held.y)) << Session().Screen().LastError();
    const std::int64_t beforeOut = Session().Presents();
    std::int64_t out = 0;
    ASSERT_NO_FATAL_FAILURE(LeaveTheEdgeFor(rest, &out));
    ASSERT_NO_FATAL_FAILURE(TakeShot("rest", &shot));

    if (pointer) {
        EXPECT_LE(std::abs(held.x - pointer->x) + std::abs(held.y - pointer->y), kPlaceTolerance)
            << "the pointer moved to screen (" << at.x << ", " << at.y << ") rested at (" << held.x
            << ", " << held.y << "), not at the picture's edge (" << pointer->x << ", "
            << pointer->y << "); " << Keep(shot);
    }
    // A frame that reads the pointer off a bar warps it and does not scroll.
    const int warp = pointer ? 1 : 0;
    const int least = static_cast<int>(std::max<std::int64_t>(0, beforeOut - in - 1 - warp));
    const int most = static_cast<int>(out - beforeIn + 1);
    const Layout& layout = images_.layout;
    double match = 0.0;
    const View shown =
        BestView(shot, box_, images_.park,
                 Along(view_, dx * kScrollStep, dy * kScrollStep, std::max(most, 100), layout),
                 layout, &match);
    // Later steps start from the view shown: without it they cannot go on.
    ASSERT_GE(match, 0.9) << "with the pointer at screen (" << at.x << ", " << at.y
                          << ") the view went from " << Describe(view_)
                          << " to none along the scroll (best " << Describe(shown) << ", match "
                          << match << "); " << Keep(shot);
    bool inRange = false;
    for (int k = least; k <= most && !inRange; ++k) {
        const View v =
            ClampView(View{view_.x + dx * kScrollStep * k, view_.y + dy * kScrollStep * k}, layout);
        inRange = v.x == shown.x && v.y == shown.y;
    }
    EXPECT_TRUE(inRange) << "with the pointer at screen (" << at.x << ", " << at.y << ") for "
                         << beforeOut - in << " presents the view went from " << Describe(view_)
                         << " to " << Describe(shown) << ", not " << least << " to " << most
                         << " steps of " << kScrollStep << "; " << Keep(shot);
    view_ = shown;
}

} // namespace

TEST_P(ScreenSizeRun, ShowsTheWholePictureAndTakesThePointerThroughTheScale)
{
    const int w = GetParam().width;
    const int h = GetParam().height;
    const Layout& layout = images_.layout;
    Picture shot;
    ASSERT_NO_FATAL_FAILURE(WaitForPlace(&shot));
    ASSERT_NO_FATAL_FAILURE(RequirePlace(shot));
    view_ = ClampView(View{layout.parkw / 2, layout.parkh / 2}, layout);
    CheckLayers(shot);
    if (Shrinks()) {
        CheckStrokes(shot);
    }

    const Box map = MiniMapArea(layout);
    ASSERT_NO_FATAL_FAILURE(ClickMiniMap("in the middle", map.x1 + 100, map.y1 + 60));
    ASSERT_NO_FATAL_FAILURE(ClickMiniMap("near the top-left", map.x1 + 40, map.y1 + 30));

    // The park view's middle row and column, where only the side bands act.
    const int row = OnScreen(kRestX, layout.topbarh + layout.viewh / 2).y;
    const int column = OnScreen(kRestX, kRestY).x;
    const Box& place = box_.Place();
    // The side bands act at any row; over a bar the warp holds the pointer
    // on the picture's first column or one past its last.
    ASSERT_NO_FATAL_FAILURE(
        RestAt("the screen's left edge", Point{0, row}, -1, 0, Point{place.x1, row}));
    ASSERT_NO_FATAL_FAILURE(RestAt("the screen's right edge", Point{w - 1, row}, 1, 0,
                                   Point{std::min(place.x2 + 1, w - 1), row}));
    // The vertical bands are the park view's own first and last rows: the
    // screen's top edge lies in the top bar and its bottom edge in the
    // panel, or over a bar, whence the warp pulls the pointer onto the
    // picture's first row or one past its last; neither scrolls.
    ASSERT_NO_FATAL_FAILURE(
        RestAt("the screen's top edge", Point{column, 0}, 0, 0, Point{column, place.y1}));
    ASSERT_NO_FATAL_FAILURE(RestAt("the park view's top band",
                                   OnScreen(kRestX, layout.topbarh + 5), 0, -1, std::nullopt));
    ASSERT_NO_FATAL_FAILURE(RestAt("the screen's bottom edge", Point{column, h - 1}, 0, 0,
                                   Point{column, std::min(place.y2 + 1, h - 1)}));
    ASSERT_NO_FATAL_FAILURE(RestAt("the park view's bottom band",
                                   OnScreen(kRestX, layout.paneltop - 5), 0, 1, std::nullopt));

    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ScreenSizeRun, ::testing::ValuesIn(kCases), CaseName);
