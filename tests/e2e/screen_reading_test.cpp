// The view rectangle read off a made-up screen: a creature's dot beside,
// on or inside the mini-map's outline changes nothing of the rectangle
// found, and every dot off the outline is found as a dot; on a shrunk
// screen, a dot beside the faint filtered outline does not move its corner.
#include "letterbox.h"
#include "png_writer.h"
#include "screen_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The game's layout with the sample data's sizes.
const Layout kLayout{30, 580, 550, 2560, 1600};

void Paint(RgbaPicture* pixels, const Point& p)
{
    pixels->Set(p.x, p.y, 0, 254, 0);
}

TEST(ScreenReading, DotsTouchingTheOutlineLeaveTheViewRectangleAsDrawn)
{
    const Box drawn = ViewRectangleFor(View{900, 500}, kLayout);
    const int midX = (drawn.x1 + drawn.x2) / 2;
    const int midY = (drawn.y1 + drawn.y2) / 2;
    const struct {
        const char* what;
        std::vector<Point> dots;
    } cases[] = {
        {"no dot", {}},
        {"left of the top-left corner", {{drawn.x1 - 1, drawn.y1}}},
        {"two wide, right of the bottom-right corner",
         {{drawn.x2 + 1, drawn.y2}, {drawn.x2 + 2, drawn.y2}}},
        {"below the bottom-left corner", {{drawn.x1, drawn.y2 + 1}}},
        {"above the top edge", {{midX, drawn.y1 - 1}}},
        {"beside the left edge", {{drawn.x1 - 1, midY}}},
        {"inside the right edge", {{drawn.x2 - 1, midY}}},
        {"diagonally off a corner", {{drawn.x2 + 1, drawn.y1 - 1}}},
        {"on the outline", {{drawn.x1, midY}, {midX, drawn.y2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RgbaPicture pixels(kScreenW, kScreenH);
        for (int x = drawn.x1; x <= drawn.x2; ++x) {
            Paint(&pixels, Point{x, drawn.y1});
            Paint(&pixels, Point{x, drawn.y2});
        }
        for (int y = drawn.y1; y <= drawn.y2; ++y) {
            Paint(&pixels, Point{drawn.x1, y});
            Paint(&pixels, Point{drawn.x2, y});
        }
        for (const Point& dot : c.dots) {
            Paint(&pixels, dot);
        }
        const Picture shot = Picture::FromPixels(std::move(pixels));

        const std::optional<Box> found = FindViewRectangle(shot, kLayout);
        ASSERT_TRUE(found.has_value());
        EXPECT_TRUE(NearBox(*found, drawn, 0))
            << "found " << Describe(*found) << ", drawn " << Describe(drawn);
        const auto onOutline = [&](const Point& p) {
            return ((p.x == drawn.x1 || p.x == drawn.x2) && p.y >= drawn.y1 && p.y <= drawn.y2) ||
                   ((p.y == drawn.y1 || p.y == drawn.y2) && p.x >= drawn.x1 && p.x <= drawn.x2);
        };
        const std::size_t off = static_cast<std::size_t>(
            std::count_if(c.dots.begin(), c.dots.end(), [&](const Point& p) { return !onOutline(p); }));
        EXPECT_EQ(FindMiniMapDots(shot, kLayout, *found).size(), off);
    }
}

TEST(ScreenReading, ADotBesideTheShrunkOutlineLeavesItsCorner)
{
    // At 0.8 x a one-pixel outline is blended over two screen columns (and
    // rows), neither at full green; a pobbin's dot is.
    const Letterbox box = Letterbox::Expected(1024, 768);
    const Box drawn = ViewRectangleFor(View{900, 500}, kLayout);
    const Point corner = box.ToScreen(drawn.x1, drawn.y1);
    const Point far = box.ToScreen(drawn.x2, drawn.y2);
    RgbaPicture pixels(1024, 768);
    for (int y = corner.y; y <= far.y; ++y) {
        pixels.Set(corner.x, y, 0, 60, 0);
        pixels.Set(corner.x - 1, y, 0, 50, 0);
    }
    for (int x = corner.x; x <= far.x; ++x) {
        pixels.Set(x, corner.y, 0, 60, 0);
        pixels.Set(x, corner.y - 1, 0, 50, 0);
    }
    const int midY = (corner.y + far.y) / 2;
    Paint(&pixels, Point{corner.x - 1, midY});
    Paint(&pixels, Point{corner.x - 1, midY + 1});
    const Picture shot = Picture::FromPixels(std::move(pixels));

    const Picture blackPanel;
    const Point found = FindScaledViewCorner(shot, box, blackPanel, kLayout.paneltop, drawn, 8);
    const Point on = box.ToScreen(found.x, found.y);
    EXPECT_EQ(on.x, corner.x) << "the corner was read at picture column " << found.x
                              << ", drawn at " << drawn.x1;
    EXPECT_EQ(on.y, corner.y) << "the corner was read at picture row " << found.y
                              << ", drawn at " << drawn.y1;
}

} // namespace
