// The creature phase of every frame and the three creature layers of the
// drawing: the selection ring, the sprites and the info card.
#include "phases.h"

namespace {

// With the creature's own factor of 8 this gives a roll of 0..480.
constexpr std::int32_t WALK_SOUND_MULTIPLIER = 60;

} // namespace

void CreaturePhase(FrameValues& fv)
{
    for (std::int32_t k = 0; k < CREATURE_COUNT; ++k) {
        Creature& c = fv.creatures[k];
        c.Wander(fv.parkw, fv.parkh, fv.frame);
        c.MaybeWalkSound(WALK_SOUND_MULTIPLIER);
    }
}

bool InView(const FrameValues& fv, const Creature& c)
{
    const std::int32_t x = c.GetX();
    const std::int32_t y = c.GetY();
    return fv.viewx <= x && x <= fv.viewx + SCREEN_W && fv.viewy <= y && y <= fv.viewy + fv.viewh;
}

void DrawSelectionRing(const FrameValues& fv)
{
    if (fv.sel != nullptr && InView(fv, *fv.sel)) {
        fv.sel->DrawRing(fv.viewx, fv.viewy);
    }
}

void DrawCreatureSprites(const FrameValues& fv)
{
    for (std::int32_t k = 0; k < CREATURE_COUNT; ++k) {
        const Creature& c = fv.creatures[k];
        if (InView(fv, c)) {
            c.Draw(fv.viewx, fv.viewy);
        }
    }
}

void DrawInfoCard(const FrameValues& fv)
{
    // No view test: the card shows wherever the selected creature is.
    if (fv.sel != nullptr) {
        fv.sel->DrawCard(CARD_X, CARD_X, fv.viewh, fv.topbarh, fv.green);
    }
}
