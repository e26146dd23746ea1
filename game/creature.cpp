// One creature's life: loading its own files, its random placement and walk,
// its walking and selection sounds, and how it is drawn.
#include "creature.h"

namespace {

// The card's three labels, as the Shift-JIS bytes the kit's text drawing takes.
// 成体ポビン
const char* const LABEL_ADULT = "\x90\xac\x91\xcc\x83\x7c\x83\x72\x83\x93";
// 親ポビン
const char* const LABEL_PARENT = "\x90\x65\x83\x7c\x83\x72\x83\x93";
// 庶ポビン
const char* const LABEL_COMMON = "\x8f\x8e\x83\x7c\x83\x72\x83\x93";

constexpr std::int32_t SOUND_BUFFERS = 3;
constexpr std::int32_t RING_MARGIN = 9;
constexpr std::int32_t RING_RY = 8;
constexpr std::int32_t DIRECTION_MAX = 3;

} // namespace

Creature::Creature()
{
    step = STEP;
    soundrate = SOUND_RATE;
    selected = 0;
    label1 = LABEL_ADULT;
    label2 = LABEL_PARENT;
    label3 = LABEL_COMMON;
    // A failed load leaves the handle -1 and the sizes at 0; the start-up
    // sees that through HasImages and stops the game.
    sprite = LoadImageFile("pobbin.png");
    QueryImageSize(sprite, &w, &h);
    ringrx = w / 2 + RING_MARGIN;
    ringry = RING_RY;
    card = LoadImageFile("imgcmd.png");
    std::int32_t cardh = 0;
    QueryImageSize(card, &cardw, &cardh);
    walksound = LoadSoundFile("walks2[0].wav", SOUND_BUFFERS);
    picksound = LoadSoundFile("walks2[1].wav", SOUND_BUFFERS);
    ringcolour = MakeColour(171, 155, 253);
}

void Creature::PlaceRandomly(std::int32_t parkw, std::int32_t parkh)
{
    x = RandomUpTo(parkw - w);
    y = RandomUpTo(parkh - h);
}

void Creature::Draw(std::int32_t viewLeft, std::int32_t viewTop) const
{
    DrawImage(x - viewLeft, y - viewTop, sprite, 1);
}

void Creature::DrawRing(std::int32_t viewLeft, std::int32_t viewTop) const
{
    // Centred on the feet: the sprite's middle column, the row below it.
    DrawEllipse(x - viewLeft + w / 2, y - viewTop + h, ringrx, ringry, ringcolour, 1);
}

void Creature::DrawCard(std::int32_t left, std::int32_t offset, std::int32_t viewHeight,
                        std::int32_t topbarHeight, Colour colour) const
{
    const std::int32_t top = topbarHeight + viewHeight + offset;
    DrawImage(left, top, card, 0);
    DrawTextAt(left + cardw, top, label1, colour);
    DrawTextAt(left + cardw, top + LABEL_GAP, label2, colour);
    DrawTextAt(left + cardw, top + 2 * LABEL_GAP, label3, colour);
}

void Creature::Wander(std::int32_t parkw, std::int32_t parkh, std::int32_t frameCounter)
{
    if ((frameCounter + 1) % WALK_EVERY != 0) {
        return;
    }
    const std::int32_t direction = RandomUpTo(DIRECTION_MAX);
    if (direction == 0) {
        y -= step;
    } else if (direction == 1) {
        y += step;
    } else if (direction == 2) {
        x += step;
    } else {
        x -= step;
    }
    // The far-side clamps come last, so a park smaller than the sprite
    // leaves it at the negative far bound.
    if (x < 0) {
        x = 0;
    }
    if (x > parkw - w) {
        x = parkw - w;
    }
    if (y < 0) {
        y = 0;
    }
    if (y > parkh - h) {
        y = parkh - h;
    }
}

void Creature::MaybeWalkSound(std::int32_t multiplier)
{
    // The roll comes first, so the draws stay the same whatever the sound does.
    if (RandomUpTo(multiplier * soundrate) != 0) {
        return;
    }
    // A sound still playing, or one that never loaded (-1), blocks the start.
    if (IsSoundPlaying(walksound) != 0) {
        return;
    }
    StartSound(walksound, KIT_PLAY_ONCE, 1);
}

void Creature::SetSelected(std::int32_t value)
{
    if (selected == 0) {
        StartSound(picksound, KIT_PLAY_ONCE, 1);
    }
    selected = value;
}
