// The window and renderer, and PresentFrame: upload the RGB565 back buffer,
// then wait for the retrace, or pace by the clock where the retrace wait is
// not honoured.
#include "kit.h"

#include "base/complaints.h"
#include "base/hook_settings.h"
#include "base/kit_state.h"
#include "frame_convert.h"
#include "frame_upload.h"
#include "kit_display.h"
#include "window_fit.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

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

// A GL stack that draws on the CPU costs far more per frame than SDL's
// own software renderer.
bool RunsOnSoftwareGl(SDL_Renderer* renderer)
{
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(renderer, &info);
    if (info.name == nullptr || std::strncmp(info.name, "opengl", 6) != 0 ||
        SDL_GL_GetCurrentContext() == nullptr) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) {
        return false;
    }
    const unsigned int glRenderer = 0x1F01;
    const unsigned char* name = getString(glRenderer);
    if (name == nullptr) {
        return false;
    }
    const char* text = reinterpret_cast<const char*>(name);
    return std::strstr(text, "llvmpipe") != nullptr || std::strstr(text, "softpipe") != nullptr ||
           std::strstr(text, "swrast") != nullptr || std::strstr(text, "Software") != nullptr;
}

// Without a render node there is no GPU, and GL can only be software.
bool HasGpu()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return false;
}

SDL_Renderer* MakeRenderer(SDL_Window* window)
{
    if (!kit::IsHeadlessDriver() && HasGpu()) {
        SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer != nullptr && !RunsOnSoftwareGl(renderer)) {
            return renderer;
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
    }
    // SDL would otherwise back the software renderer's window surface with
    // a GL texture, which is the very cost this path avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    return renderer;
}

// RGB565 where a GPU converts it; on a software renderer the window's own
// 32-bit format, filled by table, so that the renderer's copy is plain.
std::uint32_t PickTextureFormat(SDL_Window* window, SDL_Renderer* renderer)
{
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(renderer, &info);
    const std::uint32_t windowFormat = SDL_GetWindowPixelFormat(window);
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 && !kit::ConversionTable(windowFormat).empty()) {
        return windowFormat;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565) {
            return SDL_PIXELFORMAT_RGB565;
        }
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (!kit::ConversionTable(info.texture_formats[i]).empty()) {
            return info.texture_formats[i];
        }
    }
    return static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
}

// The retrace paces only a renderer that promises it on a display of about 60 Hz.
bool RetraceLooksUsable(SDL_Window* window, SDL_Renderer* renderer)
{
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(renderer, &info);
    SDL_DisplayMode mode {};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (kit::IsHeadlessDriver() || (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0 ||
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

// After a few presents, checks that the retrace wait really gives ~16.7 ms.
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

} // namespace

namespace kit {

bool IsHeadlessDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr &&
           (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

bool OpenDisplay()
{
    KitState& k = Kit();
    // Headless there is no desktop to fill; a plain window keeps the
    // present free of scaling, unless a test asks for another size.
    const bool headless = IsHeadlessDriver();
    const Uint32 flags = headless ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = headless ? Hooks().headlessWidth : kScreenWidth;
    const int height = headless ? Hooks().headlessHeight : kScreenHeight;
    k.window = SDL_CreateWindow("Pobbin Park", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                width, height, flags);
    if (k.window == nullptr) {
        Complain(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    if (!headless) {
        CoverDisplay(k.window);
    }
    k.renderer = MakeRenderer(k.window);
    if (k.renderer == nullptr) {
        Complain(std::string("cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    // The letterbox bars are cleared to this.
    SDL_SetRenderDrawColor(k.renderer, 0, 0, 0, 255);
    k.textureFormat = PickTextureFormat(k.window, k.renderer);
    k.toTexture.clear();
    if (k.textureFormat != SDL_PIXELFORMAT_RGB565) {
        k.toTexture = ConversionTable(k.textureFormat);
    }
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(k.renderer, &info);
    k.softwareRenderer = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    k.texture = SDL_CreateTexture(k.renderer, k.textureFormat, SDL_TEXTUREACCESS_STREAMING,
                                  kScreenWidth, kScreenHeight);
    if (k.texture == nullptr) {
        Complain(std::string("cannot make the screen texture: ") + SDL_GetError());
        return false;
    }
    k.letterbox = Letterbox{};
    RefreshLetterbox();
    k.globalMouse = !IsHeadlessDriver();
    pacing = Pacing{};
    pacing.byRetrace = RetraceLooksUsable(k.window, k.renderer);
    return true;
}

void CloseDisplay()
{
    KitState& k = Kit();
    if (k.texture != nullptr) {
        SDL_DestroyTexture(k.texture);
        k.texture = nullptr;
    }
    if (k.renderer != nullptr) {
        SDL_DestroyRenderer(k.renderer);
        k.renderer = nullptr;
    }
    if (k.window != nullptr) {
        SDL_DestroyWindow(k.window);
        k.window = nullptr;
    }
    k.toTexture.clear();
    k.toTexture.shrink_to_fit();
    k.letterbox = Letterbox{};
    ResetUpload();
}

} // namespace kit

std::int32_t PresentFrame()
{
    kit::KitState& k = kit::Kit();
    kit::HookSettings& hooks = kit::Hooks();
    if (k.renderer == nullptr) {
        return 0;
    }
    if (hooks.manualClock && hooks.presentAdvancesClock) {
        ++hooks.manualPresents;
    }
    // A benchmark of the drawing alone still lets the manual clock count the frame.
    if (hooks.skipPresents) {
        return 0;
    }
    const bool direct = kit::UploadFrame();
    if (!hooks.manualClock && !pacing.byRetrace) {
        PaceByClock();
    }
    if (direct) {
        SDL_UpdateWindowSurface(k.window);
    } else {
        SDL_RenderPresent(k.renderer);
    }
    if (pacing.byRetrace && !hooks.manualClock) {
        CheckRetrace();
    }
    return 0;
}
