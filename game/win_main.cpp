// The game's entry: the kit's start, the start-up steps that fill the frame
// values, the frame loop and the tear-down.
#include "win_main.h"

#include <cstdint>

#include "frame_values.h"
#include "kit.h"
#include "phases.h"

namespace {

constexpr std::int32_t SCREEN_BITS = 16;
constexpr std::int32_t SCREEN_HZ = 60;

} // namespace

std::int32_t StartUp(FrameValues& fv)
{
    SetScreenMode(SCREEN_W, SCREEN_H, SCREEN_BITS, SCREEN_HZ);
    // Before any load, so every image takes the key.
    SetColourKey(255, 0, 255);
    SetCursorShown(1);
    SetDrawTarget(KIT_BACK_BUFFER);
    fv.green = MakeColour(0, 255, 0);
    fv.frame = 0;
    fv.label = "Pobbin Points : ";

    // Without these three the layout has no sizes; the kit has already
    // said which file failed and why, so stop before loading more.
    fv.park = LoadImageFile("park.png");
    if (fv.park == -1) {
        return 1;
    }
    QueryImageSize(fv.park, &fv.parkw, &fv.parkh);

    std::int32_t unusedWidth = 0;
    fv.comback = LoadImageFile("comback.png");
    if (fv.comback == -1) {
        return 1;
    }
    QueryImageSize(fv.comback, &unusedWidth, &fv.combackh);
    fv.paneltop = SCREEN_H - fv.combackh;

    fv.topbar = LoadImageFile("topbar.png");
    if (fv.topbar == -1) {
        return 1;
    }
    QueryImageSize(fv.topbar, &unusedWidth, &fv.topbarh);

    // The first frame's clamp pulls the view into range before it is drawn.
    fv.viewx = fv.parkw / 2;
    fv.viewy = fv.parkh / 2;
    fv.viewh = SCREEN_H - fv.combackh - fv.topbarh;
    fv.sel = nullptr;

    // The clock starts before the creatures load, so their loading counts.
    fv.t.emplace();
    fv.creatures.reset(new Creature[CREATURE_COUNT]);
    // Every creature loads the same two images, so the first tells for all.
    if (fv.creatures[0].HasImages() == 0) {
        return 1;
    }
    for (std::int32_t i = 0; i < CREATURE_COUNT; ++i) {
        fv.creatures[i].PlaceRandomly(fv.parkw, fv.parkh);
    }
    return 0;
}

std::int32_t WinMain(KitInstance, KitInstance, char*, std::int32_t)
{
    if (StartKit() == -1) {
        return -1;
    }
    FrameValues fv;
    const std::int32_t status = StartUp(fv);
    if (status == 0) {
        while (KeepRunning(fv) == 1) {
            RunFrame(fv);
        }
    }
    EndKit();
    return status;
}
