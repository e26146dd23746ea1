// Whole frames on the real kit, read back from the back buffer: the park
// view, top bar, panel and clock box of a first frame; the selected
// creature's ellipse and card.
#include "frame_values.h"
#include "kit.h"
#include "kit_test_hooks.h"
#include "phases.h"
#include "sample_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

constexpr std::uint16_t kGreen = 0x07E0;
// Park 2000 x 1500 under the sample bar (30) and panel (220): the view
// starts at (1000, 750) and the first clamp pulls it to (720, 750).
constexpr std::int32_t kParkW = 2000;
constexpr std::int32_t kParkH = 1500;

std::uint16_t Rgb565(const RgbaPicture& p, std::int32_t x, std::int32_t y)
{
    const std::uint8_t* c = p.At(x, y);
    return static_cast<std::uint16_t>(MakeColour(c[0], c[1], c[2]));
}

// A park whose every pixel tells where it stands, with no pure green and
// no pixel of the ring's colour.
RgbaPicture PatternPark()
{
    RgbaPicture park(kParkW, kParkH);
    for (std::int32_t y = 0; y < kParkH; ++y) {
        for (std::int32_t x = 0; x < kParkW; ++x) {
            park.Set(x, y, static_cast<std::uint8_t>(x % 251), static_cast<std::uint8_t>(y % 241),
                     static_cast<std::uint8_t>((x / 251 + y / 241 * 8) % 128));
        }
    }
    return park;
}

class FramePixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        park = PatternPark();
        ASSERT_TRUE(WritePng(dir.PathOf("park.png"), park, PngLayout::Rgb8, false, &why)) << why;
        topbar = ReadPicture(dir.PathOf("topbar.png"));
        comback = ReadPicture(dir.PathOf("comback.png"));
        card = ReadPicture(dir.PathOf("imgcmd.png"));
        ASSERT_GT(topbar.width, 0);
        ASSERT_GT(comback.width, 0);
        ASSERT_GT(card.width, 0);
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        kit_hooks::UseHeadlessRun();
        ASSERT_EQ(StartKit(), 0);
        kit_hooks::SeedRandom(20261215);
        ASSERT_EQ(StartUp(fv), 0);
    }

    void TearDown() override
    {
        EndKit();
        EXPECT_EQ(chdir(SampleDataDir().c_str()), 0);
    }

    // The phases that follow the input: clamp, counter, drawing.
    void DrawWithoutInput()
    {
        ClampView(fv);
        AdvanceFrameCounter(fv);
        DrawFrame(fv);
    }

    bool UnderSomeSprite(std::int32_t sx, std::int32_t sy, const Creature* besides = nullptr) const
    {
        for (std::int32_t i = 0; i < CREATURE_COUNT; ++i) {
            const Creature& c = fv.creatures[i];
            const std::int32_t left = c.GetX() - fv.viewx;
            const std::int32_t top = c.GetY() - fv.viewy;
            if (&c != besides && InView(fv, c) && sx >= left && sx < left + c.GetW() && sy >= top &&
                sy < top + c.GetH()) {
                return true;
            }
        }
        return false;
    }

    std::int32_t Count(std::uint16_t colour, std::int32_t fromRow, std::int32_t toRow) const
    {
        std::int32_t n = 0;
        for (std::int32_t y = fromRow; y < toRow; ++y) {
            for (std::int32_t x = 0; x < SCREEN_W; ++x) {
                n += kit_hooks::PixelAt(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }

    void ExpectCardWithLabels() const
    {
        const std::int32_t top = fv.paneltop + CARD_X;
        EXPECT_EQ(kit_hooks::PixelAt(CARD_X, top), Rgb565(card, 0, 0));
        EXPECT_EQ(kit_hooks::PixelAt(CARD_X + card.width - 1, top + card.height - 1),
                  Rgb565(card, card.width - 1, card.height - 1));
        for (std::int32_t label = 0; label < 3; ++label) {
            std::int32_t green = 0;
            for (std::int32_t y = top + label * LABEL_GAP; y < top + (label + 1) * LABEL_GAP; ++y) {
                for (std::int32_t x = CARD_X + card.width; x < CARD_X + card.width + 100; ++x) {
                    green += kit_hooks::PixelAt(x, y) == kGreen ? 1 : 0;
                }
            }
            EXPECT_GT(green, 10) << "label " << label + 1;
        }
    }

    SampleDir dir;
    RgbaPicture park;
    RgbaPicture topbar;
    RgbaPicture comback;
    RgbaPicture card;
    FrameValues fv;
};

TEST_F(FramePixels, FirstFrameShowsTheClampedParkBarPanelAndClockBox)
{
    DrawWithoutInput();
    ASSERT_EQ(fv.viewx, 720);
    ASSERT_EQ(fv.viewy, 750);
    ASSERT_EQ(fv.paneltop, SCREEN_H - comback.height);
    std::int32_t parkMismatches = 0;
    std::int32_t parkChecked = 0;
    for (std::int32_t sy = fv.topbarh; sy < fv.paneltop; ++sy) {
        for (std::int32_t sx = 0; sx < SCREEN_W; ++sx) {
            if (!UnderSomeSprite(sx, sy)) {
                ++parkChecked;
                parkMismatches += kit_hooks::PixelAt(sx, sy) !=
                                  Rgb565(park, fv.viewx + sx, fv.viewy + sy - fv.topbarh);
            }
        }
    }
    EXPECT_GT(parkChecked, SCREEN_W * fv.viewh / 2);
    EXPECT_EQ(parkMismatches, 0);
    // The bar above the clock box and below both texts; the panel left and
    // right of the mini-map (no card: nothing is selected).
    std::int32_t frameMismatches = 0;
    for (std::int32_t x = 0; x < SCREEN_W; ++x) {
        for (std::int32_t y : {0, 4, fv.topbarh - 1}) {
            frameMismatches += kit_hooks::PixelAt(x, y) != Rgb565(topbar, x, y);
        }
        if (x < 733 || x > 1018) {
            for (std::int32_t y = fv.paneltop; y < SCREEN_H; ++y) {
                frameMismatches += kit_hooks::PixelAt(x, y) != Rgb565(comback, x, y - fv.paneltop);
            }
        }
    }
    EXPECT_EQ(frameMismatches, 0);
    for (std::int32_t y = 5; y <= 23; ++y) {
        EXPECT_EQ(kit_hooks::PixelAt(20, y), kGreen) << y;
        EXPECT_EQ(kit_hooks::PixelAt(140, y), kGreen) << y;
    }
    for (std::int32_t x = 20; x <= 140; ++x) {
        EXPECT_EQ(kit_hooks::PixelAt(x, 5), kGreen) << x;
        EXPECT_EQ(kit_hooks::PixelAt(x, 23), kGreen) << x;
    }
    EXPECT_NE(kit_hooks::PixelAt(19, 14), kGreen);
    EXPECT_NE(kit_hooks::PixelAt(141, 14), kGreen);
}

TEST_F(FramePixels, SelectedCreatureInViewHasEllipseAndCard)
{
    ClampView(fv);
    // A creature whose feet row lies in the park view, with room for the
    // ellipse on both sides and no other sprite over the spots looked at.
    const std::uint16_t ring = static_cast<std::uint16_t>(MakeColour(171, 155, 253));
    Creature* chosen = nullptr;
    std::int32_t left = 0;
    std::int32_t feet = 0;
    for (std::int32_t i = 0; i < CREATURE_COUNT && chosen == nullptr; ++i) {
        Creature& c = fv.creatures[i];
        left = c.GetX() - fv.viewx;
        feet = c.GetY() - fv.viewy + c.GetH();
        if (InView(fv, c) && feet > fv.topbarh && feet < fv.paneltop && left >= 10 &&
            left + c.GetW() + 9 < SCREEN_W && !UnderSomeSprite(left - 4, feet) &&
            !UnderSomeSprite(left + c.GetW() + 4, feet)) {
            chosen = &c;
        }
    }
    ASSERT_NE(chosen, nullptr) << "no creature fits; try another seed";
    EXPECT_EQ(Count(ring, fv.topbarh, fv.paneltop), 0);
    fv.sel = chosen;
    chosen->SetSelected(1);
    DrawWithoutInput();
    EXPECT_EQ(kit_hooks::PixelAt(left - 4, feet), ring);
    EXPECT_EQ(kit_hooks::PixelAt(left + chosen->GetW() + 4, feet), ring);
    // The ring reaches w / 2 + 9 from the centre and no further.
    EXPECT_NE(kit_hooks::PixelAt(left - 11, feet), ring);
    ExpectCardWithLabels();
}

TEST_F(FramePixels, SelectedCreatureOutOfViewHasCardOnly)
{
    ClampView(fv);
    Creature* chosen = nullptr;
    for (std::int32_t i = 0; i < CREATURE_COUNT && chosen == nullptr; ++i) {
        if (!InView(fv, fv.creatures[i])) {
            chosen = &fv.creatures[i];
        }
    }
    ASSERT_NE(chosen, nullptr) << "no creature out of view; try another seed";
    fv.sel = chosen;
    chosen->SetSelected(1);
    DrawWithoutInput();
    const std::uint16_t ring = static_cast<std::uint16_t>(MakeColour(171, 155, 253));
    EXPECT_EQ(Count(ring, 0, SCREEN_H), 0);
    ExpectCardWithLabels();
}

} // namespace
