// One wandering creature: where it stands, its own sprite, card and sounds,
// its selection flag and the ring drawn under its feet while selected.
#pragma once

#include <cstdint>

#include "kit.h"

constexpr std::int32_t STEP = 7;
constexpr std::int32_t SOUND_RATE = 8;
constexpr std::int32_t CREATURE_COUNT = 25;
constexpr std::int32_t WALK_EVERY = 10;
constexpr std::int32_t CARD_X = 19;
constexpr std::int32_t LABEL_GAP = 15;

class Creature {
public:
    // Loads this creature's own sprite, card and two sounds.
    Creature();

    void PlaceRandomly(std::int32_t parkw, std::int32_t parkh);

    std::int32_t GetX() const { return x; }
    std::int32_t GetY() const { return y; }
    std::int32_t GetW() const { return w; }
    std::int32_t GetH() const { return h; }
    std::int32_t IsSelected() const { return selected; }
    // 1 when both the sprite and the card loaded; without them the sizes
    // the walk, the click and the card rely on would be missing.
    std::int32_t HasImages() const { return sprite != -1 && card != -1 ? 1 : 0; }

    void Draw(std::int32_t viewLeft, std::int32_t viewTop) const;
    void DrawRing(std::int32_t viewLeft, std::int32_t viewTop) const;
    void DrawCard(std::int32_t left, std::int32_t offset, std::int32_t viewHeight,
                  std::int32_t topbarHeight, Colour colour) const;

    void Wander(std::int32_t parkw, std::int32_t parkh, std::int32_t frameCounter);
    void MaybeWalkSound(std::int32_t multiplier);
    void SetSelected(std::int32_t value);

private:
    std::int32_t x = 0;
    std::int32_t y = 0;
    ImageHandle sprite = -1;
    std::int32_t step = 0;
    std::int32_t soundrate = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t cardw = 0;
    std::int32_t selected = 0;
    std::int32_t ringrx = 0;
    std::int32_t ringry = 0;
    const char* label1 = "";
    const char* label2 = "";
    const char* label3 = "";
    ImageHandle card = -1;
    SoundHandle walksound = -1;
    SoundHandle picksound = -1;
    Colour ringcolour = 0;
};
