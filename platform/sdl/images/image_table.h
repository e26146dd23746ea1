// Image handles as places in a bounded table, with freed places reused.
#pragma once

#include "png_decode.h"

#include <cstdint>
#include <memory>
#include <vector>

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

class ImageTable {
public:
    // A new handle, the most recently freed place first; -1 when the table
    // holds kMaxLiveImages already.
    std::int32_t Add(const ImageEntry& entry);
    // nullptr for a handle that names nothing.
    const ImageEntry* Find(std::int32_t handle) const;
    // Frees the handle's place; false for a handle that names nothing.
    bool Remove(std::int32_t handle);
    // Frees every place, as a new table.
    void Clear();
    std::int32_t Live() const { return live_; }

private:
    std::vector<ImageEntry> entries_;
    std::vector<std::int32_t> freePlaces_;
    std::int32_t live_ = 0;
};

} // namespace kit
