// Shift-JIS conversion with iconv's CP932 table, which keeps 0x5C as the
// backslash and 0x7E as the tilde, unlike glibc's SHIFT_JIS.
#include "sjis_text.h"

#include <iconv.h>

#include <cerrno>

namespace kit {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

iconv_t Converter()
{
    static iconv_t converter = iconv_open("UTF-8", "CP932");
    return converter;
}

} // namespace

std::string ShiftJisToUtf8(const std::string& text)
{
    const iconv_t cd = Converter();
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return text;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(text.size() * 2);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char chunk[256];
    while (inLeft > 0) {
        char* to = chunk;
        std::size_t toLeft = sizeof chunk;
        const std::size_t result = iconv(cd, &in, &inLeft, &to, &toLeft);
        out.append(chunk, static_cast<std::size_t>(to - chunk));
        if (result != static_cast<std::size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) {
            continue;
        }
        out += kReplacement;
        if (errno == EINVAL) {
            // A lead byte with nothing after it.
            break;
        }
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

} // namespace kit
