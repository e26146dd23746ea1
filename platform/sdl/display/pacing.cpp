// Frame pacing. A requested vsync may silently not happen (software
// renderers, virtual X servers, some drivers), so the retrace is trusted
// only where the mode says about 60 Hz and the first presents agree;
// everywhere else the clock keeps the beat.
#include "pacing.h"

#include "video_drivers.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace kit {

namespace {

// Presents whose intervals decide whether the retrace wait is real.
constexpr int kSkippedPresents = 5;
constexpr int kMeasuredPresents = 30;

struct Pacing {
    bool byRetrace = false;
    int presents = 0;
    std::uint64_t measureStart = 0;
    std::uint64_t deadline = 0;
};

Pacing pacing;

// The retrace paces only a renderer that promises it on a display of about 60 Hz.
bool RetraceLooksUsable(SDL_Window* window, SDL_Renderer* renderer)
{
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(renderer, &info);
    SDL_DisplayMode mode {};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (IsHeadlessDriver() || (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) != 0 || display < 0 ||
        SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return false;
    }
    return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

std::uint64_t Now()
{
    return SDL_GetPerformanceCounter();
}

void SleepUntil(std::uint64_t deadline)
{
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t spin = frequency / 4000;
    std::uint64_t now = Now();
    if (now + spin < deadline) {
        const double seconds = static_cast<double>(deadline - now - spin) / static_cast<double>(frequency);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    // The last quarter of a millisecond, which a sleep would overshoot.
    while (Now() < deadline) {
    }
}

} // namespace

void StartPacing(SDL_Window* window, SDL_Renderer* renderer)
{
    pacing = Pacing{};
    pacing.byRetrace = RetraceLooksUsable(window, renderer);
}

bool PacesByRetrace()
{
    return pacing.byRetrace;
}

void PaceByClock()
{
    const std::uint64_t period = SDL_GetPerformanceFrequency() / 60;
    const std::uint64_t now = Now();
    if (pacing.deadline == 0 || now > pacing.deadline + period) {
        // First frame, or a long stall: start the beat again from now.
        pacing.deadline = now + period;
    }
    SleepUntil(pacing.deadline);
    pacing.deadline += period;
}

void CheckRetrace()
{
    ++pacing.presents;
    if (pacing.presents == kSkippedPresents) {
        pacing.measureStart = Now();
    }
    if (pacing.presents != kSkippedPresents + kMeasuredPresents) {
        return;
    }
    const double seconds = static_cast<double>(Now() - pacing.measureStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const double interval = seconds * 1000.0 / kMeasuredPresents;
    if (interval < 15.5 || interval > 18.0) {
        pacing.byRetrace = false;
    }
}

} // namespace kit
