// The pointer phase: one read of the pointer, the edge warps, the button
// test and the click regions, with the creature selection scan.
#include "phases.h"

namespace {

// The pointer is put back on the screen's edge (one past the last row and
// column at the far sides); the frame goes on with the position as read.
void WarpToEdges(std::int32_t mx, std::int32_t my)
{
    if (my <= 0) {
        MoveMouseTo(mx, 0);
    }
    if (mx <= 0) {
        MoveMouseTo(0, my);
    }
    if (my >= SCREEN_H) {
        MoveMouseTo(mx, SCREEN_H);
    }
    if (mx >= SCREEN_W) {
        MoveMouseTo(SCREEN_W, my);
    }
}

bool UnderPointer(const FrameValues& fv, const Creature& c)
{
    // The click rectangle includes the column right of and the row below
    // the sprite; like the sprite it stands without the top bar's offset.
    const std::int32_t sx = c.GetX() - fv.viewx;
    const std::int32_t sy = c.GetY() - fv.viewy;
    return sx <= fv.mousex && fv.mousex <= sx + c.GetW() && sy <= fv.mousey &&
           fv.mousey <= sy + c.GetH();
}

} // namespace

void PointerPhase(FrameValues& fv)
{
    ReadMousePosition(&fv.mousex, &fv.mousey);
    WarpToEdges(fv.mousex, fv.mousey);
    // A level, not a press: every frame with the button down acts again.
    if ((ReadMouseButtons() & KIT_LEFT_BUTTON) == 0) {
        return;
    }
    const std::int32_t paneltop = fv.topbarh + fv.viewh;
    if (0 <= fv.mousey && fv.mousey < fv.topbarh && fv.t.has_value()) {
        fv.t->HandleClick(fv.mousex, fv.mousey);
    }
    if (fv.topbarh <= fv.mousey && fv.mousey < paneltop) {
        SelectionScan(fv);
    }
    if (paneltop <= fv.mousey && fv.mousey <= SCREEN_H) {
        MiniMapClick(fv);
    }
}

void SelectionScan(FrameValues& fv)
{
    for (std::int32_t k = 0; k < CREATURE_COUNT; ++k) {
        Creature& c = fv.creatures[k];
        if (UnderPointer(fv, c)) {
            if (c.IsSelected() == 0) {
                c.SetSelected(1);
                fv.sel = &c;
            }
            return;
        }
        if (c.IsSelected() != 0) {
            c.SetSelected(0);
            fv.sel = nullptr;
        }
    }
}
