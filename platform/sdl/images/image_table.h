// The table of image handles and the decoded pixels they share.
#pragma once

#include "png_decode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

constexpr std::int32_t kMaxLiveImages = 32768;

// A handle's rectangle of shared pixels; a sub-image names a smaller one.
struct ImageEntry {
    std::shared_ptr<const DecodedImage> pixels;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A new handle, reusing a freed place first; -1 when the table is full.
std::int32_t AddImage(const ImageEntry& entry);
// nullptr for a handle that names nothing.
const ImageEntry* FindImage(std::int32_t handle);
bool RemoveImage(std::int32_t handle);
std::int32_t LiveImageTotal();

// The decoded pixels of a file under a colour key, decoded once while any
// handle still holds them. nullptr with a reason on failure.
std::shared_ptr<const DecodedImage> SharedDecode(const char* name, const ColourKey& key,
                                                 std::string* reason);
std::int64_t DecodeTotal();

} // namespace kit
