// The pictures and sounds of the sample data set, each made from nothing
// but a fixed seed.
#pragma once

#include "png_writer.h"

#include <cstdint>
#include <vector>

constexpr std::int32_t kParkWidth = 2560;
constexpr std::int32_t kParkHeight = 1600;
constexpr std::int32_t kSoundRate = 22050;

RgbaPicture DrawPark();
RgbaPicture DrawTopBar();
// The bottom panel, with a thumbnail of the park in its mini-map area.
RgbaPicture DrawPanel(const RgbaPicture& park);
// The creature on the sprite key (255, 0, 255).
RgbaPicture DrawCreature();
RgbaPicture DrawInfoCard(const RgbaPicture& creature);

std::vector<float> MakeFootstep();
std::vector<float> MakeChirp();
