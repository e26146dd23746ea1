// What stands on the park's ground: trees, benches, flowers, the fountain
// and the pond's plants, placed where the ground allows them.
#pragma once

#include "png_writer.h"

#include <cstdint>
#include <functional>
#include <vector>

enum class Material : std::uint8_t { Grass, Island, PathEdge, Path, Sand, Rim, Water, Plaza, Bed };

struct ParkPoint {
    float x = 0.0f;
    float y = 0.0f;
};

using MaterialAt = std::function<Material(std::int32_t, std::int32_t)>;

// The four flower beds set round the plaza.
std::vector<ParkPoint> PlazaBedCentres(ParkPoint plaza);

void DrawParkItems(RgbaPicture& park, const MaterialAt& at, ParkPoint pond, ParkPoint island,
                   ParkPoint plaza);
