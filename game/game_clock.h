// The play clock: 24 minutes of play, shown as remaining or elapsed time in
// a box in the top bar; a click on the box switches the display.
#pragma once

#include <cstdint>

#include "kit.h"

class GameClock {
public:
    GameClock();
    // 1 while less than the limit has passed since construction, else 0.
    std::int32_t IsRunning() const;
    // Flips the display mode when (x, y) lies in the box, edges included.
    void HandleClick(std::int32_t x, std::int32_t y);
    // Recomputes the shown time from a fresh reading of the counter.
    void Update();
    // Update, then the box outline and the text, in the given colour.
    void Draw(Colour colour);

    // Read-only views for tests and the drawing.
    std::int32_t Shown() const { return shown; }
    std::int32_t Minutes() const { return min; }
    std::int32_t Seconds() const { return sec; }
    std::int32_t TotalSeconds() const { return totalsec; }
    std::int32_t Countdown() const { return countdown; }
    char Sign() const { return sign; }
    std::int32_t LimitMs() const { return limitms; }

private:
    // Milliseconds since start, taken modulo 2^31 so that a counter restart
    // between start and now still gives the true elapsed time.
    std::int32_t Elapsed() const;

    std::int32_t start = 0;
    std::int32_t totalsec = 0;
    std::int32_t shown = 0;
    std::int32_t limitmin = 24;
    std::int32_t limitms = 0;
    std::int32_t min = 0;
    std::int32_t sec = 0;
    std::int32_t countdown = 1;
    char sign = '-';
    std::int32_t boxx = 20;
    std::int32_t boxy = 5;
    std::int32_t boxw = 120;
    std::int32_t boxh = 18;
};
