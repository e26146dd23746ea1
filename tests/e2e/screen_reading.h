// What the checks read off a screenshot: the screen layout taken from the
// data images' sizes, the mini-map's view rectangle, the park picture at a
// given view, creature sprites, green text ink and picture differences.
#pragma once

#include "picture.h"

#include <optional>
#include <vector>

constexpr int kScreenW = 1280;
constexpr int kScreenH = 800;
// Matching tolerance per channel for a data image shown in RGB565.
constexpr int kShownTolerance = 8;

// Every half-width character of the game's font advances this many columns.
constexpr int kHalfWidth = 8;

// The half-width cells from..to (counted from 0) of a text that starts at
// column x, over the rows top..bottom.
constexpr Box TextCells(int x, int from, int to, int top, int bottom)
{
    return Box{x + from * kHalfWidth, top, x + (to + 1) * kHalfWidth - 1, bottom};
}

// The clock box (its outline runs along this border) and its inside.
constexpr Box kClockBox{20, 5, 140, 23};
constexpr Box kClockInside{21, 6, 139, 22};
// The two texts that never change: the clock's word "Time " (cells 0 to 4
// from the clock box's left edge, the box's outline left out) and the
// points label "Pobbin Points : " at (300, 10).
constexpr Box kTimeWord{kClockInside.x1, kClockInside.y1,
                        TextCells(kClockBox.x1, 0, 4, 6, 22).x2, kClockInside.y2};
constexpr Box kPointsLabel = TextCells(300, 0, 15, 10, 26);

// The green of every text, dot and outline, as the 24-bit screen shows it.
bool IsGreen(Rgba c);

struct Layout {
    int topbarh = 0;
    int paneltop = 0;
    int viewh = 0;
    int parkw = 0;
    int parkh = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

// The park point at the view's top-left corner.
using View = Point;

// The view corner kept inside the park, as the game keeps it.
View ClampView(View v, const Layout& layout);
// The mini-map's click area, both ends included.
Box MiniMapArea(const Layout& layout);
// The view that a mini-map click at (x, y) asks for (before the clamp).
View ViewForMiniMapClick(int x, int y, const Layout& layout);
// The pixels the view rectangle's outline spans for view v.
Box ViewRectangleFor(View v, const Layout& layout);
// The green outline found in the mini-map area, if any.
std::optional<Box> FindViewRectangle(const Picture& shot, const Layout& layout);
// Lone green pixels of the mini-map area off the view rectangle: the dots.
std::vector<Point> FindMiniMapDots(const Picture& shot, const Layout& layout, const Box& rectangle);

// Share of the park view's pixels (sampled) that show `park` at view v.
double ParkViewMatch(const Picture& shot, const Picture& park, View v, const Layout& layout);
// Share of the pixels of `part` (in image coordinates) of `image` that the
// screen shows with the image's top-left at (x, y).
double ImageMatch(const Picture& shot, int x, int y, const Picture& image, const Box& part);
// Share of the pixels of `box` that differ between two screenshots.
double DifferingShare(const Picture& a, const Picture& b, const Box& box);

// Every place in `area` where the whole sprite (colour-key pixels left out)
// shows unobscured, as the sprite's box on the screen.
std::vector<Box> FindSprites(const Picture& shot, const Picture& sprite, const Box& area);

int GreenInk(const Picture& shot, const Box& box);
