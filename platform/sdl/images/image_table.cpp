// The handle table: a freed place goes on a stack and is handed out again
// before the table grows.
#include "image_table.h"

namespace kit {

// The cap counts live handles, not vector size. Freed places come back last-in first-out: free 3
// then 5, and the next two Adds return 5 then 3.
std::int32_t ImageTable::Add(const ImageEntry& entry)
{
    if (live_ >= kMaxLiveImages) {
        return -1;
    }
    std::int32_t place = -1;
    if (!freePlaces_.empty()) {
        place = freePlaces_.back();
        freePlaces_.pop_back();
        entries_[static_cast<std::size_t>(place)] = entry;
    } else {
        place = static_cast<std::int32_t>(entries_.size());
        entries_.push_back(entry);
    }
    ++live_;
    return place;
}

const ImageEntry* ImageTable::Find(std::int32_t handle) const
{
    if (handle < 0 || static_cast<std::size_t>(handle) >= entries_.size()) {
        return nullptr;
    }
    const ImageEntry& entry = entries_[static_cast<std::size_t>(handle)];
    // A place names nothing exactly when its pixels are null, which is how a freed place reads.
    return entry.pixels ? &entry : nullptr;
}

bool ImageTable::Remove(std::int32_t handle)
{
    if (Find(handle) == nullptr) {
        return false;
    }
    // Resetting the place drops this handle's share of the pixels.
    entries_[static_cast<std::size_t>(handle)] = ImageEntry{};
    freePlaces_.push_back(handle);
    --live_;
    return true;
}

// Numbering restarts at 0, so a handle kept from before can name a later image.
void ImageTable::Clear()
{
    entries_.clear();
    freePlaces_.clear();
    live_ = 0;
}

} // namespace kit
