// The park picture: ground laid out as a map of materials, shaded pixel by
// pixel, then trees, benches, flowers and the fountain drawn on top.
#include "sample_art.h"
#include "sample_paint.h"
#include "sample_park_items.h"

#include <cmath>
#include <vector>

namespace {

// Holds one Material per park pixel, row by row, starting as all grass. Shapes overwrite cells, so
// whatever is set last wins; the shaders and the item placement later read the result back through
// At.
class Ground {
public:
    Ground() : cells_(static_cast<std::size_t>(kParkWidth) * kParkHeight, Material::Grass) {}

    Material At(std::int32_t x, std::int32_t y) const
    {
        // Off-map reads count as grass, so shapes and samples that cross the border need no
        // clipping of their own.
        if (x < 0 || y < 0 || x >= kParkWidth || y >= kParkHeight) {
            return Material::Grass;
        }
        return cells_[static_cast<std::size_t>(y) * kParkWidth + x];
    }

    void Set(std::int32_t x, std::int32_t y, Material m)
    {
        // Writes outside the map are dropped, which lets a trail start off the map, as kMainPath
        // does at x = -40.
        if (x >= 0 && y >= 0 && x < kParkWidth && y < kParkHeight) {
            cells_[static_cast<std::size_t>(y) * kParkWidth + x] = m;
        }
    }

    // Sets every cell inside an ellipse whose edge is pushed in and out by
    // noise of the given strength (a fraction of the radii).
    void Blob(float cx, float cy, float rx, float ry, float wobble, std::uint32_t seed, Material m)
    {
        // The search box grows with the wobble because the noisy edge can reach 1 + wobble times
        // the radii. With wobble 0.14, the pond rim's 380 px radius can reach about 433 px.
        const float grow = 1.0f + wobble;
        for (std::int32_t y = static_cast<std::int32_t>(cy - ry * grow);
             y <= static_cast<std::int32_t>(cy + ry * grow); ++y) {
            for (std::int32_t x = static_cast<std::int32_t>(cx - rx * grow);
                 x <= static_cast<std::int32_t>(cx + rx * grow); ++x) {
                const float dx = (static_cast<float>(x) - cx) / rx;
                const float dy = (static_cast<float>(y) - cy) / ry;
                // Noise in 0..1 maps the edge to between 1 - wobble and 1 + wobble of the radius.
                // The noise is sampled at absolute pixel positions, so two blobs with the same
                // seed and centre wobble alike; this keeps the pond's rim band even round its
                // water.
                const float edge =
                    1.0f + wobble * (ValueNoise(static_cast<float>(x), static_cast<float>(y),
                                                150.0f, seed) - 0.5f) * 2.0f;
                if (dx * dx + dy * dy <= edge * edge) {
                    Set(x, y, m);
                }
            }
        }
    }

    // A plain ellipse with no wobble; its box bounds are truncated to whole pixels.
    void Disc(float cx, float cy, float rx, float ry, Material m)
    {
        for (std::int32_t y = static_cast<std::int32_t>(cy - ry);
             y <= static_cast<std::int32_t>(cy + ry); ++y) {
            const float dy = (static_cast<float>(y) - cy) / ry;
            for (std::int32_t x = static_cast<std::int32_t>(cx - rx);
                 x <= static_cast<std::int32_t>(cx + rx); ++x) {
                const float dx = (static_cast<float>(x) - cx) / rx;
                if (dx * dx + dy * dy <= 1.0f) {
                    Set(x, y, m);
                }
            }
        }
    }

    // A smooth line through the points (Catmull-Rom), stamped as discs.
    void Trail(const std::vector<ParkPoint>& pts, float radius, Material m)
    {
        // Each segment runs from pts[i] to pts[i + 1]; a list of fewer than two points draws
        // nothing.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            // At the ends the missing neighbour is the end point itself, so the curve starts and
            // stops on the first and last points. A closed list such as kPondLoop repeats its
            // first point rather than wrapping round.
            const ParkPoint p0 = pts[i == 0 ? 0 : i - 1];
            const ParkPoint p1 = pts[i];
            const ParkPoint p2 = pts[i + 1];
            const ParkPoint p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
            const float length = std::hypot(p2.x - p1.x, p2.y - p1.y);
            // About one disc per 2 px of chord: a 340 px segment gets 171 steps, and s runs to
            // steps inclusive, so both ends are stamped.
            const std::int32_t steps = static_cast<std::int32_t>(length / 2.0f) + 1;
            for (std::int32_t s = 0; s <= steps; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(steps);
                const float t2 = t * t;
                const float t3 = t2 * t;
                const auto spline = [&](float a, float b, float c, float d) {
                    // Catmull-Rom in one coordinate: t = 0 gives b and t = 1 gives c, so the curve
                    // passes through every given point.
                    return 0.5f * (2.0f * b + (c - a) * t +
                                   (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                                   (3.0f * b - a - 3.0f * c + d) * t3);
                };
                Disc(spline(p0.x, p1.x, p2.x, p3.x), spline(p0.y, p1.y, p2.y, p3.y), radius,
                     radius, m);
            }
        }
    }

private:
    std::vector<Material> cells_;
};

// The trails share points so that they join. The cross path runs through the plaza where the main
// path passes, kSideTrail runs from a pond-loop point to a main-path point, and the meadow trail
// ends on the cross path.
const std::vector<ParkPoint> kMainPath = {{-40, 1060}, {300, 1010}, {640, 1060}, {980, 980},
                                      {1400, 1000}, {1800, 1120}, {2200, 1060}, {2600, 1000}};
const std::vector<ParkPoint> kCrossPath = {{760, -40}, {700, 300}, {820, 640}, {960, 980},
                                       {900, 1300}, {1000, 1640}};
const std::vector<ParkPoint> kPondLoop = {{1380, 540}, {1480, 260}, {1850, 150}, {2250, 250},
                                      {2380, 560}, {2230, 840}, {1850, 900}, {1460, 820},
                                      {1380, 540}};
const std::vector<ParkPoint> kSideTrail = {{1850, 900}, {1820, 1000}, {1800, 1120}};
const std::vector<ParkPoint> kMeadowTrail = {{0, 1380}, {300, 1330}, {560, 1420}, {900, 1300}};
const ParkPoint kPondCentre = {1860, 530};
const ParkPoint kIslandCentre = {1980, 490};
const ParkPoint kPlazaCentre = {960, 985};

void LayGround(Ground& ground)
{
    // Every wide edge stroke goes down before any path stroke. Where trails cross, the path
    // surface runs through unbroken, and only a 4 px edge (3 px for the meadow trail) is left
    // along each side.
    const std::vector<const std::vector<ParkPoint>*> trails = {&kMainPath, &kCrossPath, &kPondLoop,
                                                           &kSideTrail};
    for (const auto* t : trails) {
        ground.Trail(*t, 30.0f, Material::PathEdge);
    }
    ground.Trail(kMeadowTrail, 18.0f, Material::PathEdge);
    for (const auto* t : trails) {
        ground.Trail(*t, 26.0f, Material::Path);
    }
    ground.Trail(kMeadowTrail, 15.0f, Material::Path);
    // Later shapes overwrite the trails. The water lies 16 px inside its rim in x and 14 px in y,
    // and both use seed 7, so the band keeps that width; the island sits in the water the same
    // way.
    ground.Blob(kPondCentre.x, kPondCentre.y, 380, 250, 0.14f, 7, Material::Rim);
    ground.Blob(kPondCentre.x, kPondCentre.y, 364, 236, 0.14f, 7, Material::Water);
    ground.Blob(kIslandCentre.x, kIslandCentre.y, 88, 62, 0.2f, 9, Material::Rim);
    ground.Blob(kIslandCentre.x, kIslandCentre.y, 80, 56, 0.2f, 9, Material::Island);
    // The plaza disc covers the crossing of the main and cross paths, and its 4 px edge ring
    // matches the trails' edges.
    ground.Disc(kPlazaCentre.x, kPlazaCentre.y, 130, 130, Material::PathEdge);
    ground.Disc(kPlazaCentre.x, kPlazaCentre.y, 126, 126, Material::Plaza);
    // A sand pit with a 6 px stone rim.
    ground.Disc(330, 1210, 156, 76, Material::Rim);
    ground.Disc(330, 1210, 150, 70, Material::Sand);
    // Beds go down last, so they cut into anything beneath them; flowers are later scattered
    // wherever the map says Bed.
    for (const ParkPoint& bed : PlazaBedCentres(kPlazaCentre)) {
        ground.Disc(bed.x, bed.y, 52, 26, Material::Bed);
    }
    ground.Disc(1560, 1420, 330, 44, Material::Bed);
    ground.Disc(2150, 1330, 190, 60, Material::Bed);
}

Rgb ShadeGrass(std::int32_t x, std::int32_t y)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float patch = LayeredNoise(fx, fy, 320.0f, 11);
    const float grain = PixelGrain(x, y, 3);
    // The meadow in the south-west is lighter and drier than the lawns.
    const float meadow = std::fmax(0.0f, 1.0f - std::hypot(fx - 350.0f, fy - 1500.0f) / 700.0f);
    // meadow is 1 at (350, 1500) and falls linearly to 0 at 700 px away. At its peak, the colour
    // moves 70% of the way towards the dry yellow-green.
    Rgb c = Mix(Rgb{58, 118, 46}, Rgb{116, 170, 66}, patch);
    c = Mix(c, Rgb{160, 178, 88}, meadow * 0.7f);
    // Broad mowing stripes on the lawns east of the cross path.
    if (fx > 1100.0f && fy > 1150.0f && (x + y / 3) / 64 % 2 == 0) {
        // (x + y / 3) / 64 alternates every 64 px along x and shifts 1 px every 3 rows, so the
        // stripes slant. At y = 1200 and x = 1100 it gives 1500 / 64 = 23, an odd band, which
        // stays unlit.
        c = Shade(c, 8.0f);
    }
    // The grain adds up to plus or minus 11 per pixel.
    return Shade(c, (grain - 0.5f) * 22.0f);
}

Rgb ShadeWater(std::int32_t x, std::int32_t y)
{
    // Distances are scaled by the rim's nominal radii, so depth is 1 at the centre and 0 on that
    // ellipse.
    const float dx = (static_cast<float>(x) - kPondCentre.x) / 380.0f;
    const float dy = (static_cast<float>(y) - kPondCentre.y) / 250.0f;
    const float depth = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
    // y is scaled by 3, so ripples are about 40 px long but only about 13 px tall.
    const float ripple = ValueNoise(static_cast<float>(x), static_cast<float>(y) * 3.0f, 40.0f, 21);
    // Depth times 1.6 reaches 1 at depth 0.625, so the inner part of the pond is an even deep
    // blue, and only the outer band lightens towards the shore.
    Rgb c = Mix(Rgb{86, 150, 168}, Rgb{28, 74, 122}, std::fmin(1.0f, depth * 1.6f));
    return Shade(c, (ripple - 0.5f) * 26.0f);
}

Rgb ShadePlaza(std::int32_t x, std::int32_t y)
{
    // Rings of stones 18 px deep, each ring cut into stones about 26 px long.
    const float dx = static_cast<float>(x) - kPlazaCentre.x;
    const float dy = static_cast<float>(y) - kPlazaCentre.y;
    const float r = std::hypot(dx, dy);
    // Ring index: r = 40 gives ring 2.
    const float ring = std::floor(r / 18.0f);
    // Stones per ring are the ring's mid circumference divided by 26 px, with a floor of 6. Ring 0
    // computes about 2 and is raised to 6; ring 3 gives 15.
    const float stones = std::fmax(6.0f, std::round(6.2832f * (ring + 0.5f) * 18.0f / 26.0f));
    // The atan2 angle is moved into 0..2π and turned into a stone count. Adding half a stone per
    // ring staggers the joints of neighbouring rings like brickwork.
    const float turn = (std::atan2(dy, dx) + 3.1416f) / 6.2832f * stones + ring * 0.5f;
    // A joint is the first 2 px of each ring, or the first 2/26 of each stone, which comes to
    // about 2 px where stones are near 26 px long.
    const bool joint = r - ring * 18.0f < 2.0f || (turn - std::floor(turn)) * 26.0f < 2.0f;
    const Rgb stone = Shade(Rgb{190, 182, 166}, (PixelGrain(x, y, 5) - 0.5f) * 16.0f);
    return joint ? Shade(stone, -40.0f) : stone;
}

Rgb ShadeMaterial(const Ground& ground, std::int32_t x, std::int32_t y)
{
    const float grain = PixelGrain(x, y, 17) - 0.5f;
    // Broad blotches for sand and stone; grass and water have their own.
    const auto soft = [x, y] {
        return LayeredNoise(static_cast<float>(x), static_cast<float>(y), 90.0f, 31) - 0.5f;
    };
    switch (ground.At(x, y)) {
    case Material::Grass:
        return ShadeGrass(x, y);
    case Material::Island:
        return Shade(ShadeGrass(x, y), -12.0f);
    case Material::PathEdge:
        // Path edges are grass pushed 70% towards earth, so the border still picks up the lawn's
        // patches and stripes.
        return Shade(Mix(ShadeGrass(x, y), Rgb{150, 132, 92}, 0.7f), grain * 18.0f);
    case Material::Path:
        return Shade(Rgb{210, 186, 136}, soft() * 30.0f + grain * 20.0f);
    case Material::Sand:
        return Shade(Rgb{228, 208, 156}, soft() * 16.0f + grain * 26.0f);
    case Material::Rim:
        return Shade(Rgb{138, 132, 120}, soft() * 40.0f + grain * 36.0f);
    case Material::Water:
        return ShadeWater(x, y);
    case Material::Plaza:
        return ShadePlaza(x, y);
    case Material::Bed:
        return Shade(Rgb{98, 68, 46}, grain * 30.0f);
    }
    // Reached only for a value outside the listed materials.
    return ShadeGrass(x, y);
}

}  // namespace

RgbaPicture DrawPark()
{
    Ground ground;
    // The map must be complete before shading, since each pixel's colour is chosen from its own
    // material.
    LayGround(ground);
    RgbaPicture park(kParkWidth, kParkHeight);
    for (std::int32_t y = 0; y < kParkHeight; ++y) {
        for (std::int32_t x = 0; x < kParkWidth; ++x) {
            PutPixel(park, x, y, ShadeMaterial(ground, x, y));
        }
    }
    // Items see the material map, not the painted pixels, so where they go depends only on the
    // ground. The lambda holds ground by reference, and ground outlives the call.
    const auto material = [&ground](std::int32_t x, std::int32_t y) { return ground.At(x, y); };
    DrawParkItems(park, material, kPondCentre, kIslandCentre, kPlazaCentre);
    // This runs after the items, so their colours are moved off the reserved ones too.
    KeepOffReservedColours(park);
    return park;
}
