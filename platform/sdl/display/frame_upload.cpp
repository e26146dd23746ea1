// Upload of the RGB565 back buffer, scaled to the letterbox. At exactly
// 1280 x 800 the frame is converted by table straight into the window's
// surface; at other sizes the software renderer's surface is filled by our
// own scaler, since SDL's linear stretch costs about twice its nearest one;
// a GPU renderer scales the texture itself, linear or nearest alike.
#include "frame_upload.h"

#include "base/back_buffer.h"
#include "base/hook_settings.h"
#include "base/kit_state.h"
#include "base/screen_size.h"
#include "frame_convert.h"
#include "picture_scaler.h"

#include <vector>

namespace {

// How frames go up, chosen when the display opens.
struct Upload {
    // Frames go up as RGB565, or through this table into a 32-bit format.
    std::uint32_t textureFormat = SDL_PIXELFORMAT_RGB565;
    std::vector<std::uint32_t> toTexture;
    // SDL's software renderer, which draws into the window's own surface.
    bool softwareRenderer = false;
    // Where the picture lies in the renderer's output, for the present and the pointer.
    kit::Letterbox letterbox;
};

Upload upload;
kit::PictureScaler scaler;
// The texture's scale mode as last set (-1: not yet), so that it is set
// only on a change; SDL's hint may have given the texture either at first.
int textureScaleMode = -1;

bool FormatBlendsAsBytes(std::uint32_t format)
{
    int bits = 0;
    Uint32 red = 0;
    Uint32 green = 0;
    Uint32 blue = 0;
    Uint32 alpha = 0;
    return SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha) == SDL_TRUE &&
           bits == 32 && kit::BlendsAsBytes(red, green, blue);
}

bool ScalesNearest(const kit::Letterbox& box)
{
    return box.wholeFactor != 0 || kit::Hooks().forceNearestScaling;
}

// The window's own surface where the frame can be written into it: the
// software renderer only copies the texture there, so writing it directly
// saves a whole-frame copy.
SDL_Surface* DirectSurface()
{
    kit::KitState& k = kit::Kit();
    if (!upload.softwareRenderer || upload.toTexture.empty()) {
        return nullptr;
    }
    const kit::Letterbox& box = upload.letterbox;
    SDL_Surface* surface = SDL_GetWindowSurface(k.window);
    if (surface == nullptr || surface->w != box.outputWidth || surface->h != box.outputHeight ||
        surface->format->format != upload.textureFormat || SDL_MUSTLOCK(surface)) {
        return nullptr;
    }
    if (box.OneToOne()) {
        return surface;
    }
    // The nearest-pixel benchmark hook keeps SDL's own stretch at other sizes.
    if (kit::Hooks().forceNearestScaling) {
        return nullptr;
    }
    return box.wholeFactor != 0 || FormatBlendsAsBytes(upload.textureFormat) ? surface : nullptr;
}

} // namespace

namespace kit {

void StartUpload(std::uint32_t textureFormat, bool softwareRenderer)
{
    ResetUpload();
    upload.textureFormat = textureFormat;
    if (textureFormat != SDL_PIXELFORMAT_RGB565) {
        upload.toTexture = ConversionTable(textureFormat);
    }
    upload.softwareRenderer = softwareRenderer;
    RefreshLetterbox();
}

const Letterbox& CurrentLetterbox()
{
    return upload.letterbox;
}

void RefreshLetterbox()
{
    KitState& k = Kit();
    int width = 0;
    int height = 0;
    if (k.renderer == nullptr || SDL_GetRendererOutputSize(k.renderer, &width, &height) != 0 ||
        width <= 0 || height <= 0) {
        return;
    }
    if (width == upload.letterbox.outputWidth && height == upload.letterbox.outputHeight) {
        return;
    }
    upload.letterbox = FitPicture(width, height);
}

bool UploadFrame()
{
    KitState& k = Kit();
    const std::uint16_t* frame = FinishedFrame().data();
    RefreshLetterbox();
    const Letterbox& box = upload.letterbox;
    if (SDL_Surface* surface = DirectSurface()) {
        if (box.OneToOne()) {
            ConvertFrame(frame, upload.toTexture, surface->pixels, surface->pitch);
        } else {
            scaler.Prepare(box);
            scaler.Scale(frame, upload.toTexture, surface->pixels, surface->pitch,
                         upload.toTexture[0]);
        }
        return true;
    }
    if (upload.toTexture.empty()) {
        SDL_UpdateTexture(k.texture, nullptr, frame, kScreenWidth * 2);
    } else {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(k.texture, nullptr, &pixels, &pitch) == 0) {
            ConvertFrame(frame, upload.toTexture, pixels, pitch);
            SDL_UnlockTexture(k.texture);
        }
    }
    if (!box.CoversOutput()) {
        SDL_RenderClear(k.renderer);
    }
    const SDL_ScaleMode mode = ScalesNearest(box) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (mode != textureScaleMode && SDL_SetTextureScaleMode(k.texture, mode) == 0) {
        textureScaleMode = mode;
    }
    const SDL_Rect picture{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(k.renderer, k.texture, nullptr, &picture);
    return false;
}

void ResetUpload()
{
    upload = Upload{};
    scaler = PictureScaler{};
    textureScaleMode = -1;
}

} // namespace kit
