// Trees, benches, flowers, the fountain and the pond's plants.
#include "sample_park_items.h"

#include "sample_paint.h"

#include <algorithm>
#include <cmath>

namespace {

// True when every sampled point of the box lies on ground of that material.
bool AllOf(const MaterialAt& at, std::int32_t x0, std::int32_t y0, std::int32_t x1,
           std::int32_t y1, Material m)
{
    // Samples every 6 px from the top-left corner, so the bottom row and right column are checked
    // only where they fall on that grid. A feature narrower than 6 px can slip between samples,
    // and an inverted box checks nothing and passes.
    for (std::int32_t y = y0; y <= y1; y += 6) {
        for (std::int32_t x = x0; x <= x1; x += 6) {
            if (at(x, y) != m) {
                return false;
            }
        }
    }
    return true;
}

// One planned tree: x and y are the foot of the trunk, and radius belongs to the crown.
struct Tree {
    std::int32_t x = 0;
    std::int32_t y = 0;
    float radius = 0.0f;
    Rgb leaves;
};

const Rgb kLeafColours[] = {{44, 104, 48},  {58, 124, 44},  {36, 92, 58},   {88, 128, 40},
                            {52, 112, 70},  {176, 112, 40}, {150, 72, 50},  {70, 116, 36}};

void DrawTree(RgbaPicture& park, const Tree& t)
{
    const float x = static_cast<float>(t.x);
    const float y = static_cast<float>(t.y);
    const float r = t.radius;
    // The shadow falls down and to the right of the foot.
    DropShadow(park, x + r * 0.4f, y + 4.0f, r * 1.1f, r * 0.45f, 0.55f);
    // The trunk is 9 px wide and runs from 14 px above the foot to 5 px below it, lighter on its
    // left half.
    for (std::int32_t dy = -14; dy < 6; ++dy) {
        for (std::int32_t dx = -4; dx <= 4; ++dx) {
            PutPixel(park, t.x + dx, t.y + dy, Shade(Rgb{104, 70, 40}, dx < 0 ? 14.0f : -10.0f));
        }
    }
    // The crown's bottom sits at y - 12, 2 px over the trunk top; with r = 30 the crown spans y -
    // 66 to y - 12.
    const float cy = y - 12.0f - r * 0.9f;
    FillShadedEllipse(park, x, cy, r, r * 0.9f, Shade(t.leaves, -16.0f), 30.0f);
    // Four lighter lobes go over the darker base ellipse, then a highlight goes up and to the
    // left.
    const float lobes[4][2] = {{-0.45f, 0.1f}, {0.45f, 0.1f}, {-0.15f, -0.4f}, {0.25f, -0.3f}};
    for (const auto& lobe : lobes) {
        FillShadedEllipse(park, x + lobe[0] * r, cy + lobe[1] * r, r * 0.6f, r * 0.55f, t.leaves,
                          34.0f);
    }
    FillEllipse(park, x - r * 0.3f, cy - r * 0.45f, r * 0.16f, r * 0.12f, Shade(t.leaves, 40.0f));
}

// Trees grow on grass (and on the pond's island), clear of the benches.
void PlantTrees(RgbaPicture& park, const MaterialAt& at, const std::vector<ParkPoint>& benches,
                ParkPoint island, SampleRandom& rnd)
{
    std::vector<Tree> trees;
    const auto tryPlant = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                              float gap, Material ground) {
        Tree t;
        // Each attempt draws exactly four values whether or not the tree is kept, so rejections
        // never change how much of the sequence an attempt uses.
        t.x = rnd.Between(x0, x1);
        t.y = rnd.Between(y0, y1);
        t.radius = static_cast<float>(rnd.Between(20, 38));
        t.leaves = kLeafColours[rnd.Between(0, 7)];
        const std::int32_t r = static_cast<std::int32_t>(t.radius);
        // The box holds the trunk, the crown and a margin: the crown top is y - 12 - 1.8r, inside
        // the box top at y - 2r - 14. Any sample on another material rejects the tree.
        if (!AllOf(at, t.x - r - 4, t.y - 2 * r - 14, t.x + r + 4, t.y + 12, ground)) {
            return;
        }
        for (const ParkPoint& b : benches) {
            const float across = std::fabs(b.x - static_cast<float>(t.x));
            const float below = static_cast<float>(t.y) - b.y;
            // Rejects a tree whose crown would rise over a bench: its foot lies from 24 px above
            // the bench to 2r + 30 px below it, within r + 36 px horizontally.
            if (across < t.radius + 36.0f && below > -24.0f && below < 2.0f * t.radius + 30.0f) {
                return;
            }
        }
        for (const Tree& other : trees) {
            // Centres must be at least gap times the mean radius apart, so a gap of 1.3 packs the
            // wood and 3.2 spreads the single trees.
            if (std::hypot(static_cast<float>(other.x - t.x), static_cast<float>(other.y - t.y)) <
                gap * (other.radius + t.radius) * 0.5f) {
                return;
            }
        }
        trees.push_back(t);
    };
    // A wood in the north-west, a copse by the pond, and single trees all over.
    for (std::int32_t i = 0; i < 260; ++i) {
        // Counts are attempts, not trees. Earlier passes claim space first, and every later pass
        // keeps clear of each tree already kept.
        tryPlant(10, 40, 640, 860, 1.3f, Material::Grass);
    }
    for (std::int32_t i = 0; i < 60; ++i) {
        tryPlant(2300, 40, 2550, 700, 1.5f, Material::Grass);
    }
    for (std::int32_t i = 0; i < 220; ++i) {
        tryPlant(10, 40, 2550, 1590, 3.2f, Material::Grass);
    }
    const std::int32_t ix = static_cast<std::int32_t>(island.x);
    const std::int32_t iy = static_cast<std::int32_t>(island.y);
    for (std::int32_t i = 0; i < 40; ++i) {
        // The box lies 10 to 40 px below the island centre, so the foot stands low on the island
        // and the crown rises over it. The whole footprint must read as Island.
        tryPlant(ix - 40, iy + 10, ix + 40, iy + 40, 1.5f, Material::Island);
    }
    // Trees are drawn from north to south, so a lower crown covers the ones behind it.
    std::sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) { return a.y < b.y; });
    for (const Tree& t : trees) {
        DrawTree(park, t);
    }
}

void DrawBench(RgbaPicture& park, std::int32_t x, std::int32_t y)
{
    DropShadow(park, static_cast<float>(x + 4), static_cast<float>(y + 10), 30.0f, 7.0f, 0.5f);
    const Rgb wood{132, 88, 48};
    // Two legs, each 4 px wide and 8 px tall, start at y + 4.
    FillRect(park, x - 24, y + 4, x - 20, y + 12, Rgb{60, 56, 52});
    FillRect(park, x + 20, y + 4, x + 24, y + 12, Rgb{60, 56, 52});
    // Four 3 px slats sit 4 px apart, covering y - 8 to y + 6. The top slat is lit by 24, and each
    // one below is darker by 6.
    for (std::int32_t slat = 0; slat < 4; ++slat) {
        FillRect(park, x - 28, y - 8 + slat * 4, x + 28, y - 5 + slat * 4,
                 Shade(wood, slat == 0 ? 24.0f : -static_cast<float>(slat) * 6.0f));
    }
}

void DrawFountain(RgbaPicture& park, ParkPoint c)
{
    // A stone rim of radius 46, water of radius 40 and a centre pillar of radius 9.
    FillEllipse(park, c.x, c.y, 46.0f, 46.0f, Rgb{120, 116, 108});
    FillShadedEllipse(park, c.x, c.y, 40.0f, 40.0f, Rgb{72, 140, 176}, 30.0f);
    FillEllipse(park, c.x, c.y, 9.0f, 9.0f, Rgb{150, 146, 138});
    // A separate generator with its own seed keeps the spray the same each run and leaves the
    // shared generator untouched.
    SampleRandom spray(99);
    for (std::int32_t i = 0; i < 90; ++i) {
        const float a = spray.Unit() * 6.2832f;
        // Droplets land 10 to 34 px out, between the pillar's 9 px and the water's 40 px radii.
        const float d = 10.0f + spray.Unit() * 24.0f;
        BlendPixel(park, static_cast<std::int32_t>(c.x + std::cos(a) * d),
                   static_cast<std::int32_t>(c.y + std::sin(a) * d), Rgb{235, 245, 250}, 0.8f);
    }
}

void DrawFlower(RgbaPicture& park, std::int32_t x, std::int32_t y, Rgb petals)
{
    // A plus of four petals round a yellow centre.
    PutPixel(park, x - 1, y, petals);
    PutPixel(park, x + 1, y, petals);
    PutPixel(park, x, y - 1, petals);
    PutPixel(park, x, y + 1, petals);
    PutPixel(park, x, y, Rgb{250, 214, 60});
}

void ScatterFlowers(RgbaPicture& park, const MaterialAt& at, SampleRandom& rnd)
{
    const Rgb bedColours[] = {{222, 52, 60}, {250, 196, 40}, {245, 240, 232}, {236, 110, 170},
                              {120, 80, 200}};
    // A loose grid with jitter: dense in the beds, sparse wild flowers in the meadow.
    for (std::int32_t gy = 0; gy < park.height; gy += 4) {
        // One flower site per 4 x 4 cell, jittered inside it. Each cell always uses two draws, and
        // beds and meadow use more, so any change to the ground shifts every later value from the
        // shared generator.
        for (std::int32_t gx = 0; gx < park.width; gx += 4) {
            const std::int32_t x = gx + rnd.Between(0, 3);
            const std::int32_t y = gy + rnd.Between(0, 3);
            const Material m = at(x, y);
            if (m == Material::Bed) {
                // Each bed keeps mostly to one colour so that the beds differ.
                const std::int32_t stray = rnd.Between(0, 7) == 0 ? 1 : 0;
                // Colour is set by 200 x 100 px blocks. A flower at (770, 835) takes (3 + 8) % 5 =
                // 1, the yellow, or 2 on the one-in-eight stray.
                const std::int32_t pick = (x / 200 + y / 100 + stray) % 5;
                DrawFlower(park, x, y, bedColours[pick]);
            } else if (m == Material::Grass && x < 900 && y > 1150 && rnd.Between(0, 9) == 0) {
                const bool daisy = rnd.Between(0, 1) == 0;
                PutPixel(park, x, y, daisy ? Rgb{250, 250, 240} : Rgb{245, 220, 70});
            }
        }
    }
}

void DrawPondPlants(RgbaPicture& park, const MaterialAt& at, ParkPoint pond, SampleRandom& rnd)
{
    for (std::int32_t i = 0; i < 70; ++i) {
        const std::int32_t x = rnd.Between(static_cast<std::int32_t>(pond.x) - 360,
                                           static_cast<std::int32_t>(pond.x) + 360);
        const std::int32_t y = rnd.Between(static_cast<std::int32_t>(pond.y) - 230,
                                           static_cast<std::int32_t>(pond.y) + 230);
        // A pad is kept only if its 24 x 16 box samples as water, which keeps pads off the rim and
        // the island.
        if (!AllOf(at, x - 12, y - 8, x + 12, y + 8, Material::Water)) {
            continue;
        }
        const float r = static_cast<float>(rnd.Between(6, 11));
        FillShadedEllipse(park, static_cast<float>(x), static_cast<float>(y), r, r * 0.7f,
                          Rgb{70, 140, 60}, 24.0f);
        // A dark 2 px notch runs from the pad's centre to its right edge.
        FillRect(park, x, y - 1, x + static_cast<std::int32_t>(r), y + 1, Rgb{40, 90, 96});
        // About one pad in five gets a pink flower.
        if (rnd.Between(0, 4) == 0) {
            FillEllipse(park, static_cast<float>(x) - 2.0f, static_cast<float>(y) - 2.0f, 3.0f,
                        3.0f, Rgb{246, 170, 200});
        }
    }
    // Reeds in clumps just outside the pond's stone edge.
    for (std::int32_t i = 0; i < 40; ++i) {
        const float a = rnd.Unit() * 6.2832f;
        // Reeds sit on a 420 x 285 ellipse round the pond, outside the rim's nominal 380 x 250.
        // Where the wobble pushes the rim past it, or a path crosses it, the point is not grass
        // and is skipped.
        const std::int32_t x = static_cast<std::int32_t>(pond.x + std::cos(a) * 420.0f);
        const std::int32_t y = static_cast<std::int32_t>(pond.y + std::sin(a) * 285.0f);
        if (at(x, y) != Material::Grass) {
            continue;
        }
        for (std::int32_t stalk = 0; stalk < 7; ++stalk) {
            const std::int32_t sx = x + rnd.Between(-9, 9);
            const std::int32_t height = rnd.Between(12, 22);
            // Each of the seven stalks is 1 px wide and 12 to 22 px tall, ending just above y,
            // with a 2 x 4 px brown head.
            FillRect(park, sx, y - height, sx + 1, y, Rgb{84, 110, 44});
            FillRect(park, sx, y - height, sx + 2, y - height + 4, Rgb{120, 84, 44});
        }
    }
}

}  // namespace

std::vector<ParkPoint> PlazaBedCentres(ParkPoint plaza)
{
    // Each bed lies 190 px east or west and 150 px north or south of the plaza centre; LayGround
    // lays the beds here.
    return {{plaza.x - 190, plaza.y - 150}, {plaza.x + 190, plaza.y - 150},
            {plaza.x - 190, plaza.y + 150}, {plaza.x + 190, plaza.y + 150}};
}

void DrawParkItems(RgbaPicture& park, const MaterialAt& at, ParkPoint pond, ParkPoint island,
                   ParkPoint plaza)
{
    // A fixed seed gives the same art each run. One generator serves the flowers, the pond plants
    // and the trees in that order, so the values each one gets depend on how many the earlier ones
    // used.
    SampleRandom rnd(20240611);
    ScatterFlowers(park, at, rnd);
    DrawPondPlants(park, at, pond, rnd);
    DrawFountain(park, plaza);
    // Two plaza benches stand 90 px north and 80 px south of the centre, inside the 126 px plaza
    // disc and outside the fountain's 46 px rim.
    std::vector<ParkPoint> benches = {{plaza.x, plaza.y - 90}, {plaza.x, plaza.y + 80}};
    const ParkPoint wayside[] = {{1560, 330}, {2180, 140}, {2300, 780}, {1520, 860}, {330, 1100}};
    for (const ParkPoint& b : wayside) {
        const std::int32_t bx = static_cast<std::int32_t>(b.x);
        const std::int32_t by = static_cast<std::int32_t>(b.y);
        // A wayside bench is kept only where grass surrounds it, so the list passed to PlantTrees
        // holds only the benches actually drawn.
        if (AllOf(at, bx - 30, by - 10, bx + 30, by + 14, Material::Grass)) {
            benches.push_back(b);
        }
    }
    for (const ParkPoint& b : benches) {
        DrawBench(park, static_cast<std::int32_t>(b.x), static_cast<std::int32_t>(b.y));
    }
    // Trees come last, so their crowns and shadows lie over the flowers, the reeds and the ground.
    PlantTrees(park, at, benches, island, rnd);
}
