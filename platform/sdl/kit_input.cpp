// Pointer, buttons and keys as of the last message pump, the pointer given
// in pixels of the 1280 x 800 picture through the same letterbox as the
// present, whatever the window's real size; and the cursor's showing.
#include "kit_input.h"

#include "base/kit_state.h"
#include "base/screen_size.h"
#include "display/frame_upload.h"
#include "display/letterbox.h"
#include "display/video_drivers.h"
#include "kit.h"
#include "kit_start.h"

#include <SDL.h>

#include <algorithm>

namespace {

// The window system's own pointer state is asked wherever there is a desktop.
bool globalPointer = true;

// Window pixels of the pointer, or false when there is no window.
bool PointerInWindow(std::int32_t* x, std::int32_t* y)
{
    SDL_Window* window = kit::Kit().window;
    if (window == nullptr) {
        return false;
    }
    int px = 0;
    int py = 0;
    // Over our window SDL's event state is the one to read; X11's global
    // state is refreshed only by raw input events, which synthetic (XTEST)
    // motion never sends, so it would keep a stale position there.
    if (globalPointer && SDL_GetMouseFocus() != window) {
        // Off the window no motion events come: the window system says
        // where the pointer has gone.
        int wx = 0;
        int wy = 0;
        SDL_GetGlobalMouseState(&px, &py);
        SDL_GetWindowPosition(window, &wx, &wy);
        px -= wx;
        py -= wy;
    } else {
        SDL_GetMouseState(&px, &py);
    }
    *x = px;
    *y = py;
    return true;
}

} // namespace

namespace kit {

void StartInput()
{
    globalPointer = !IsHeadlessDriver();
}

} // namespace kit

std::int32_t ReadMousePosition(std::int32_t* x, std::int32_t* y)
{
    std::int32_t wx = 0;
    std::int32_t wy = 0;
    std::int32_t lx = 0;
    std::int32_t ly = 0;
    const kit::Letterbox& box = kit::CurrentLetterbox();
    // The window is not asked for high DPI, so window and output pixels are one.
    if (PointerInWindow(&wx, &wy) && box.width > 0) {
        lx = kit::PictureColumn(box, wx);
        ly = kit::PictureRow(box, wy);
    }
    if (x != nullptr) {
        *x = lx;
    }
    if (y != nullptr) {
        *y = ly;
    }
    return 0;
}

std::int32_t MoveMouseTo(std::int32_t x, std::int32_t y)
{
    SDL_Window* window = kit::Kit().window;
    const kit::Letterbox& box = kit::CurrentLetterbox();
    if (window == nullptr || box.width == 0) {
        return 0;
    }
    const std::int32_t wx = kit::OutputColumn(box, std::clamp(x, 0, kit::kScreenWidth));
    const std::int32_t wy = kit::OutputRow(box, std::clamp(y, 0, kit::kScreenHeight));
    // A best effort: some window systems refuse to move a visible pointer.
    SDL_WarpMouseInWindow(window, wx, wy);
    return 0;
}

std::int32_t ReadMouseButtons()
{
    std::uint32_t buttons = 0;
    if (globalPointer) {
        buttons = SDL_GetGlobalMouseState(nullptr, nullptr);
    } else {
        buttons = SDL_GetMouseState(nullptr, nullptr);
    }
    std::int32_t mask = 0;
    if ((buttons & SDL_BUTTON_LMASK) != 0) {
        mask |= KIT_LEFT_BUTTON;
    }
    if ((buttons & SDL_BUTTON_RMASK) != 0) {
        mask |= 2;
    }
    if ((buttons & SDL_BUTTON_MMASK) != 0) {
        mask |= 4;
    }
    return mask;
}

std::int32_t IsKeyHeld(std::int32_t keyCode)
{
    if (keyCode != KIT_KEY_ESCAPE || !kit::KitStarted()) {
        return 0;
    }
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    return keys != nullptr && keys[SDL_SCANCODE_ESCAPE] != 0 ? 1 : 0;
}

std::int32_t SetCursorShown(std::int32_t flag)
{
    if (kit::KitStarted()) {
        SDL_ShowCursor(flag != 0 ? SDL_ENABLE : SDL_DISABLE);
    }
    return 0;
}
