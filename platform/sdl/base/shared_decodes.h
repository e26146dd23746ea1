// Decoded files shared by every handle of the same file: a file is decoded
// once while any handle still holds the result, and again only after the
// last such handle has gone.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace kit {

template <typename Decoded>
class SharedDecodes {
public:
    // What is held for `key`, or else what decode() makes (null on failure),
    // counted as one decode either way.
    template <typename Decode>
    std::shared_ptr<Decoded> Get(const std::string& key, Decode decode)
    {
        auto found = held.find(key);
        if (found != held.end()) {
            if (std::shared_ptr<Decoded> kept = found->second.lock()) {
                return kept;
            }
            held.erase(found);
        }
        ++decodes;
        std::shared_ptr<Decoded> made = decode();
        if (made) {
            held[key] = made;
        }
        return made;
    }

    void Clear() { held.clear(); }
    std::int64_t Decodes() const { return decodes; }

private:
    std::map<std::string, std::weak_ptr<Decoded>> held;
    std::int64_t decodes = 0;
};

} // namespace kit
