// The test hooks over the kit's state.
#include "kit_test_hooks.h"

#include "base/back_buffer.h"
#include "base/hook_settings.h"
#include "base/kit_state.h"
#include "base/screen_size.h"
#include "images/kit_images.h"
#include "kit_time.h"
#include "sound/kit_sound.h"
#include "display/frame_upload.h"

#include <cstdlib>
#include <cstring>

namespace kit_hooks {

void UseDummyDrivers()
{
    // The third argument 1 overwrites any driver already in the environment; SDL reads these when
    // its subsystems start, hence before StartKit.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void DisableInstanceLock()
{
    // Read by StartKit, which then skips AcquireInstanceLock.
    kit::Hooks().useInstanceLock = false;
}

void EnableInstanceLock()
{
    kit::Hooks().useInstanceLock = true;
}

void UseManualClock(std::int64_t ms, bool presentsAdvance)
{
    // The present count restarts at zero: with ms 1000 and presents advancing, three presents
    // later ReadMilliseconds gives 1000 + 3 * 1000 / 60 = 1050.
    kit::HookSettings& hooks = kit::Hooks();
    hooks.manualClock = true;
    hooks.presentAdvancesClock = presentsAdvance;
    hooks.manualBaseMs = ms;
    hooks.manualPresents = 0;
}

void AdvanceManualClock(std::int64_t ms)
{
    // Only the base moves; the present count is kept, so frames already shown still count toward
    // the reading.
    kit::Hooks().manualBaseMs += ms;
}

void UseRealClock()
{
    // The base and the present count are left as they were; a later UseManualClock sets both
    // again.
    kit::Hooks().manualClock = false;
}

void UseHeadlessRun(std::int64_t ms, bool presentsAdvance)
{
    // Each step only sets state, so the order does not matter, but all of it must come before
    // StartKit.
    UseDummyDrivers();
    DisableInstanceLock();
    UseManualClock(ms, presentsAdvance);
}

void SkipPresents(bool skip)
{
    kit::Hooks().skipPresents = skip;
}

void PresentWholeFrames(bool whole)
{
    kit::Hooks().wholePresents = whole;
}

void PresentThroughTexture(bool texture)
{
    kit::Hooks().textureOnly = texture;
}

void UseHeadlessWindowSize(std::int32_t width, std::int32_t height)
{
    // Only stored here; both values are read elsewhere.
    kit::Hooks().headlessWidth = width;
    kit::Hooks().headlessHeight = height;
}

const std::vector<std::uint16_t>& BackBuffer()
{
    return kit::FinishedFrame();
}

std::uint16_t PixelAt(std::int32_t x, std::int32_t y)
{
    // Outside the picture the answer is 0, the same as a black pixel, so a test cannot tell the
    // two apart.
    if (x < 0 || y < 0 || x >= kit::kScreenWidth || y >= kit::kScreenHeight) {
        return 0;
    }
    // Row-major, 1280 pixels a row: (2, 1) is element 1282.
    return kit::FinishedFrame()[static_cast<std::size_t>(y) * kit::kScreenWidth +
                                static_cast<std::size_t>(x)];
}

std::int32_t LiveImages()
{
    return kit::LiveImageTotal();
}

std::int64_t ImageDecodes()
{
    return kit::ImageDecodeTotal();
}

std::int64_t SampleDecodes()
{
    return kit::SampleDecodeTotal();
}

void SeedRandom(std::uint32_t seed)
{
    kit::SeedRandom(seed);
}

bool WindowPixel(std::int32_t x, std::int32_t y, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b)
{
    SDL_Window* window = kit::Kit().window;
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    // Only 4-byte pixels are read; rows are stepped by pitch, which can exceed width times four,
    // and memcpy avoids an unaligned read.
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h ||
        surface->format->BytesPerPixel != 4) {
        return false;
    }
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + x * 4, sizeof value);
    SDL_GetRGB(value, surface->format, r, g, b);
    return true;
}

bool WindowSurface(std::vector<std::uint32_t>* pixels, std::uint32_t* format)
{
    SDL_Window* window = kit::Kit().window;
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        return false;
    }
    // Rows are copied without their pitch padding, so the result is packed width by height; the
    // pixel format goes back with it for decoding.
    pixels->resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    for (std::int32_t y = 0; y < surface->h; ++y) {
        std::memcpy(pixels->data() + static_cast<std::ptrdiff_t>(y) * surface->w,
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    }
    *format = surface->format->format;
    return true;
}

std::vector<WindowRect> SentRects()
{
    std::vector<WindowRect> rects;
    // Copied field for field, in the order kit::SentRects gives them.
    for (const SDL_Rect& rect : kit::SentRects()) {
        rects.push_back(WindowRect{rect.x, rect.y, rect.w, rect.h});
    }
    return rects;
}

void WindowSize(std::int32_t* width, std::int32_t* height)
{
    int w = 0;
    int h = 0;
    // Without a window both stay 0, as the header promises.
    if (kit::Kit().window != nullptr) {
        SDL_GetWindowSize(kit::Kit().window, &w, &h);
    }
    *width = w;
    *height = h;
}

} // namespace kit_hooks
