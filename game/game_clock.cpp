// The play clock: elapsed time against the 24-minute limit, its display as
// remaining or elapsed time, and the click that switches between the two.
#include "game_clock.h"

#include <cstdint>

#include "kit.h"

GameClock::GameClock() : start(ReadMilliseconds()), limitms(limitmin * 60 * 1000)
{
}

std::int32_t GameClock::Elapsed() const
{
    // Both readings are 31-bit; unsigned arithmetic keeps the difference
    // defined, and the mask folds a counter restart back into range.
    const std::uint32_t now = static_cast<std::uint32_t>(ReadMilliseconds());
    return static_cast<std::int32_t>((now - static_cast<std::uint32_t>(start)) & 0x7FFFFFFFu);
}

std::int32_t GameClock::IsRunning() const
{
    return Elapsed() < limitms ? 1 : 0;
}

void GameClock::HandleClick(std::int32_t x, std::int32_t y)
{
    if (x < boxx || x > boxx + boxw || y < boxy || y > boxy + boxh) {
        return;
    }
    countdown = countdown == 0 ? 1 : 0;
}

void GameClock::Update()
{
    shown = Elapsed();
    if (countdown == 1) {
        sign = '-';
        shown = limitms - shown;
    }
    if (countdown == 0) {
        sign = ' ';
    }
    totalsec = (shown - shown % 1000) / 1000;
    sec = totalsec % 60;
    min = (totalsec - sec) / 60;
}

void GameClock::Draw(Colour colour)
{
    Update();
    // The outline's right and bottom are exclusive, so it runs along the
    // very border of the inclusive hit box.
    DrawRectangle(boxx, boxy, boxx + boxw + 1, boxy + boxh + 1, colour, 0);
    DrawTextFormatted(boxx, boxy, colour, "Time %c%02d:%02d", sign, min, sec);
}
