// The checks every media file passes before a decoder sees it, and the
// read that brings it into memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// false with a reason ("no such file in <folder> ...", "empty file", "file
// too large ...") when the file cannot be a loadable medium of at most
// maxBytes bytes.
bool CheckMediaFile(const char* name, std::uint64_t maxBytes, std::string* reason);

// The whole file in *bytes, taking no more memory than the file's size;
// false with a reason when it cannot be read or holds more than maxBytes.
bool ReadMediaFile(const char* name, std::uint64_t maxBytes, std::vector<unsigned char>* bytes,
                   std::string* reason);

} // namespace kit
