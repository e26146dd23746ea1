// Shift-JIS (code page 932) text to UTF-8.
#pragma once

#include <string>

namespace kit {

// Bytes that are not valid CP932 become U+FFFD, one byte at a time; a
// double-byte character cut off at the end becomes one U+FFFD.
std::string ShiftJisToUtf8(const std::string& text);

} // namespace kit
