// The one set of values the game keeps for the whole run; every frame phase
// reads and changes them in place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "creature.h"
#include "game_clock.h"
#include "kit.h"

// Screen size the layout is built on, whatever mode the kit really set.
constexpr std::int32_t SCREEN_W = 1280;
constexpr std::int32_t SCREEN_H = 800;

struct FrameValues {
    std::int32_t parkw = 0;
    std::int32_t parkh = 0;
    std::int32_t combackh = 0;
    std::int32_t topbarh = 0;
    std::int32_t viewh = 0;
    std::int32_t paneltop = 0;
    std::int32_t viewx = 0;
    std::int32_t viewy = 0;
    Creature* sel = nullptr;
    std::int32_t frame = 0;
    Colour green = 0;
    const char* label = "";
    ImageHandle park = -1;
    ImageHandle comback = -1;
    ImageHandle topbar = -1;
    std::optional<GameClock> t;
    std::unique_ptr<Creature[]> creatures;
    std::int32_t mousex = 0;
    std::int32_t mousey = 0;
};
