// The frame loop's exit tests, the six phases of a frame in their order, and
// the two phases that belong to the loop itself: the view clamp and the
// frame counter.
#include <cstdint>

#include "frame_values.h"
#include "kit.h"
#include "phases.h"

namespace {

constexpr std::int32_t FRAMES_PER_CYCLE = 60;

} // namespace

std::int32_t KeepRunning(FrameValues& fv)
{
    // Each test only when the ones before it let the loop go on: a pass that
    // reaches the limit neither pumps nor reads Escape.
    if (fv.t->IsRunning() == 0) {
        return 0;
    }
    if (PumpMessages() == -1) {
        return 0;
    }
    if (IsKeyHeld(KIT_KEY_ESCAPE) == 1) {
        return 0;
    }
    return 1;
}

void RunFrame(FrameValues& fv)
{
    CreaturePhase(fv);
    PointerPhase(fv);
    EdgeScrolling(fv);
    ClampView(fv);
    AdvanceFrameCounter(fv);
    DrawFrame(fv);
}

void ClampView(FrameValues& fv)
{
    // The upper bound comes second on each axis and so wins for a park
    // smaller than the view.
    if (fv.viewx < 0) {
        fv.viewx = 0;
    }
    if (fv.viewx > fv.parkw - SCREEN_W) {
        fv.viewx = fv.parkw - SCREEN_W;
    }
    if (fv.viewy < 0) {
        fv.viewy = 0;
    }
    if (fv.viewy > fv.parkh - fv.viewh) {
        fv.viewy = fv.parkh - fv.viewh;
    }
}

void AdvanceFrameCounter(FrameValues& fv)
{
    fv.frame = fv.frame + 1;
    if (fv.frame == FRAMES_PER_CYCLE) {
        fv.frame = 0;
    }
}
