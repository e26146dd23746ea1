// Font choice through fontconfig. fontconfig always answers with some
// font, often one without Japanese, so each candidate's glyphs are checked;
// a face lighter than semibold is marked for emboldening.
#include "font_finder.h"

#include <fontconfig/fontconfig.h>

#include <cstdint>

namespace kit {

namespace {

constexpr int kPixelSize = 16;
constexpr int kMostCandidates = 24;
// Weight 600 on the OpenType scale.
constexpr int kSemibold = FC_WEIGHT_DEMIBOLD;

// The three creature labels and printable ASCII.
bool HasNeededGlyphs(TTF_Font* font)
{
    static const std::uint32_t labels[] = {0x6210, 0x4F53, 0x30DD, 0x30D3, 0x30F3, 0x89AA, 0x5EB6};
    for (std::uint32_t c : labels) {
        if (TTF_GlyphIsProvided32(font, c) == 0) {
            return false;
        }
    }
    for (std::uint32_t c = 0x20; c < 0x7F; ++c) {
        if (TTF_GlyphIsProvided32(font, c) == 0) {
            return false;
        }
    }
    return true;
}

// Japanese gothic faces often come in one weight only, drawn heavier by
// the kit then, as a window system does for a face without a bold cut.
bool LighterThanSemibold(const FcPattern* face)
{
    // fontconfig takes a face that names no weight as regular.
    double weight = FC_WEIGHT_REGULAR;
    FcPatternGetDouble(face, FC_WEIGHT, 0, &weight);
    return weight < kSemibold;
}

GameFont FirstFitting(FcFontSet* fonts)
{
    for (int i = 0; i < fonts->nfont && i < kMostCandidates; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        TTF_Font* font = TTF_OpenFontIndex(reinterpret_cast<const char*>(file), kPixelSize, index);
        if (font == nullptr) {
            continue;
        }
        if (HasNeededGlyphs(font)) {
            return GameFont{font, LighterThanSemibold(fonts->fonts[i])};
        }
        TTF_CloseFont(font);
    }
    return GameFont{};
}

} // namespace

GameFont OpenGameFont()
{
    if (FcInit() == FcFalse) {
        return GameFont{};
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("monospace:lang=ja"));
    if (pattern == nullptr) {
        return GameFont{};
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, kSemibold);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    const GameFont font = fonts != nullptr ? FirstFitting(fonts) : GameFont{};
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    return font;
}

} // namespace kit
