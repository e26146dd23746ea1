// The view test and the three creature layers: ring, sprites and info card.
#include "creature_fixture.h"

namespace {

// The view corner at (500,300) lets cases place a creature on either side of every bound.
class CreatureLayers : public ParkTest {
protected:
    void SetUp() override
    {
        ParkTest::SetUp();
        fv.viewx = 500;
        fv.viewy = 300;
    }
};

// The test uses only the creature's corner and ignores the sprite size. Offsets of 0 to 1280
// across and 0 to 540 down from the view corner count as in view, and one more in either direction
// does not.
TEST_F(CreatureLayers, ViewTestTakesTheCornerWithAllBoundsIncluded)
{
    const struct {
        std::int32_t dx;
        std::int32_t dy;
        bool in;
    } cases[] = {
        {0, 0, true},      {1280, 0, true},  {1281, 0, false}, {-1, 0, false},
        {0, 540, true},    {0, 541, false},  {0, -1, false},   {1280, 540, true},
        {-1, 540, false},  {640, 270, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.dx) + "," + std::to_string(tc.dy));
        PlaceAt(C(0), fv.viewx + tc.dx, fv.viewy + tc.dy);
        EXPECT_EQ(InView(fv, C(0)), tc.in);
    }
}

// Creature 3 sits on the view corner and creature 7 on its far corner, while 10 is one pixel left
// and 12 one pixel below. The rest stay at (2500,1500), past 1780 across, so only 3 and 7 are
// drawn, each at its view-relative point.
TEST_F(CreatureLayers, SpritesOfCreaturesInViewAreDrawnInIndexOrder)
{
    PlaceAt(C(3), 500, 300);
    PlaceAt(C(7), 1780, 840);
    PlaceAt(C(10), 499, 300);
    PlaceAt(C(12), 900, 841);
    fake::ClearLog();
    DrawCreatureSprites(fv);
    // Creature k's sprite is image 2k.
    EXPECT_EQ(fake::Log(),
              (std::vector<std::string>{"DrawImage(0,0,6,1)", "DrawImage(1280,540,14,1)"}));
}

// The ring needs `sel` set and in view, while the card needs `sel` alone and draws one image plus
// three labels. The flag without `sel` draws neither.
TEST_F(CreatureLayers, RingNeedsTheViewTestCardDoesNotBothFollowSelAlone)
{
    const struct {
        const char* name;
        std::int32_t sel;
        std::int32_t x;
        std::size_t rings;
        std::size_t cards;
    } cases[] = {
        {"none selected, one flagged", -1, 600, 0, 0},
        {"selected in view", 3, 600, 1, 1},
        {"selected left of view", 3, 499, 0, 1},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        PlaceAt(C(3), tc.x, 400);
        C(3).SetSelected(1);
        fv.sel = tc.sel < 0 ? nullptr : &C(tc.sel);
        fake::ClearLog();
        DrawSelectionRing(fv);
        DrawInfoCard(fv);
        EXPECT_EQ(fake::LogOf("DrawEllipse").size(), tc.rings);
        EXPECT_EQ(fake::LogOf("DrawImage").size(), tc.cards);
        EXPECT_EQ(fake::LogOf("DrawTextAt").size(), 3 * tc.cards);
    }
}

} // namespace
