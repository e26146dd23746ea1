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
    // Scales by nearest pixel through SDL's own stretch at every size, as
    // the benchmark's yardstick for the filtered present.
    bool forceNearestScaling = false;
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
