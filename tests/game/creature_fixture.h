// A park with 25 creatures built on the fake kit, for the tests of the
// creatures, the pointer and the mini-map.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_kit.h"
#include "phases.h"

// The labels as the kit receives them (Shift-JIS).
inline const std::string LABEL1_SJIS = "\x90\xac\x91\xcc\x83\x7c\x83\x72\x83\x93";
inline const std::string LABEL2_SJIS = "\x90\x65\x83\x7c\x83\x72\x83\x93";
inline const std::string LABEL3_SJIS = "\x8f\x8e\x83\x7c\x83\x72\x83\x93";

// The two images every creature loads: a sprite (31 x 40 unless given) and
// a card 100 wide.
inline void AddCreatureImages(std::int32_t spriteW = 31, std::int32_t spriteH = 40)
{
    fake::AddImageFile("pobbin.png", spriteW, spriteH);
    fake::AddImageFile("imgcmd.png", 100, 60);
}

// The images and both sounds, all but `missing`.
inline void AddCreatureFiles(std::int32_t spriteW = 31, std::int32_t spriteH = 40,
                             const std::string& missing = "")
{
    if (missing != "pobbin.png") {
        fake::AddImageFile("pobbin.png", spriteW, spriteH);
    }
    if (missing != "imgcmd.png") {
        fake::AddImageFile("imgcmd.png", 100, 60);
    }
    for (const char* name : {"walks2[0].wav", "walks2[1].wav"}) {
        if (missing != name) {
            fake::AddSoundFile(name);
        }
    }
}

// Sets a creature's corner through its own placement, as the kit's next two
// random numbers.
inline void PlaceAt(Creature& c, std::int32_t x, std::int32_t y, std::int32_t parkw = 2560,
                    std::int32_t parkh = 1600)
{
    fake::QueueRandom(x);
    fake::QueueRandom(y);
    c.PlaceRandomly(parkw, parkh);
}

class ParkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake::Reset();
        // Nonzero rolls: no walking sound unless a test asks for one.
        fake::SetRandomFallback(1);
        AddCreatureFiles();
        SetLayout(40, 220);
        fv.parkw = 2560;
        fv.parkh = 1600;
        fv.green = MakeColour(0, 255, 0);
        fv.creatures.reset(new Creature[CREATURE_COUNT]);
        // Every creature far off in the park's bottom-right corner.
        for (std::int32_t k = 0; k < CREATURE_COUNT; ++k) {
            PlaceAt(fv.creatures[k], 2500, 1500);
        }
        fake::ClearLog();
    }

    void SetLayout(std::int32_t topbarh, std::int32_t combackh)
    {
        fv.topbarh = topbarh;
        fv.combackh = combackh;
        fv.paneltop = SCREEN_H - combackh;
        fv.viewh = SCREEN_H - combackh - topbarh;
    }

    Creature& C(std::int32_t k) { return fv.creatures[k]; }

    // Every flag cleared (silently, as the scan's miss does) and no `sel`.
    void Unselect()
    {
        for (std::int32_t k = 0; k < CREATURE_COUNT; ++k) {
            if (C(k).IsSelected() != 0) {
                C(k).SetSelected(0);
            }
        }
        fv.sel = nullptr;
    }

    std::int32_t SelIndex() const
    {
        return fv.sel == nullptr ? -1 : static_cast<std::int32_t>(fv.sel - fv.creatures.get());
    }

    FrameValues fv;
};
