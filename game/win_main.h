// The game's entry: start-up, the frame loop and tear-down.
#pragma once

#include <cstdint>

#include "kit.h"

// Returns the exit status: 0 after play, 1 when a needed image is missing
// or broken, -1 when the kit fails to start.
std::int32_t WinMain(KitInstance instance, KitInstance previous, char* commandLine,
                     std::int32_t showState);
