// The checks every media file passes before a decoder sees it.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

// false with a reason ("no such file in <folder> ...", "empty file", "file
// too large ...") when the file cannot be a loadable medium of at most
// maxBytes bytes.
bool CheckMediaFile(const char* name, std::uint64_t maxBytes, std::string* reason);

} // namespace kit
