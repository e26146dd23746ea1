// The game's own loop on the real kit on a virtual X server of each screen
// size: presents a second and the CPU of the game and of the X server, with
// presents of what changed and with the whole-frame hook, the pointer at
// rest or held in an edge band.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace bench {

struct LoopFigures {
    double seconds = 0.0;
    std::size_t presents = 0;
    double perSecond = 0.0;
    double longestMs = 0.0;
    std::size_t over20Ms = 0;
    // Percent of one core over the measured seconds.
    double cpuPercent = 0.0;
    double serverCpuPercent = 0.0;
};

struct SizeFigures {
    int width = 0;
    int height = 0;
    LoopFigures rest;
    LoopFigures restWhole;
    LoopFigures scroll;
    LoopFigures scrollWhole;
};

// The screen sizes measured, 1280 x 800 first.
inline constexpr int kScreenSizes[][2] = {
    {1280, 800}, {1280, 1024}, {1920, 1080}, {2560, 1440}, {3840, 2160}};

// Runs the game on an Xvfb of each size: `seconds` with the pointer at rest
// and half as long scrolling, each with and without the whole-frame hook,
// after a second of start-up that is not counted. False (with a line on
// stderr) when a server or the game does not start.
bool MeasureScreenSizes(const char* xvfb, double seconds, std::vector<SizeFigures>* sizes);

} // namespace bench
