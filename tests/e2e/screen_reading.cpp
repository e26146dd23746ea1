// Reading the game's screen off a screenshot; see screen_reading.h.
#include "screen_reading.h"

#include <algorithm>

namespace {

constexpr int kMapX = 733;
constexpr int kMapW = 285;
constexpr int kMapTop = 39;
constexpr int kMapH = 158;
// An outline edge is a green run at least this long; dots are single pixels.
constexpr int kMinEdgeRun = 8;
// Every third pixel each way is plenty to tell one park place from another.
constexpr int kParkSampleStep = 3;

// The rows (across) or columns that hold a green run of kMinEdgeRun or
// more pixels: the outline's edges. A dot touching an edge lengthens that
// edge's run or stands alone, so it adds no line of its own.
std::vector<int> LinesWithGreenRuns(const Picture& shot, const Box& area, bool across)
{
    const int lineFrom = across ? area.y1 : area.x1;
    const int lineTo = across ? area.y2 : area.x2;
    const int from = across ? area.x1 : area.y1;
    const int to = across ? area.x2 : area.y2;
    std::vector<int> lines;
    for (int line = lineFrom; line <= lineTo; ++line) {
        int run = 0;
        for (int i = from; i <= to && run < kMinEdgeRun; ++i) {
            const bool green = IsGreen(across ? shot.At(i, line) : shot.At(line, i));
            run = green ? run + 1 : 0;
        }
        if (run >= kMinEdgeRun) {
            lines.push_back(line);
        }
    }
    return lines;
}

bool MostlyGreenColumn(const Picture& shot, int x, int y1, int y2)
{
    const int green = shot.Count(Box{x, y1, x, y2}, IsGreen);
    return green * 10 >= (y2 - y1 + 1) * 8;
}

bool OnOutline(const Box& r, int x, int y)
{
    const bool onRow = (y == r.y1 || y == r.y2) && x >= r.x1 && x <= r.x2;
    const bool onColumn = (x == r.x1 || x == r.x2) && y >= r.y1 && y <= r.y2;
    return onRow || onColumn;
}

struct SpritePixel {
    int dx = 0;
    int dy = 0;
    Rgba colour;
};

std::vector<SpritePixel> OpaquePixels(const Picture& sprite)
{
    const Rgba key{255, 0, 255, 255};
    std::vector<SpritePixel> pixels;
    for (int y = 0; y < sprite.Height(); ++y) {
        for (int x = 0; x < sprite.Width(); ++x) {
            const Rgba c = sprite.At(x, y);
            if (c.a != 0 && !Near(c, key, 0)) {
                pixels.push_back(SpritePixel{x, y, c});
            }
        }
    }
    return pixels;
}

// The share of every step-th pixel, each way, of `part` of `image` that the
// shot shows within `tolerance`, with the image's corner at shot point (x, y).
double MatchShare(const Picture& shot, int x, int y, const Picture& image, const Box& part,
                  int step, int tolerance)
{
    int same = 0;
    int seen = 0;
    for (int iy = part.y1; iy <= part.y2; iy += step) {
        for (int ix = part.x1; ix <= part.x2; ix += step) {
            ++seen;
            if (Near(shot.At(x + ix, y + iy), image.At(ix, iy), tolerance)) {
                ++same;
            }
        }
    }
    return seen == 0 ? 0.0 : static_cast<double>(same) / seen;
}

} // namespace

bool IsGreen(Rgba c)
{
    // The six green bits at their top value come back as 252 to 255,
    // depending on how the renderer widens them (SDL here gives 254).
    return c.r == 0 && c.g >= 252 && c.b == 0;
}

View ClampView(View v, const Layout& layout)
{
    v.x = std::min(std::max(v.x, 0), layout.parkw - kScreenW);
    v.y = std::min(std::max(v.y, 0), layout.parkh - layout.viewh);
    return v;
}

Box MiniMapArea(const Layout& layout)
{
    return Box{kMapX, layout.paneltop + kMapTop, kMapX + kMapW,
               layout.paneltop + kMapTop + kMapH + 1};
}

View ViewForMiniMapClick(int x, int y, const Layout& layout)
{
    return View{(x - kMapX) * layout.parkw / kMapW,
                (y - layout.paneltop - kMapTop) * layout.parkh / kMapH};
}

Box ViewRectangleFor(View v, const Layout& layout)
{
    const int top = layout.paneltop + kMapTop;
    return Box{v.x * kMapW / layout.parkw + kMapX, top + v.y * kMapH / layout.parkh,
               (v.x + kScreenW) * kMapW / layout.parkw + kMapX - 1,
               top + (v.y + layout.viewh) * kMapH / layout.parkh - 1};
}

std::optional<Box> FindViewRectangle(const Picture& shot, const Layout& layout)
{
    // The top and bottom edges are the rows that hold runs, the sides the
    // columns that do; the runs' own ends would take in a dot beside them.
    const Box area = MiniMapArea(layout);
    const std::vector<int> rows = LinesWithGreenRuns(shot, area, true);
    const std::vector<int> columns = LinesWithGreenRuns(shot, area, false);
    if (rows.empty() || columns.empty()) {
        return std::nullopt;
    }
    const Box found{columns.front(), rows.front(), columns.back(), rows.back()};
    if (!MostlyGreenColumn(shot, found.x1, found.y1, found.y2) ||
        !MostlyGreenColumn(shot, found.x2, found.y1, found.y2)) {
        return std::nullopt;
    }
    return found;
}

std::vector<Point> FindMiniMapDots(const Picture& shot, const Layout& layout, const Box& rectangle)
{
    const Box area = MiniMapArea(layout);
    std::vector<Point> dots;
    for (int y = area.y1; y <= area.y2; ++y) {
        for (int x = area.x1; x <= area.x2; ++x) {
            if (IsGreen(shot.At(x, y)) && !OnOutline(rectangle, x, y)) {
                dots.push_back(Point{x, y});
            }
        }
    }
    return dots;
}

double ParkViewMatch(const Picture& shot, const Picture& park, View v, const Layout& layout)
{
    // The park's view rectangle, its corner at the park view's top-left.
    const Box view{v.x, v.y, v.x + kScreenW - 1, v.y + layout.viewh - 1};
    return MatchShare(shot, -v.x, layout.topbarh - v.y, park, view, kParkSampleStep,
                      kShownTolerance);
}

double ImageMatch(const Picture& shot, int x, int y, const Picture& image, const Box& part)
{
    return MatchShare(shot, x, y, image, part, 1, kShownTolerance);
}

double DifferingShare(const Picture& a, const Picture& b, const Box& box)
{
    return 1.0 - MatchShare(a, 0, 0, b, box, 1, 0);
}

std::vector<Box> FindSprites(const Picture& shot, const Picture& sprite, const Box& area)
{
    const std::vector<SpritePixel> pixels = OpaquePixels(sprite);
    std::vector<Box> found;
    if (pixels.empty()) {
        return found;
    }
    for (int sy = area.y1; sy + sprite.Height() - 1 <= area.y2; ++sy) {
        for (int sx = area.x1; sx + sprite.Width() - 1 <= area.x2; ++sx) {
            const bool whole = std::all_of(pixels.begin(), pixels.end(), [&](const SpritePixel& p) {
                return Near(shot.At(sx + p.dx, sy + p.dy), p.colour, kShownTolerance);
            });
            if (whole) {
                found.push_back(Box{sx, sy, sx + sprite.Width() - 1, sy + sprite.Height() - 1});
            }
        }
    }
    return found;
}

int GreenInk(const Picture& shot, const Box& box)
{
    return shot.Count(box, IsGreen);
}
