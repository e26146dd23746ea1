// The real game in a real window, played by real X input and judged by
// screenshots: start-up screen, edge scrolling, mini-map clicks, creature
// selection, the clock toggle and Escape. The tests run in this order on
// one game; the last one ends it.
#include "play_fixture.h"

#include <string>

namespace {

// The cells of the clock's text, which starts at the clock box's corner:
// "Time " fills cells 0 to 4, the sign cell 5, the minutes cells 6 and 7.
const Box kSignCell = TextCells(kClockBox.x1, 5, 5, 6, 22);
const Box kMinutesCells = TextCells(kClockBox.x1, 6, 7, 6, 22);

// Frames with the pointer in the left band: at 15 pixels a frame some 30
// mini-map columns of scroll. Then frames after it left, in which a view
// that went on moving would show it.
constexpr int kBandPresents = 20;
constexpr int kStillPresents = 10;

int ShownSignInk(const Picture& shot)
{
    return GreenInk(shot, kSignCell);
}

int OutlineInk(const Picture& shot)
{
    return GreenInk(shot, kClockBox) - GreenInk(shot, kClockInside);
}

} // namespace

TEST_F(PlayRun, StartupShowsTopBarClockPanelAndViewRectangle)
{
    const Picture& shot = session_->FirstPicture();
    for (const ImagePart& p : images_.UncoveredParts()) {
        EXPECT_GE(ImageMatch(shot, 0, p.y, *p.image, p.part), 0.95) << p.what << "; " << Keep(shot);
    }

    // The outline runs exactly along the box's border, nothing beside it.
    const int outline = 2 * kClockBox.Width() + 2 * (kClockBox.Height() - 2);
    EXPECT_EQ(OutlineInk(shot), outline) << Keep(shot);
    EXPECT_EQ(GreenInk(shot, Box{141, 4, 141, 24}) + GreenInk(shot, Box{19, 4, 19, 24}), 0)
        << Keep(shot);
    EXPECT_EQ(GreenInk(shot, Box{19, 24, 141, 24}) + GreenInk(shot, Box{19, 4, 141, 4}), 0)
        << Keep(shot);
    EXPECT_GT(GreenInk(shot, kTimeWord), 20) << "no clock text; " << Keep(shot);
    EXPECT_GT(ShownSignInk(shot), 0) << "the clock does not start as a countdown; " << Keep(shot);
    EXPECT_GT(GreenInk(shot, kPointsLabel), 20) << "no points label; " << Keep(shot);

    const Layout& layout = images_.layout;
    const View start = ClampView(View{layout.parkw / 2, layout.parkh / 2}, layout);
    Box rectangle;
    ASSERT_NO_FATAL_FAILURE(RequireViewRectangle(shot, &rectangle));
    EXPECT_TRUE(NearBox(rectangle, ViewRectangleFor(start, images_.layout), 1))
        << "view rectangle at " << Describe(rectangle) << ", expected "
        << Describe(ViewRectangleFor(start, images_.layout)) << "; " << Keep(shot);
    EXPECT_GE(ParkViewMatch(shot, images_.park, start, images_.layout), 0.9)
        << "the park view does not show the park at its start view; " << Keep(shot);
}

TEST_F(PlayRun, LeftBandScrollsTheViewUntilThePointerLeaves)
{
    const int row = images_.layout.topbarh + images_.layout.viewh / 2;
    Picture before;
    Picture moved;
    Picture later;
    Box from;
    Box to;
    Box after;
    ASSERT_NO_FATAL_FAILURE(TakeShot("scroll-before", &before));
    ASSERT_NO_FATAL_FAILURE(RequireViewRectangle(before, &from));

    ASSERT_NO_FATAL_FAILURE(MoveTo(5, row));
    ASSERT_NO_FATAL_FAILURE(AwaitPresents(kBandPresents));
    ASSERT_NO_FATAL_FAILURE(MoveTo(kRestX, row));
    ASSERT_NO_FATAL_FAILURE(TakeShot("scroll-moved", &moved));
    ASSERT_NO_FATAL_FAILURE(AwaitPresents(kStillPresents));
    ASSERT_NO_FATAL_FAILURE(TakeShot("scroll-later", &later));
    ASSERT_NO_FATAL_FAILURE(RequireViewRectangle(moved, &to));
    ASSERT_NO_FATAL_FAILURE(RequireViewRectangle(later, &after));

    EXPECT_LT(to.x1, from.x1 - 10) << "the view rectangle did not move left: " << Describe(from)
                                   << " then " << Describe(to) << "; " << Keep(moved);
    EXPECT_EQ(to.y1, from.y1) << "the view moved vertically; " << Keep(moved);
    EXPECT_TRUE(NearBox(after, to, 0))
        << "the view kept moving after the pointer left the band: " << Describe(to) << " then "
        << Describe(after) << "; " << Keep(later);

    // The park picture must have scrolled to where the mini-map says.
    const Box parkView{0, images_.layout.topbarh, kScreenW - 1, images_.layout.paneltop - 1};
    EXPECT_GT(DifferingShare(before, moved, parkView), 0.3) << Keep(moved);
    const Layout& layout = images_.layout;
    const View start = ClampView(View{layout.parkw / 2, layout.parkh / 2}, layout);
    double best = 0.0;
    for (int x = 0; x < start.x; ++x) {
        const View v{x, start.y};
        if (ViewRectangleFor(v, images_.layout).x1 == to.x1) {
            best = std::max(best, ParkViewMatch(moved, images_.park, v, images_.layout));
        }
    }
    EXPECT_GE(best, 0.9)
        << "the park view does not show the park where the view rectangle stands; " << Keep(moved);
}

TEST_F(PlayRun, MiniMapClickPutsTheViewCornerAtTheClickedPoint)
{
    const Box map = MiniMapArea(images_.layout);
    struct Case {
        const char* what;
        int x;
        int y;
    };
    const Case cases[] = {
        {"near the top-left", map.x1 + 30, map.y1 + 20},
        {"in the middle", map.x1 + 100, map.y1 + 60},
        {"at the far corner, pulled back by the clamp", map.x2 - 2, map.y2 - 2},
        {"at the first column and row", map.x1, map.y1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture shot;
        Box rectangle;
        ASSERT_NO_FATAL_FAILURE(Click(c.x, c.y));
        ASSERT_NO_FATAL_FAILURE(MoveTo(kRestX, kRestY));
        ASSERT_NO_FATAL_FAILURE(TakeShot("minimap", &shot));
        ASSERT_NO_FATAL_FAILURE(RequireViewRectangle(shot, &rectangle));

        const View asked = ViewForMiniMapClick(c.x, c.y, images_.layout);
        const View view = ClampView(asked, images_.layout);
        const Box expected = ViewRectangleFor(view, images_.layout);
        EXPECT_TRUE(NearBox(rectangle, expected, 1))
            << "view rectangle at " << Describe(rectangle) << ", expected " << Describe(expected)
            << "; " << Keep(shot);
        if (asked.x == view.x && asked.y == view.y) {
            EXPECT_LE(std::abs(rectangle.x1 - c.x) + std::abs(rectangle.y1 - c.y), 2)
                << "the view's corner is not at the click point; " << Keep(shot);
        }
        EXPECT_GE(ParkViewMatch(shot, images_.park, view, images_.layout), 0.9)
            << "the park view does not show the park at view (" << view.x << ", " << view.y << "); "
            << Keep(shot);
    }
}

TEST_F(PlayRun, ClickOnACreatureShowsItsEllipseAndItsCardWithThreeLabels)
{
    const int w = images_.sprite.Width();
    const int h = images_.sprite.Height();
    const Box map = MiniMapArea(images_.layout);
    // Where a sprite may stand so that its middle lies in no edge band and
    // its ellipse stays above the panel.
    const Box area{12, images_.layout.topbarh + 12, kScreenW - 13, images_.layout.paneltop - 21};
    const Box cardBox{19, images_.layout.paneltop + 19, 19 + images_.card.Width() - 1,
                      images_.layout.paneltop + 19 + images_.card.Height() - 1};
    // (171, 155, 253) through RGB565 reads back as (172, 153, 255).
    const auto isRing = [](Rgba c) { return Near(c, Rgba{171, 155, 253, 255}, kShownTolerance); };

    Picture before;
    Picture after;
    bool selected = false;
    ASSERT_NO_FATAL_FAILURE(TakeShot("select-start", &before));
    EXPECT_LT(ImageMatch(before, cardBox.x1, cardBox.y1, images_.card, images_.card.Bounds()), 0.5)
        << "a card shows before any creature is selected; " << Keep(before);

    // Creatures walk 7 pixels every 10 frames: find one, click it at once,
    // and look again if it walked away or none is in the view.
    for (int attempt = 0; attempt < 8 && !selected; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(TakeShot("select-find", &before));
        const std::vector<Box> sprites = FindSprites(before, images_.sprite, area);
        if (sprites.empty()) {
            // Bring a creature into the view: its mini-map dot a little
            // right of and below the view's corner.
            Box rectangle;
            ASSERT_NO_FATAL_FAILURE(RequireViewRectangle(before, &rectangle));
            const std::vector<Point> dots = FindMiniMapDots(before, images_.layout, rectangle);
            ASSERT_FALSE(dots.empty()) << "no creature dots on the mini-map; " << Keep(before);
            const Point dot = dots[static_cast<std::size_t>(attempt) % dots.size()];
            ASSERT_NO_FATAL_FAILURE(
                Click(std::max(dot.x - 20, map.x1), std::max(dot.y - 15, map.y1)));
            ASSERT_NO_FATAL_FAILURE(MoveTo(kRestX, kRestY));
            continue;
        }
        const Box target = sprites.front();
        ASSERT_NO_FATAL_FAILURE(Click(target.x1 + w / 2, target.y1 + h / 2));
        ASSERT_NO_FATAL_FAILURE(MoveTo(kRestX, kRestY));
        ASSERT_NO_FATAL_FAILURE(TakeShot("select-after", &after));
        // The ellipse is centred on the sprite's bottom middle; allow for a step.
        const Box feet{target.x1 - 9 - 7, target.y2 + 1 - 8 - 7, target.x2 + 9 + 7,
                       target.y2 + 1 + 8 + 7};
        selected = after.Count(feet, isRing) > 100 && before.Count(feet, isRing) < 20;
    }
    ASSERT_TRUE(selected) << "no ellipse appeared under a clicked creature; "
                          << Keep(after.Width() > 0 ? after : before);

    EXPECT_GE(ImageMatch(after, cardBox.x1, cardBox.y1, images_.card, images_.card.Bounds()), 0.95)
        << "the card does not show at (19, " << cardBox.y1 << "); " << Keep(after);
    // Labels stand right of the card, 15 rows apart; their inner rows hold
    // only their own glyphs.
    for (int i = 0; i < 3; ++i) {
        const int top = cardBox.y1 + 15 * i;
        const Box label{cardBox.x2 + 1, top + 1, cardBox.x2 + 200, top + 13};
        EXPECT_GT(GreenInk(after, label), 10) << "label " << i + 1 << " missing; " << Keep(after);
    }
}

TEST_F(PlayRun, ClockClickSwitchesFromRemainingToElapsedTime)
{
    Picture before;
    Picture after;
    ASSERT_NO_FATAL_FAILURE(TakeShot("clock-before", &before));
    ASSERT_GT(ShownSignInk(before), 0) << "the clock does not show a countdown; " << Keep(before);

    // The mode flips once in every frame in which the button is seen held,
    // and a press spans as many frames as it happens to: press again until
    // one leaves the display switched.
    bool switched = false;
    const auto deadline = PresentCount::Deadline();
    while (!switched && PresentCount::Clock::now() < deadline) {
        ASSERT_NO_FATAL_FAILURE(Click(80, 14));
        ASSERT_NO_FATAL_FAILURE(MoveTo(kRestX, kRestY));
        ASSERT_NO_FATAL_FAILURE(TakeShot("clock-after", &after));
        switched = ShownSignInk(after) == 0;
    }
    ASSERT_TRUE(switched) << "the sign never went blank; " << Keep(after);
    // Same word, same box; the minutes went from the remaining 23 to 00.
    EXPECT_EQ(GreenInk(after, kTimeWord), GreenInk(before, kTimeWord)) << Keep(after);
    EXPECT_EQ(OutlineInk(after), OutlineInk(before)) << Keep(after);
    EXPECT_GT(DifferingShare(before, after, kMinutesCells), 0.05) << Keep(after);
}

TEST_F(PlayRun, EscapeEndsTheGameWithStatusZero)
{
    EndWithEscape();
}
