// Font choice through fontconfig. fontconfig always answers with some
// font, often one without Japanese, so each candidate's glyphs are checked.
#include "font_finder.h"

#include <fontconfig/fontconfig.h>

#include <cstdint>

namespace kit {

namespace {

// Every candidate is opened at this size, so the font handed back is already at the size the game
// draws with.
constexpr int kPixelSize = 16;
// Caps how many of fontconfig's sorted fonts are opened and probed, which bounds the work when no
// installed font has the glyphs.
constexpr int kMostCandidates = 24;

// The three creature labels and printable ASCII.
bool HasNeededGlyphs(TTF_Font* font)
{
    // Each code point in this table must be provided; a single missing one rejects the font.
    static const std::uint32_t labels[] = {0x6210, 0x4F53, 0x30DD, 0x30D3, 0x30F3, 0x89AA, 0x5EB6};
    for (std::uint32_t c : labels) {
        if (TTF_GlyphIsProvided32(font, c) == 0) {
            return false;
        }
    }
    // 0x20 through 0x7E, space to tilde: all 95 printable ASCII characters.
    for (std::uint32_t c = 0x20; c < 0x7F; ++c) {
        if (TTF_GlyphIsProvided32(font, c) == 0) {
            return false;
        }
    }
    return true;
}

// Tries fonts in fontconfig's order, skipping entries with no file or that fail to open. Each
// rejected font is closed, so at most the one returned stays open and the caller owns it.
TTF_Font* FirstFitting(FcFontSet* fonts)
{
    for (int i = 0; i < fonts->nfont && i < kMostCandidates; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        // The face within a collection file; when the pattern has none, index stays 0, the first
        // face.
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        TTF_Font* font = TTF_OpenFontIndex(reinterpret_cast<const char*>(file), kPixelSize, index);
        if (font == nullptr) {
            continue;
        }
        if (HasNeededGlyphs(font)) {
            return font;
        }
        TTF_CloseFont(font);
    }
    return nullptr;
}

} // namespace

TTF_Font* OpenGameFont()
{
    if (FcInit() == FcFalse) {
        return nullptr;
    }
    // Sorting with trimming drops fonts that add no coverage over earlier ones, so the list is the
    // fonts worth probing.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("monospace:lang=ja"));
    if (pattern == nullptr) {
        return nullptr;
    }
    // The configuration and default substitutions must fill the pattern before FcFontSort, or the
    // sort would rank against the bare request.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    TTF_Font* font = fonts != nullptr ? FirstFitting(fonts) : nullptr;
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    return font;
}

} // namespace kit
