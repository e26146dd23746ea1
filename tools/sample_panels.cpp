// The top bar, the bottom panel with its mini-map, the creature sprite and
// its info card.
#include "sample_art.h"
#include "sample_paint.h"

#include <cmath>

namespace {

const Rgb kBarDark{24, 30, 42};
const Rgb kPanelDark{26, 32, 44};
const Rgb kWood{112, 76, 46};
const Rgb kBrass{196, 164, 96};
const Rgb kKey{255, 0, 255};

// A wooden frame: grained boards with a light top-left and a dark bottom-right edge.
void WoodBackground(RgbaPicture& pic)
{
    for (std::int32_t y = 0; y < pic.height; ++y) {
        for (std::int32_t x = 0; x < pic.width; ++x) {
            const float grain = ValueNoise(static_cast<float>(x), static_cast<float>(y) * 12.0f,
                                           30.0f, 41);
            const float board = (y / 24) % 2 == 0 ? 6.0f : -6.0f;
            PutPixel(pic, x, y, Shade(kWood, (grain - 0.5f) * 34.0f + board));
        }
    }
    FrameRect(pic, 0, 0, pic.width, pic.height, Shade(kWood, 50.0f));
    FrameRect(pic, 1, 1, pic.width - 1, pic.height - 1, Shade(kWood, 30.0f));
    FillRect(pic, 0, pic.height - 2, pic.width, pic.height, Shade(kWood, -50.0f));
    FillRect(pic, pic.width - 2, 0, pic.width, pic.height, Shade(kWood, -50.0f));
}

// A sunken plain well: dark inside, a dark rim on top and left, a light one below.
void Inset(RgbaPicture& pic, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
           Rgb inside)
{
    FillRect(pic, x0 - 3, y0 - 3, x1 + 3, y1 + 3, kBrass);
    FillRect(pic, x0 - 2, y0 - 2, x1 + 2, y1 + 2, Shade(kWood, -60.0f));
    FillRect(pic, x0 - 1, y1, x1 + 2, y1 + 2, Shade(kWood, 40.0f));
    FillRect(pic, x1, y0 - 1, x1 + 2, y1 + 2, Shade(kWood, 40.0f));
    FillRect(pic, x0, y0, x1, y1, inside);
}

void LeafBadge(RgbaPicture& pic, float cx, float cy, float size)
{
    FillShadedEllipse(pic, cx, cy, size, size * 0.55f, Rgb{70, 130, 60}, 30.0f);
    FillRect(pic, static_cast<std::int32_t>(cx - size), static_cast<std::int32_t>(cy),
             static_cast<std::int32_t>(cx + size), static_cast<std::int32_t>(cy) + 1,
             Rgb{40, 84, 40});
}

// A brass disc framing a little scene: sky, a hill and one round tree.
void Medallion(RgbaPicture& pic, float cx, float cy, float r)
{
    FillShadedEllipse(pic, cx, cy, r, r, kBrass, 40.0f);
    const float inner = r - 7.0f;
    const std::int32_t top = static_cast<std::int32_t>(cy - inner);
    const std::int32_t left = static_cast<std::int32_t>(cx - inner);
    const std::int32_t span = static_cast<std::int32_t>(2.0f * inner) + 1;
    for (std::int32_t y = top; y <= top + span; ++y) {
        for (std::int32_t x = left; x <= left + span; ++x) {
            const float dx = static_cast<float>(x) - cx;
            const float dy = static_cast<float>(y) - cy;
            if (dx * dx + dy * dy > inner * inner) {
                continue;
            }
            const float hill = cy + 12.0f + dx * dx / (inner * 4.0f);
            const float sky = (dy + inner) / (2.0f * inner);
            const Rgb skyColour = Mix(Rgb{120, 170, 220}, Rgb{200, 226, 240}, sky);
            PutPixel(pic, x, y, static_cast<float>(y) > hill ? Rgb{92, 150, 64} : skyColour);
        }
    }
    const std::int32_t trunkX = static_cast<std::int32_t>(cx);
    const std::int32_t trunkY = static_cast<std::int32_t>(cy);
    FillRect(pic, trunkX - 3, trunkY - 4, trunkX + 4, trunkY + 16, Rgb{104, 70, 40});
    FillShadedEllipse(pic, cx, cy - 16.0f, 22.0f, 18.0f, Rgb{58, 124, 44}, 34.0f);
    FillShadedEllipse(pic, cx + 30.0f, cy - 32.0f, 8.0f, 8.0f, Rgb{250, 210, 80}, 20.0f);
}

}  // namespace

RgbaPicture DrawTopBar()
{
    RgbaPicture bar(1280, 30);
    FillRect(bar, 0, 0, bar.width, bar.height, kBarDark);
    // A thin brass line under the bar and a row of leaves at the far right;
    // the clock box and the points label sit on the plain dark left part.
    FillRect(bar, 0, 28, bar.width, 29, Shade(kBrass, -40.0f));
    FillRect(bar, 0, 29, bar.width, 30, kBrass);
    for (std::int32_t i = 0; i < 12; ++i) {
        LeafBadge(bar, 900.0f + static_cast<float>(i) * 30.0f, 14.0f + (i % 2 == 0 ? -3.0f : 3.0f),
                  9.0f);
    }
    KeepOffReservedColours(bar);
    return bar;
}

RgbaPicture DrawPanel(const RgbaPicture& park)
{
    RgbaPicture panel(1280, 220);
    WoodBackground(panel);
    // The card well holds the info card at (19, 19) and its three labels to the right.
    Inset(panel, 12, 12, 470, 104, kPanelDark);
    Inset(panel, 12, 124, 470, 204, Shade(kPanelDark, 8.0f));
    for (std::int32_t i = 0; i < 5; ++i) {
        LeafBadge(panel, 560.0f + static_cast<float>(i) * 30.0f, 110.0f, 12.0f);
    }
    Medallion(panel, 1150.0f, 110.0f, 62.0f);
    Inset(panel, 733, 39, 1019, 198, kPanelDark);
    const RgbaPicture thumb = ShrinkBoxFilter(park, 286, 159);
    for (std::int32_t y = 0; y < thumb.height; ++y) {
        for (std::int32_t x = 0; x < thumb.width; ++x) {
            PutPixel(panel, 733 + x, 39 + y, PixelAt(thumb, x, y));
        }
    }
    KeepOffReservedColours(panel);
    return panel;
}

RgbaPicture DrawCreature()
{
    RgbaPicture sprite(32, 40);
    FillRect(sprite, 0, 0, 32, 40, kKey);
    const Rgb fur{244, 164, 84};
    const Rgb dark{150, 84, 40};
    // Ears, feet, then the round body over them; hard edges, since any
    // blend with the key colour would show as a pink fringe.
    FillEllipse(sprite, 8.0f, 7.0f, 4.0f, 5.0f, dark);
    FillEllipse(sprite, 24.0f, 7.0f, 4.0f, 5.0f, dark);
    FillEllipse(sprite, 9.5f, 36.0f, 6.0f, 3.5f, dark);
    FillEllipse(sprite, 22.5f, 36.0f, 6.0f, 3.5f, dark);
    FillShadedEllipse(sprite, 16.0f, 20.0f, 14.0f, 15.0f, fur, 36.0f);
    FillEllipse(sprite, 16.0f, 26.0f, 8.0f, 6.0f, Rgb{252, 222, 170});
    for (float ex : {11.0f, 21.0f}) {
        FillEllipse(sprite, ex, 16.0f, 3.5f, 4.5f, Rgb{250, 250, 246});
        FillEllipse(sprite, ex + 0.5f, 17.0f, 2.0f, 3.0f, Rgb{30, 24, 30});
        PutPixel(sprite, static_cast<std::int32_t>(ex), 15, Rgb{255, 255, 255});
    }
    FillEllipse(sprite, 6.5f, 22.0f, 2.5f, 1.5f, Rgb{240, 120, 120});
    FillEllipse(sprite, 25.5f, 22.0f, 2.5f, 1.5f, Rgb{240, 120, 120});
    FillRect(sprite, 14, 23, 18, 24, Rgb{120, 50, 40});
    FillRect(sprite, 13, 22, 14, 23, Rgb{120, 50, 40});
    FillRect(sprite, 18, 22, 19, 23, Rgb{120, 50, 40});
    return sprite;
}

RgbaPicture DrawInfoCard(const RgbaPicture& creature)
{
    RgbaPicture card(100, 60);
    for (std::int32_t y = 0; y < card.height; ++y) {
        for (std::int32_t x = 0; x < card.width; ++x) {
            const float fade = static_cast<float>(y) / static_cast<float>(card.height);
            PutPixel(card, x, y, Shade(Mix(Rgb{244, 232, 204}, Rgb{226, 208, 170}, fade),
                                       (PixelGrain(x, y, 51) - 0.5f) * 8.0f));
        }
    }
    FrameRect(card, 0, 0, 100, 60, Rgb{92, 60, 34});
    FrameRect(card, 2, 2, 98, 58, kBrass);
    // A sky-blue portrait window with the creature standing in it.
    FillRect(card, 6, 7, 46, 53, Rgb{150, 200, 232});
    FillRect(card, 6, 45, 46, 53, Rgb{96, 150, 70});
    FrameRect(card, 5, 6, 47, 54, Rgb{92, 60, 34});
    for (std::int32_t y = 0; y < creature.height; ++y) {
        for (std::int32_t x = 0; x < creature.width; ++x) {
            const Rgb c = PixelAt(creature, x, y);
            if (c.r != kKey.r || c.g != kKey.g || c.b != kKey.b) {
                PutPixel(card, 10 + x, 10 + y, c);
            }
        }
    }
    // Ruled lines for notes and a paw print in the corner.
    for (std::int32_t i = 0; i < 4; ++i) {
        FillRect(card, 54, 14 + i * 10, 92, 15 + i * 10, Rgb{190, 168, 130});
    }
    const Rgb paw{176, 120, 70};
    FillEllipse(card, 86.0f, 51.0f, 4.5f, 3.5f, paw);
    for (float toe : {-4.5f, 0.0f, 4.5f}) {
        FillEllipse(card, 86.0f + toe, toe == 0.0f ? 44.5f : 46.0f, 1.8f, 1.8f, paw);
    }
    KeepOffReservedColours(card);
    return card;
}
