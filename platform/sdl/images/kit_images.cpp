// Image operations of the kit: the colour key, loading, sizes, sub-images
// and drawing, over the one handle table and the decoded files its
// handles share.
#include "kit_images.h"

#include "base/back_buffer.h"
#include "base/complaints.h"
#include "base/screen_size.h"
#include "base/shared_decodes.h"
#include "image_table.h"
#include "kit.h"
#include "png_decode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The state every image call shares: handles, the decode cache and the current key.
struct Images {
    kit::ImageTable table;
    // A file is decoded once while any handle still holds its pixels.
    kit::SharedDecodes<const kit::DecodedImage> decoded;
    // Taken by every image loaded after SetColourKey.
    kit::ColourKey key;
};

Images images;

// The key is part of the cache key, since the key marks differ per key: "a.png" is "-:a.png"
// unkeyed and "255,0,255:a.png" under key 255,0,255.
std::string CacheKey(const char* name, const kit::ColourKey& key)
{
    if (!key.set) {
        return std::string("-:") + name;
    }
    return std::to_string(key.r) + "," + std::to_string(key.g) + "," + std::to_string(key.b) +
           ":" + name;
}

// The decoded pixels of a file under a colour key; nullptr with a reason on failure.
std::shared_ptr<const kit::DecodedImage> SharedDecode(const char* name, const kit::ColourKey& key,
                                                      std::string* reason)
{
    // The lambda decodes afresh and yields nullptr when DecodePngFile fails, having written the
    // reason.
    return images.decoded.Get(
        CacheKey(name, key), [&]() -> std::shared_ptr<const kit::DecodedImage> {
            auto image = std::make_shared<kit::DecodedImage>();
            if (!kit::DecodePngFile(name, key, image.get(), reason)) {
                return nullptr;
            }
            return image;
        });
}

// The part of an image that lands on the screen, in both coordinate sets.
struct Clip {
    std::int32_t srcX = 0;
    std::int32_t srcY = 0;
    std::int32_t dstX = 0;
    std::int32_t dstY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Works in 64 bits so x + width cannot overflow. With x = -10 and width 50: left 0, right 40, srcX
// 10, dstX 0, width 40. Fully off-screen gives an all-zero clip, so drawing loops over no rows.
Clip ClipToScreen(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + width, kit::kScreenWidth);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + height, kit::kScreenHeight);
    Clip clip;
    if (right <= left || bottom <= top) {
        return clip;
    }
    clip.dstX = static_cast<std::int32_t>(left);
    clip.dstY = static_cast<std::int32_t>(top);
    clip.srcX = static_cast<std::int32_t>(left - x);
    clip.srcY = static_cast<std::int32_t>(top - y);
    clip.width = static_cast<std::int32_t>(right - left);
    clip.height = static_cast<std::int32_t>(bottom - top);
    return clip;
}

} // namespace

namespace kit {

// Both the table and the cache are emptied; images.key is not touched.
void ReleaseAllImages()
{
    images.table.Clear();
    images.decoded.Clear();
}

std::int32_t LiveImageTotal()
{
    return images.table.Live();
}

std::int64_t ImageDecodeTotal()
{
    return images.decoded.Decodes();
}

} // namespace kit

// Components clamp to 0..255, so 300 becomes 255 and -5 becomes 0. The key applies only to later
// loads; already loaded images keep their marks. Always returns 0.
std::int32_t SetColourKey(std::int32_t r, std::int32_t g, std::int32_t b)
{
    images.key.set = true;
    images.key.r = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
    images.key.g = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
    images.key.b = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
    return 0;
}

ImageHandle LoadImageFile(const char* name)
{
    std::string reason;
    // A null name is treated as empty, so reports and the cache key always have a string.
    const char* shown = name != nullptr ? name : "";
    std::shared_ptr<const kit::DecodedImage> pixels = SharedDecode(shown, images.key, &reason);
    if (!pixels) {
        kit::ReportLoadFailure(shown, reason);
        return -1;
    }
    // Damaged ancillary chunks do not fail a load; the user is told and gets the handle.
    if (!pixels->warning.empty()) {
        kit::ReportLoadWarning(shown, pixels->warning);
    }
    kit::ImageEntry entry;
    entry.pixels = pixels;
    entry.width = pixels->width;
    entry.height = pixels->height;
    const ImageHandle handle = images.table.Add(entry);
    if (handle < 0) {
        kit::ReportLoadFailure(shown, "too many images");
    }
    return handle;
}

std::int32_t QueryImageSize(ImageHandle image, std::int32_t* width, std::int32_t* height)
{
    const kit::ImageEntry* entry = images.table.Find(image);
    if (entry == nullptr) {
        return -1;
    }
    // Either pointer may be null to ask for one side only.
    if (width != nullptr) {
        *width = entry->width;
    }
    if (height != nullptr) {
        *height = entry->height;
    }
    return 0;
}

ImageHandle MakeSubImage(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         ImageHandle source)
{
    const kit::ImageEntry* src = images.table.Find(source);
    // Only the origin must lie inside the source; the size is then clamped to what remains.
    if (src == nullptr || x < 0 || y < 0 || x >= src->width || y >= src->height) {
        return -1;
    }
    kit::ImageEntry entry;
    entry.pixels = src->pixels;
    // Offsets add up, so a sub-image of a sub-image points straight into the shared decoded
    // pixels.
    entry.x = src->x + x;
    entry.y = src->y + y;
    // From a 100 x 80 source at x 90, y 10, sizes 20 by 200 become 10 by 70; a negative size
    // becomes 0.
    entry.width = std::clamp(width, 0, src->width - x);
    entry.height = std::clamp(height, 0, src->height - y);
    return images.table.Add(entry);
}

std::int32_t ReleaseImage(ImageHandle image)
{
    // -1 for a handle that names nothing, including one already released.
    return images.table.Remove(image) ? 0 : -1;
}

std::int32_t DrawImage(std::int32_t x, std::int32_t y, ImageHandle image, std::int32_t transparent)
{
    const kit::ImageEntry* entry = images.table.Find(image);
    if (entry == nullptr) {
        return -1;
    }
    // Clipping uses the entry's own size, so a sub-image never draws outside its rectangle.
    const Clip clip = ClipToScreen(x, y, entry->width, entry->height);
    const kit::DecodedImage& pixels = *entry->pixels;
    // Rows are stepped by the full decoded width, since a sub-image's rows lie inside the whole
    // image's rows.
    const std::size_t stride = static_cast<std::size_t>(pixels.width);
    // Keying is skipped when asked or when no pixel matched the key, and then each row is one
    // copy.
    const bool keyed = transparent != 0 && !pixels.keyed.empty();
    // Only a row written across the whole screen width, with no key holes, takes RowForOverwrite.
    const bool wholeRows = !keyed && clip.dstX == 0 && clip.width == kit::kScreenWidth;
    for (std::int32_t row = 0; row < clip.height; ++row) {
        const std::size_t from = static_cast<std::size_t>(entry->y + clip.srcY + row) * stride +
                                 static_cast<std::size_t>(entry->x + clip.srcX);
        const std::int64_t line = std::int64_t{clip.dstY} + row;
        std::uint16_t* to =
            (wholeRows ? kit::RowForOverwrite(line) : kit::RowForDrawing(line)) + clip.dstX;
        const std::uint16_t* source = pixels.pixels.data() + from;
        if (!keyed) {
            std::memcpy(to, source, static_cast<std::size_t>(clip.width) * sizeof(std::uint16_t));
            continue;
        }
        const std::uint8_t* skip = pixels.keyed.data() + from;
        for (std::int32_t i = 0; i < clip.width; ++i) {
            // A keyed pixel leaves the screen pixel beneath it as it was.
            if (skip[i] == 0) {
                to[i] = source[i];
            }
        }
    }
    // Returns 0 even when the clip left nothing to draw.
    return 0;
}
