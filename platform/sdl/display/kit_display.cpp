// The window and its renderer and texture, made and closed, and
// PresentFrame: the frame uploaded, then shown on the beat of 1/60 s.
#include "kit_display.h"

#include "base/complaints.h"
#include "base/hook_settings.h"
#include "base/kit_state.h"
#include "base/screen_size.h"
#include "frame_convert.h"
#include "frame_upload.h"
#include "kit.h"
#include "pacing.h"
#include "present_log.h"
#include "video_drivers.h"
#include "window_fit.h"
#include "x11_watch.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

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
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 && kit::TableConvertible(windowFormat)) {
        return windowFormat;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565) {
            return SDL_PIXELFORMAT_RGB565;
        }
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (kit::TableConvertible(info.texture_formats[i])) {
            return info.texture_formats[i];
        }
    }
    return static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
}

} // namespace

namespace kit {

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
        WatchWindow(k.window);
        CoverDisplay(k.window);
    }
    k.renderer = MakeRenderer(k.window);
    if (k.renderer == nullptr) {
        Complain(std::string("cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    // The letterbox bars are cleared to this.
    SDL_SetRenderDrawColor(k.renderer, 0, 0, 0, 255);
    const std::uint32_t textureFormat = PickTextureFormat(k.window, k.renderer);
    k.texture = SDL_CreateTexture(k.renderer, textureFormat, SDL_TEXTUREACCESS_STREAMING,
                                  kScreenWidth, kScreenHeight);
    if (k.texture == nullptr) {
        Complain(std::string("cannot make the screen texture: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(k.renderer, &info);
    StartUpload(textureFormat, (info.flags & SDL_RENDERER_SOFTWARE) != 0);
    StartPacing(k.window, k.renderer);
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
    ResetUpload();
}

} // namespace kit

std::int32_t SetScreenMode(std::int32_t width, std::int32_t height, std::int32_t bits,
                           std::int32_t refresh)
{
    // The back buffer is fixed at 1280 x 800 in RGB565; the window scales it.
    const bool supported = width == kit::kScreenWidth && height == kit::kScreenHeight &&
                           bits == 16 && (refresh == 60 || refresh == 0);
    return supported ? 0 : -1;
}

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
    if (!hooks.manualClock && !kit::PacesByRetrace()) {
        kit::PaceByClock();
    }
    if (direct) {
        kit::ShowSurface();
    } else {
        SDL_RenderPresent(k.renderer);
    }
    kit::NotePresent();
    if (kit::PacesByRetrace() && !hooks.manualClock) {
        kit::CheckRetrace();
    }
    return 0;
}
