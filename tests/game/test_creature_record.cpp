// A creature's construction, placement and drawing operations.
#include <set>
#include <utility>

#include "creature_fixture.h"

namespace {

// Returns the argument at `index` of a logged call; for example, Arg("DrawImage(0,0,6,1)", 2) is
// "6". The entry must have that many arguments.
std::string Arg(const std::string& entry, std::size_t index)
{
    std::size_t start = entry.find('(') + 1;
    for (std::size_t i = 0; i < index; ++i) {
        start = entry.find(',', start) + 1;
    }
    return entry.substr(start, entry.find_first_of(",)", start) - start);
}

// The fake hands out image handles in load order, so the sprite is 0 and the card is 1. The width
// and height come from the sprite's size query.
TEST(CreatureRecord, ConstructionLoadsItsOwnFilesInOrderAndDrawsNoNumber)
{
    fake::Reset();
    AddCreatureFiles();
    Creature c;
    const std::vector<std::string> expected = {
        "LoadImageFile(pobbin.png)",        "QueryImageSize(0)",
        "LoadImageFile(imgcmd.png)",        "QueryImageSize(1)",
        "LoadSoundFile(walks2[0].wav,3)",   "LoadSoundFile(walks2[1].wav,3)",
        "MakeColour(171,155,253)",
    };
    EXPECT_EQ(fake::Log(), expected);
    EXPECT_EQ(c.GetW(), 31);
    EXPECT_EQ(c.GetH(), 40);
    EXPECT_EQ(c.IsSelected(), 0);
    EXPECT_EQ(c.HasImages(), 1);
}

// SetUp built 25 creatures with two images each. With every roll 0, each creature starts its
// walking sound, and selecting from a clear flag starts its selection sound, giving 50 StartSound
// entries.
TEST_F(ParkTest, TwentyFiveCreaturesHoldFiftyImagesAndFiftySoundsAllDifferent)
{
    EXPECT_EQ(fake::LiveImages(), 50);
    fake::SetRandomFallback(0);
    for (std::int32_t k = 0; k < CREATURE_COUNT; ++k) {
        C(k).Draw(0, 0);
        C(k).DrawCard(0, 0, 0, 0, 0);
        C(k).SetSelected(1);
        C(k).MaybeWalkSound(60);
    }
    std::set<std::string> images;
    for (const std::string& e : fake::LogOf("DrawImage")) {
        // Argument 2 of the DrawImage logged by both Draw and DrawCard is the image handle.
        images.insert(Arg(e, 2));
    }
    std::set<std::string> sounds;
    for (const std::string& e : fake::LogOf("StartSound")) {
        sounds.insert(Arg(e, 0));
    }
    // Fifty distinct values show that no two creatures share a handle, and none of them is -1, the
    // handle a missing file gets.
    EXPECT_EQ(images.size(), 50u);
    EXPECT_EQ(sounds.size(), 50u);
    EXPECT_EQ(images.count("-1"), 0u);
    EXPECT_EQ(sounds.count("-1"), 0u);
}

// A missing sprite leaves both sizes at 0. A missing card keeps the sprite's 31 x 40 but still
// clears HasImages. A missing sound leaves HasImages at 1.
TEST(CreatureRecord, MissingImageLeavesSizesAtZeroAndIsReported)
{
    struct Case {
        const char* missing;
        std::int32_t hasImages;
        std::int32_t w;
        std::int32_t h;
    };
    const Case cases[] = {
        {"pobbin.png", 0, 0, 0},
        {"imgcmd.png", 0, 31, 40},
        {"walks2[0].wav", 1, 31, 40},
        {"walks2[1].wav", 1, 31, 40},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.missing);
        fake::Reset();
        AddCreatureFiles(31, 40, tc.missing);
        Creature c;
        EXPECT_EQ(c.HasImages(), tc.hasImages);
        EXPECT_EQ(c.GetW(), tc.w);
        EXPECT_EQ(c.GetH(), tc.h);
        // Construction still runs all its steps.
        EXPECT_EQ(fake::LogOf("LoadImageFile,LoadSoundFile,MakeColour").size(), 5u);
    }
}

// The maximum passed to each draw is the park size minus the sprite size, 2560 - 31 = 2529 and
// 1600 - 40 = 1560, with x drawn before y.
TEST(CreatureRecord, PlacementDrawsXThenYOverTheWholeRange)
{
    struct Case {
        std::int32_t parkw;
        std::int32_t parkh;
        std::int32_t qx;
        std::int32_t qy;
        std::vector<std::string> draws;
        std::int32_t x;
        std::int32_t y;
    };
    const Case cases[] = {
        {2560, 1600, 2529, 1560, {"RandomUpTo(2529)", "RandomUpTo(1560)"}, 2529, 1560},
        {2560, 1600, 0, 0, {"RandomUpTo(2529)", "RandomUpTo(1560)"}, 0, 0},
        // A sprite exactly the park's size has one place only.
        {31, 40, 5, 5, {"RandomUpTo(0)", "RandomUpTo(0)"}, 0, 0},
        // A park smaller than the sprite passes the negative maximum as it is.
        {20, 30, 5, 5, {"RandomUpTo(-11)", "RandomUpTo(-10)"}, 0, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.parkw);
        fake::Reset();
        AddCreatureFiles();
        Creature c;
        fake::ClearLog();
        fake::QueueRandom(tc.qx);
        fake::QueueRandom(tc.qy);
        c.PlaceRandomly(tc.parkw, tc.parkh);
        // In the last two cases 5 was queued, yet both coordinates come out as 0.
        EXPECT_EQ(fake::Log(), tc.draws);
        EXPECT_EQ(c.GetX(), tc.x);
        EXPECT_EQ(c.GetY(), tc.y);
    }
}

// The sprite is drawn at the park point minus the view corner, 400 - 300 = 100 and 500 - 300 =
// 200. The ring's centre lies w / 2 across and h down from there, with a horizontal radius of 9 +
// w / 2 in integer division and a height of 8. So w 31 gives (115,240) with radius 24, and w 1
// gives (5,6) with radius 9.
TEST(CreatureRecord, SpriteAndRingStandAtTheViewRelativePoint)
{
    struct Case {
        std::int32_t w;
        std::int32_t h;
        std::int32_t x;
        std::int32_t y;
        std::int32_t viewx;
        std::int32_t viewy;
        std::string sprite;
        std::string ring;
    };
    // The fake's RGB565 value of (171, 155, 253).
    const Case cases[] = {
        {31, 40, 400, 500, 300, 300, "DrawImage(100,200,0,1)", "DrawEllipse(115,240,24,8,44255,1)"},
        {32, 40, 0, 0, 0, 0, "DrawImage(0,0,0,1)", "DrawEllipse(16,40,25,8,44255,1)"},
        {33, 10, 10, 20, 30, 40, "DrawImage(-20,-20,0,1)", "DrawEllipse(-4,-10,25,8,44255,1)"},
        {1, 1, 5, 5, 0, 0, "DrawImage(5,5,0,1)", "DrawEllipse(5,6,9,8,44255,1)"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.w);
        fake::Reset();
        AddCreatureFiles(tc.w, tc.h);
        Creature c;
        PlaceAt(c, tc.x, tc.y);
        fake::ClearLog();
        c.Draw(tc.viewx, tc.viewy);
        c.DrawRing(tc.viewx, tc.viewy);
        EXPECT_EQ(fake::Log(), (std::vector<std::string>{tc.sprite, tc.ring}));
    }
}

// The labels start 100 to the right of the card's x, the card's width, at 19 + 100 = 119, and each
// steps down 15 from the one above.
TEST_F(ParkTest, CardStandsInThePanelWithItsLabelsToTheRight)
{
    C(0).DrawCard(CARD_X, CARD_X, fv.viewh, fv.topbarh, fv.green);
    const std::string g = std::to_string(fv.green);
    const std::vector<std::string> expected = {
        "DrawImage(19,599,1,0)",
        "DrawTextAt(119,599," + LABEL1_SJIS + "," + g + ")",
        "DrawTextAt(119,614," + LABEL2_SJIS + "," + g + ")",
        "DrawTextAt(119,629," + LABEL3_SJIS + "," + g + ")",
    };
    EXPECT_EQ(fake::Log(), expected);
}

} // namespace
