// What the test hooks set and the kit reads: the instance lock, the manual
// clock, and the benchmark's and headless runs' ways with the present.
// Most are set before StartKit; all outlive StartKit and EndKit.
#pragma once

#include "screen_size.h"

#include <cstdint>

namespace kit {

struct HookSettings {
    bool useInstanceLock = true;
    bool manualClock = false;
    bool presentAdvancesClock = false;
    std::int64_t manualBaseMs = 0;
    std::int64_t manualPresents = 0;
    // PresentFrame shows nothing: the benchmark times the drawing without it.
    bool skipPresents = false;
    // Every present scales and sends the whole frame on one thread, as
    // the benchmark's yardstick for presents of what changed.
    bool wholePresents = false;
    // The frame goes through the screen texture and the renderer, as on a
    // GPU, even where it could be written into the window's surface.
    bool textureOnly = false;
    // The window's size under a headless driver, where there is no display to fill.
    std::int32_t headlessWidth = kScreenWidth;
    std::int32_t headlessHeight = kScreenHeight;
};

inline HookSettings& Hooks()
{
    static HookSettings settings;
    return settings;
}

} // namespace kit
