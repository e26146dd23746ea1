// The drawing phase: the twelve layers of a frame in their order, ending
// with the present.
#include <cstdint>

#include "frame_values.h"
#include "kit.h"
#include "phases.h"

namespace {

constexpr std::int32_t LABEL_X = 300;
constexpr std::int32_t LABEL_Y = 10;

// The view image shares the park's pixels and lives only within this
// layer, so the number of images held is the same at every frame's start.
// For a negative view corner the kit makes nothing and the rows stay black.
void DrawParkView(const FrameValues& fv)
{
    const ImageHandle view = MakeSubImage(fv.viewx, fv.viewy, SCREEN_W, fv.viewh, fv.park);
    DrawImage(0, fv.topbarh, view, 0);
    if (view != -1) {
        ReleaseImage(view);
    }
}

} // namespace

void DrawFrame(FrameValues& fv)
{
    ClearDrawTarget();
    DrawParkView(fv);
    DrawSelectionRing(fv);
    DrawCreatureSprites(fv);
    DrawImage(0, fv.paneltop, fv.comback, 0);
    DrawMiniMapDots(fv);
    DrawInfoCard(fv);
    DrawViewRectangle(fv);
    DrawImage(0, 0, fv.topbar, 0);
    DrawTextAt(LABEL_X, LABEL_Y, fv.label, fv.green);
    fv.t->Draw(fv.green);
    PresentFrame();
}
