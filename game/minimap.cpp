// The mini-map in the bottom panel and the view's movement: clicks on the
// map, scrolling by the edge bands, the creature dots and the view outline.
#include "phases.h"

namespace {

constexpr std::int32_t MAP_X = 733;
constexpr std::int32_t MAP_W = 285;
constexpr std::int32_t MAP_TOP = 39;
constexpr std::int32_t MAP_H = 158;
constexpr std::int32_t EDGE_BAND = 10;
constexpr std::int32_t SCROLL_STEP = 15;

// Park point to mini-map point: multiply first, then truncate.
std::int32_t MapColumn(const FrameValues& fv, std::int32_t px)
{
    return px * MAP_W / fv.parkw + MAP_X;
}

std::int32_t MapRow(const FrameValues& fv, std::int32_t py)
{
    return fv.paneltop + py * MAP_H / fv.parkh + MAP_TOP;
}

bool Within(std::int32_t low, std::int32_t v, std::int32_t high)
{
    return low <= v && v <= high;
}

} // namespace

void MiniMapClick(FrameValues& fv)
{
    // One column and one row more than the map's scale: the park's far
    // edges are clickable too; the clamp pulls such a view back.
    const std::int32_t top = fv.paneltop + MAP_TOP;
    if (!Within(MAP_X, fv.mousex, MAP_X + MAP_W) || !Within(top, fv.mousey, top + MAP_H)) {
        return;
    }
    fv.viewx = (fv.mousex - MAP_X) * fv.parkw / MAP_W;
    fv.viewy = (fv.mousey - top) * fv.parkh / MAP_H;
}

void EdgeScrolling(FrameValues& fv)
{
    if (Within(0, fv.mousex, EDGE_BAND)) {
        fv.viewx -= SCROLL_STEP;
    }
    if (Within(SCREEN_W - EDGE_BAND, fv.mousex, SCREEN_W)) {
        fv.viewx += SCROLL_STEP;
    }
    if (Within(fv.topbarh, fv.mousey, fv.topbarh + EDGE_BAND)) {
        fv.viewy -= SCROLL_STEP;
    }
    if (Within(fv.paneltop - EDGE_BAND, fv.mousey, fv.paneltop)) {
        fv.viewy += SCROLL_STEP;
    }
}

void DrawMiniMapDots(const FrameValues& fv)
{
    for (std::int32_t k = 0; k < CREATURE_COUNT; ++k) {
        const Creature& c = fv.creatures[k];
        DrawDot(MapColumn(fv, c.GetX()), MapRow(fv, c.GetY()), fv.green);
    }
}

void DrawViewRectangle(const FrameValues& fv)
{
    // Each corner is mapped by itself; the far one lies one past the view.
    DrawRectangle(MapColumn(fv, fv.viewx), MapRow(fv, fv.viewy), MapColumn(fv, fv.viewx + SCREEN_W),
                  MapRow(fv, fv.viewy + fv.viewh), fv.green, 0);
}
