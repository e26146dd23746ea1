// Test hooks of the SDL kit: headless drivers, a manual clock, the back
// buffer read back and the kit's counts. The game never includes this.
#pragma once

#include <cstdint>
#include <vector>

namespace kit_hooks {

// SDL's dummy video and audio drivers, for runs without a display or sound
// card; call before StartKit.
void UseDummyDrivers();
// Lets several copies run at once (tests in parallel); call before StartKit.
void DisableInstanceLock();
// Turns the single-instance lock back on.
void EnableInstanceLock();
// ReadMilliseconds returns `ms` plus, if presentsAdvance, 1000/60 ms for
// each present since (frame n reads ms + n * 1000 / 60, summed exactly);
// PresentFrame no longer waits.
void UseManualClock(std::int64_t ms, bool presentsAdvance);
void AdvanceManualClock(std::int64_t ms);
// Back to the real clock and paced presents.
void UseRealClock();
// The usual headless run: dummy drivers, no instance lock and the manual
// clock from `ms`; call before StartKit.
void UseHeadlessRun(std::int64_t ms = 0, bool presentsAdvance = true);
// While on, PresentFrame neither uploads nor shows the frame (it still
// counts for the manual clock), so that the drawing can be timed alone.
void SkipPresents(bool skip);
// While on, a window of another size than 1280 x 800 is filled by SDL's
// own nearest-pixel stretch, so that the benchmark can weigh the filtered
// present against it.
void ForceNearestScaling(bool force);
// The window's size under SDL's dummy video driver (1280 x 800 unless
// set), so that the scaled present can be read back; call before StartKit.
void UseHeadlessWindowSize(std::int32_t width, std::int32_t height);

// The back buffer, 1280 x 800 RGB565 pixels, rows top to bottom.
const std::vector<std::uint16_t>& BackBuffer();
std::uint16_t PixelAt(std::int32_t x, std::int32_t y);
std::int32_t LiveImages();
// How many image and sample files have been decoded since the program began.
std::int64_t ImageDecodes();
std::int64_t SampleDecodes();
// Reseeds the kit's generator, so that a test knows its sequence.
void SeedRandom(std::uint32_t seed);
// The colour a presented pixel has in the window (software renderers
// only); false where it cannot be read.
bool WindowPixel(std::int32_t x, std::int32_t y, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b);
// The window's size in pixels, 0 x 0 without one.
void WindowSize(std::int32_t* width, std::int32_t* height);

} // namespace kit_hooks
