// Image handles as places in a bounded table, with freed places reused, and
// a cache so that the same file under the same key is decoded once.
#include "image_table.h"

#include "base/kit_state.h"
#include "base/shared_decodes.h"

#include <vector>

namespace kit {

namespace {

struct Table {
    std::vector<ImageEntry> entries;
    std::vector<std::int32_t> freePlaces;
    std::int32_t live = 0;
    SharedDecodes<const DecodedImage> decoded;
};

Table& TheTable()
{
    static Table table;
    return table;
}

std::string CacheKey(const char* name, const ColourKey& key)
{
    if (!key.set) {
        return std::string("-:") + name;
    }
    return std::to_string(key.r) + "," + std::to_string(key.g) + "," + std::to_string(key.b) +
           ":" + name;
}

} // namespace

std::int32_t AddImage(const ImageEntry& entry)
{
    Table& t = TheTable();
    if (t.live >= kMaxLiveImages) {
        return -1;
    }
    std::int32_t place = -1;
    if (!t.freePlaces.empty()) {
        place = t.freePlaces.back();
        t.freePlaces.pop_back();
        t.entries[static_cast<std::size_t>(place)] = entry;
    } else {
        place = static_cast<std::int32_t>(t.entries.size());
        t.entries.push_back(entry);
    }
    ++t.live;
    return place;
}

const ImageEntry* FindImage(std::int32_t handle)
{
    Table& t = TheTable();
    if (handle < 0 || static_cast<std::size_t>(handle) >= t.entries.size()) {
        return nullptr;
    }
    const ImageEntry& entry = t.entries[static_cast<std::size_t>(handle)];
    return entry.pixels ? &entry : nullptr;
}

bool RemoveImage(std::int32_t handle)
{
    if (FindImage(handle) == nullptr) {
        return false;
    }
    Table& t = TheTable();
    t.entries[static_cast<std::size_t>(handle)] = ImageEntry{};
    t.freePlaces.push_back(handle);
    --t.live;
    return true;
}

std::int32_t LiveImageTotal()
{
    return TheTable().live;
}

void ReleaseAllImages()
{
    Table& t = TheTable();
    t.entries.clear();
    t.freePlaces.clear();
    t.live = 0;
    t.decoded.Clear();
}

std::shared_ptr<const DecodedImage> SharedDecode(const char* name, const ColourKey& key,
                                                 std::string* reason)
{
    return TheTable().decoded.Get(
        CacheKey(name, key), [&]() -> std::shared_ptr<const DecodedImage> {
            auto image = std::make_shared<DecodedImage>();
            if (!DecodePngFile(name, key, image.get(), reason)) {
                return nullptr;
            }
            return image;
        });
}

std::int64_t DecodeTotal()
{
    return TheTable().decoded.Decodes();
}

} // namespace kit
