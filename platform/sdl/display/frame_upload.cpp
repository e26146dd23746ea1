// Upload of the RGB565 back buffer, scaled to the letterbox. The frame is
// compared with the last one presented, and only the parts that changed
// are converted or scaled and sent: on most frames a creature's hop and
// the clock. On the software renderer our own scaler writes straight into
// the window's surface (1:1 by table, whole factors pixel for pixel, other
// sizes filtered), since SDL's linear stretch costs about twice its nearest
// one and would redo the whole frame; a GPU renderer gets only the changed
// parts of its texture and scales the texture itself.
#include "frame_upload.h"

#include "band_workers.h"
#include "base/back_buffer.h"
#include "base/hook_settings.h"
#include "base/kit_state.h"
#include "base/screen_size.h"
#include "frame_changes.h"
#include "frame_convert.h"
#include "picture_scaler.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Below this many output pixels to filter, waking the helper threads costs
// more than they save. A table copy, even enlarged by a whole factor, is
// never spread: it costs too little a pixel for them to pay.
constexpr std::int64_t kSharedPixels = 300000;
constexpr int kHelpers = 2;

struct Upload {
    // Frames go up as RGB565, or through this table into a 32-bit format.
    std::uint32_t textureFormat = SDL_PIXELFORMAT_RGB565;
    std::vector<std::uint32_t> toTexture;
    // SDL's software renderer, which draws into the window's own surface.
    bool softwareRenderer = false;
    // Where the picture lies in the renderer's output, for the present and the pointer.
    kit::Letterbox letterbox;
    kit::PictureScaler scaler;
    kit::FrameChanges changes;
    std::unique_ptr<kit::BandWorkers> workers;
    std::vector<kit::PictureScaler::Scratch> scratch = std::vector<kit::PictureScaler::Scratch>(1);
    // The output areas this frame scales, and the rectangles it sends.
    std::vector<SDL_Rect> areas;
    std::vector<SDL_Rect> sent;
    // The surface, and the letterbox, that the window shows as last sent,
    // or null when the window's surface no longer holds the last frame.
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;
    kit::Letterbox box;
    bool wholeWindowAsked = true;
    bool textureFilled = false;
    // The texture's scale mode as last set (-1: not yet), so that it is set
    // only on a change; SDL's hint may have given the texture either at first.
    int textureScaleMode = -1;
};

Upload upload;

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

bool SameBox(const kit::Letterbox& a, const kit::Letterbox& b)
{
    return a.outputWidth == b.outputWidth && a.outputHeight == b.outputHeight && a.x == b.x &&
           a.y == b.y && a.width == b.width && a.height == b.height;
}

// The window's own surface where the frame can be written into it: the
// software renderer only copies the texture there, so writing it directly
// saves a whole-frame copy.
SDL_Surface* DirectSurface()
{
    kit::KitState& k = kit::Kit();
    if (!upload.softwareRenderer || upload.toTexture.empty() || kit::Hooks().textureOnly) {
        return nullptr;
    }
    const kit::Letterbox& box = upload.letterbox;
    SDL_Surface* surface = SDL_GetWindowSurface(k.window);
    if (surface == nullptr || surface->w != box.outputWidth || surface->h != box.outputHeight ||
        surface->format->format != upload.textureFormat || SDL_MUSTLOCK(surface)) {
        return nullptr;
    }
    return box.wholeFactor != 0 || FormatBlendsAsBytes(upload.textureFormat) ? surface : nullptr;
}

// The first output row of each band, and the end, so that the bands share
// the pixels of `areas` about evenly.
std::vector<std::int32_t> BandRows(const std::vector<SDL_Rect>& areas, std::int32_t height,
                                   int bands)
{
    std::vector<std::int64_t> cost(static_cast<std::size_t>(height), 0);
    std::int64_t total = 0;
    for (const SDL_Rect& area : areas) {
        for (std::int32_t y = area.y; y < area.y + area.h; ++y) {
            cost[static_cast<std::size_t>(y)] += area.w;
        }
        total += static_cast<std::int64_t>(area.w) * area.h;
    }
    std::vector<std::int32_t> rows{0};
    std::int64_t sum = 0;
    std::int32_t y = 0;
    for (int band = 1; band < bands; ++band) {
        const std::int64_t share = total * band / bands;
        while (y < height && sum < share) {
            sum += cost[static_cast<std::size_t>(y)];
            ++y;
        }
        rows.push_back(y);
    }
    rows.push_back(height);
    return rows;
}

// Scales upload.areas into the surface; spread over the helper threads by
// bands of output rows when there is much of it, so that no two threads
// write the same pixel.
void ScaleAreas(SDL_Surface* surface, bool spread)
{
    const std::uint16_t* from = kit::FinishedFrame().data();
    const std::uint32_t* table = upload.toTexture.data();
    std::int64_t pixels = 0;
    for (const SDL_Rect& area : upload.areas) {
        pixels += static_cast<std::int64_t>(area.w) * area.h;
    }
    if (!spread || pixels < kSharedPixels) {
        for (const SDL_Rect& area : upload.areas) {
            upload.scaler.ScaleArea(from, table, surface->pixels, surface->pitch, area,
                                    upload.scratch[0]);
        }
        return;
    }
    if (upload.workers == nullptr) {
        upload.workers = std::make_unique<kit::BandWorkers>(kHelpers);
        upload.scratch.resize(static_cast<std::size_t>(upload.workers->Bands()));
    }
    const std::vector<std::int32_t> rows =
        BandRows(upload.areas, surface->h, upload.workers->Bands());
    upload.workers->Run([&](int band) {
        const std::int32_t top = rows[static_cast<std::size_t>(band)];
        const std::int32_t bottom = rows[static_cast<std::size_t>(band) + 1];
        for (const SDL_Rect& area : upload.areas) {
            const std::int32_t first = std::max(area.y, top);
            const std::int32_t end = std::min(area.y + area.h, bottom);
            if (first < end) {
                upload.scaler.ScaleArea(from, table, surface->pixels, surface->pitch,
                                        SDL_Rect{area.x, first, area.w, end - first},
                                        upload.scratch[static_cast<std::size_t>(band)]);
            }
        }
    });
}

// The rectangles to send for upload.areas. The X server copies whole rows
// of the window's image straight, and part of a row through a slower path
// that costs about twice as much a pixel: an area at least half as wide as
// the window goes as whole rows, and rows that meet go as one rectangle.
void ChooseSentRows(std::int32_t width)
{
    std::vector<SDL_Rect> rows;
    for (const SDL_Rect& area : upload.areas) {
        if (area.w * 2 < width) {
            upload.sent.push_back(area);
        } else {
            rows.push_back(SDL_Rect{0, area.y, width, area.h});
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
    const std::size_t narrow = upload.sent.size();
    for (const SDL_Rect& row : rows) {
        SDL_Rect* last = upload.sent.size() > narrow ? &upload.sent.back() : nullptr;
        if (last != nullptr && last->y + last->h >= row.y) {
            last->h = std::max(last->y + last->h, row.y + row.h) - last->y;
        } else {
            upload.sent.push_back(row);
        }
    }
}

void UploadToSurface(SDL_Surface* surface)
{
    const kit::Letterbox& box = upload.letterbox;
    const bool wholeFrames = kit::Hooks().wholePresents;
    const bool whole = wholeFrames || upload.wholeWindowAsked || surface != upload.surface ||
                       surface->pixels != upload.pixels || !SameBox(box, upload.box);
    if (whole) {
        upload.changes.Forget();
    }
    const std::vector<SDL_Rect>& changed = upload.changes.Compare(kit::FinishedFrame().data());
    upload.scaler.Prepare(box);
    upload.areas.clear();
    upload.sent.clear();
    if (whole) {
        if (!box.CoversOutput()) {
            upload.scaler.PaintBars(surface->pixels, surface->pitch, upload.toTexture[0]);
        }
        upload.areas.push_back(SDL_Rect{box.x, box.y, box.width, box.height});
        upload.sent.push_back(SDL_Rect{0, 0, box.outputWidth, box.outputHeight});
    } else {
        for (const SDL_Rect& rect : changed) {
            const SDL_Rect area = upload.scaler.OutputArea(rect);
            if (area.w > 0 && area.h > 0) {
                upload.areas.push_back(area);
            }
        }
        ChooseSentRows(box.outputWidth);
    }
    // The whole-frame hook stands for the present as it was: one thread.
    ScaleAreas(surface, !wholeFrames && box.wholeFactor == 0);
    upload.surface = surface;
    upload.pixels = surface->pixels;
    upload.box = box;
    upload.wholeWindowAsked = false;
}

void UploadToTexture()
{
    kit::KitState& k = kit::Kit();
    if (!upload.textureFilled || kit::Hooks().wholePresents) {
        upload.changes.Forget();
    }
    const std::uint16_t* frame = kit::FinishedFrame().data();
    for (const SDL_Rect& rect : upload.changes.Compare(frame)) {
        const std::uint16_t* first =
            frame + static_cast<std::ptrdiff_t>(rect.y) * kit::kScreenWidth + rect.x;
        if (upload.toTexture.empty()) {
            SDL_UpdateTexture(k.texture, &rect, first, kit::kScreenWidth * 2);
            continue;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(k.texture, &rect, &pixels, &pitch) == 0) {
            kit::ConvertArea(frame, upload.toTexture.data(), rect, pixels, pitch);
            SDL_UnlockTexture(k.texture);
        }
    }
    upload.textureFilled = true;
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
    RefreshLetterbox();
    if (SDL_Surface* surface = DirectSurface()) {
        upload.textureFilled = false;
        UploadToSurface(surface);
        return true;
    }
    // The renderer draws into the window's surface itself from here on.
    upload.surface = nullptr;
    UploadToTexture();
    const Letterbox& box = upload.letterbox;
    if (!box.CoversOutput()) {
        SDL_RenderClear(k.renderer);
    }
    const SDL_ScaleMode mode = box.wholeFactor != 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (mode != upload.textureScaleMode && SDL_SetTextureScaleMode(k.texture, mode) == 0) {
        upload.textureScaleMode = mode;
    }
    const SDL_Rect picture{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(k.renderer, k.texture, nullptr, &picture);
    return false;
}

void ShowSurface()
{
    if (!upload.sent.empty()) {
        SDL_UpdateWindowSurfaceRects(Kit().window, upload.sent.data(),
                                     static_cast<int>(upload.sent.size()));
    }
}

const std::vector<SDL_Rect>& SentRects()
{
    return upload.sent;
}

void WatchWindowEvent(const SDL_Event& event)
{
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        upload.wholeWindowAsked = true;
    }
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        upload.textureFilled = false;
    }
}

void ResetUpload()
{
    upload = Upload{};
}

} // namespace kit
