// The real game on screens of other sizes than its own 1280 x 800, with no
// window manager and with one: the whole picture shows scaled to fit with
// black bars, the pointer maps onto the picture (mini-map clicks, edge
// scrolling at the screen's sides) and shrunk text keeps its strokes. Each
// case is one game run; CTest runs the cases side by side.
#include "letterbox.h"
#include "play_fixture.h"

#include <algorithm>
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
// How long the pointer rests in an edge band: some forty frames, and still
// several where a sanitizer build on a busy machine draws far fewer.
constexpr int kRestMs = 700;
// The mini-map sets the same view on every frame its button is held, so a
// long press is as good as a short one, and no slow frame misses it.
constexpr int kMiniMapHoldMs = 250;
// A scroll of fewer than three steps of 15 would be a stray frame.
constexpr int kLeastScroll = 45;
constexpr int kScrollStep = 15;
// Text ink shrunk by filtering is dimmer than the full green, down to some
// 25 more green than red or blue for a lone pixel at 0.8 x; a stroke that
// the shrink dropped shows only the dark top bar, 13 less.
constexpr int kLeastInkLead = 8;

std::vector<View> Along(View from, int dx, int dy, const Layout& layout)
{
    std::vector<View> views;
    for (int k = 0; k <= 100; ++k) {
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
    void RequirePlace(const Picture& shot);
    void CheckLayers(const Picture& shot);
    void CheckStrokes(const Picture& shot);
    void ClickMiniMap(const char* what, int mapX, int mapY);
    void RestAt(const char* what, Point at, int dx, int dy, std::optional<Point> pointer);
    void LeaveTheEdgeFor(Point rest);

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
    ASSERT_NO_FATAL_FAILURE(Click(at.x, at.y, kMiniMapHoldMs));
    ASSERT_NO_FATAL_FAILURE(MoveTo(OnScreen(kRestX, kRestY).x, OnScreen(kRestX, kRestY).y));
    Pause(150);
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
    EXPECT_GE(match, 0.9) << "after a click at screen (" << at.x << ", " << at.y
                          << ") the park view does not show view "
                          << Describe(ViewForMiniMapClick(mapX, mapY, images_.layout)) << "; "
                          << Keep(shot);
    view_ = shown;
}

// Moves the pointer from an edge where the game warps it every frame; a
// warp from a frame that still read the pointer at the edge can land just
// after the move and put it back, so the move is made until it holds.
void ScreenSizeRun::LeaveTheEdgeFor(Point rest)
{
    Point now;
    for (int attempt = 0; attempt < 5; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(MoveTo(rest.x, rest.y));
        Pause(50);
        ASSERT_TRUE(Session().Screen().PointerAt(&now.x, &now.y)) << Session().Screen().LastError();
        if (now.x == rest.x && now.y == rest.y) {
            return;
        }
    }
    FAIL() << "the pointer moved to (" << rest.x << ", " << rest.y << ") stays at (" << now.x
           << ", " << now.y << ")";
}

// With the pointer resting at `at` the view scrolls by (dx, dy) steps of
// 15 each frame, or stays for (0, 0); where the game's warp moves the
// pointer, it must rest at `pointer`.
void ScreenSizeRun::RestAt(const char* what, Point at, int dx, int dy, std::optional<Point> pointer)
{
    SCOPED_TRACE(what);
    const Point rest = OnScreen(kRestX, kRestY);
    Picture shot;
    ASSERT_NO_FATAL_FAILURE(MoveTo(at.x, at.y));
    Pause(kRestMs);
    Point held;
    ASSERT_TRUE(Session().Screen().PointerAt(&held.x, &held.y)) << Session().Screen().LastError();
    ASSERT_NO_FATAL_FAILURE(LeaveTheEdgeFor(rest));
    Pause(150);
    ASSERT_NO_FATAL_FAILURE(TakeShot("rest", &shot));

    if (pointer) {
        EXPECT_LE(std::abs(held.x - pointer->x) + std::abs(held.y - pointer->y), kPlaceTolerance)
            << "the pointer moved to screen (" << at.x << ", " << at.y << ") rested at (" << held.x
            << ", " << held.y << "), not at the picture's edge (" << pointer->x << ", "
            << pointer->y << "); " << Keep(shot);
    }
    double match = 0.0;
    const View shown = BestView(shot, box_, images_.park,
                                Along(view_, dx * kScrollStep, dy * kScrollStep, images_.layout),
                                images_.layout, &match);
    const int moved = std::abs(shown.x - view_.x) + std::abs(shown.y - view_.y);
    const bool asked = dx == 0 && dy == 0 ? moved == 0 : moved >= kLeastScroll;
    EXPECT_TRUE(match >= 0.9 && asked)
        << "with the pointer at screen (" << at.x << ", " << at.y << ") the view went from "
        << Describe(view_) << " to " << Describe(shown) << " at best (match " << match << "); "
        << Keep(shot);
    view_ = shown;
}

} // namespace

TEST_P(ScreenSizeRun, ShowsTheWholePictureAndTakesThePointerThroughTheScale)
{
    const int w = GetParam().width;
    const int h = GetParam().height;
    const Layout& layout = images_.layout;
    Picture shot;
    // A moment for the window manager and the window to settle.
    Pause(300);
    ASSERT_NO_FATAL_FAILURE(RequireRunning());
    ASSERT_NO_FATAL_FAILURE(TakeShot("start", &shot));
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
    RestAt("the screen's left edge", Point{0, row}, -1, 0, Point{place.x1, row});
    RestAt("the screen's right edge", Point{w - 1, row}, 1, 0,
           Point{std::min(place.x2 + 1, w - 1), row});
    // The vertical bands are the park view's own first and last rows: the
    // screen's top edge lies in the top bar and its bottom edge in the
    // panel, or over a bar, whence the warp pulls the pointer onto the
    // picture's first row or one past its last; neither scrolls.
    RestAt("the screen's top edge", Point{column, 0}, 0, 0, Point{column, place.y1});
    RestAt("the park view's top band", OnScreen(kRestX, layout.topbarh + 5), 0, -1, std::nullopt);
    RestAt("the screen's bottom edge", Point{column, h - 1}, 0, 0,
           Point{column, std::min(place.y2 + 1, h - 1)});
    RestAt("the park view's bottom band", OnScreen(kRestX, layout.paneltop - 5), 0, 1,
           std::nullopt);

    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ScreenSizeRun, ::testing::ValuesIn(kCases), CaseName);
