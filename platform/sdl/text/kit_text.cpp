// Text: Shift-JIS converted, rendered once by SDL2_ttf without
// anti-aliasing, emboldened when the face is lighter than semibold, cached
// as a coverage mask and written in the caller's colour straight into the
// back buffer.
#include "kit_text.h"

#include "base/back_buffer.h"
#include "base/complaints.h"
#include "base/rgb565.h"
#include "base/screen_size.h"
#include "font_finder.h"
#include "ink_embolden.h"
#include "kit.h"
#include "sjis_text.h"

#include <cstdarg>
#include <cstdio>
#include <list>
#include <unordered_map>

namespace {

// Enough for every text of a frame many times over; older ones are dropped.
constexpr std::size_t kCachedTexts = 256;

// One byte per pixel in rows of width bytes, nonzero where the text has ink; when the face is
// emboldened, width counts one column more than the rendered surface.
struct RenderedText {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> ink;
};

// A most-recently-used list with an index over it: the front of recent is the text drawn last, and
// byText maps each Shift-JIS text to its node. List iterators stay valid through splice and
// through other nodes' removal, so an index entry stays valid until its own node is dropped.
struct TextCache {
    std::list<std::pair<std::string, RenderedText>> recent;
    std::unordered_map<std::string, std::list<std::pair<std::string, RenderedText>>::iterator> byText;
};

// Shared by OpenFont, CloseFont, Render and DrawTextAt; while font.font is null, DrawTextAt draws
// nothing and returns -1.
kit::GameFont font;
bool ttfStarted = false;

TextCache& Cache()
{
    static TextCache cache;
    return cache;
}

// Converts to UTF-8, renders in white, and keeps only whether each pixel is ink. With emboldening,
// a 40 by 16 surface gives width 41 and 656 bytes of ink, and the last column stays zero until
// EmboldenInk may fill it.
bool Render(const std::string& shiftJis, RenderedText* out)
{
    const std::string utf8 = kit::ShiftJisToUtf8(shiftJis);
    const SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Solid(font.font, utf8.c_str(), white);
    if (surface == nullptr) {
        return false;
    }
    // Emboldened strokes may reach one column past the last glyph.
    out->width = surface->w + (font.embolden ? 1 : 0);
    out->height = surface->h;
    // Starting from zeros leaves the extra embolden column empty, because the copy loop only
    // visits the surface's own columns.
    out->ink.assign(static_cast<std::size_t>(out->width) * static_cast<std::size_t>(surface->h), 0);
    SDL_LockSurface(surface);
    const std::uint8_t* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            // Solid rendering is palettised; index 0 is the background.
            out->ink[static_cast<std::size_t>(y * out->width + x)] =
                pixels[y * surface->pitch + x] != 0 ? 1 : 0;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    // This runs after the copy so that the spare right column exists for strokes to grow into.
    if (font.embolden) {
        kit::EmboldenInk(&out->ink, out->width);
    }
    return true;
}

// A hit moves the node to the front without copying it. A miss renders the text; a failed render
// is not cached, so it is tried again on the next call. The pointer returned stays valid until a
// later Lookup evicts that node or CloseFont clears the cache.
const RenderedText* Lookup(const std::string& text)
{
    TextCache& cache = Cache();
    auto found = cache.byText.find(text);
    if (found != cache.byText.end()) {
        cache.recent.splice(cache.recent.begin(), cache.recent, found->second);
        return &found->second->second;
    }
    RenderedText rendered;
    if (!Render(text, &rendered)) {
        return nullptr;
    }
    cache.recent.emplace_front(text, std::move(rendered));
    cache.byText[text] = cache.recent.begin();
    // The 257th distinct text drops the least recently used one. The index entry is erased first
    // because its key is read from the node that pop_back destroys.
    if (cache.recent.size() > kCachedTexts) {
        cache.byText.erase(cache.recent.back().first);
        cache.recent.pop_back();
    }
    return &cache.recent.front().second;
}

// Only ink pixels are written, so the rest of the box keeps what the back buffer already held.
// Clipping is done pixel by pixel against the screen's bounds.
void Stamp(std::int32_t x, std::int32_t y, const RenderedText& text, Colour colour)
{
    const std::uint16_t pixel = kit::PixelOf(colour);
    for (std::int32_t row = 0; row < text.height; ++row) {
        // The sum is widened so that a position near the int32 limits cannot overflow before it is
        // clipped.
        const std::int64_t sy = std::int64_t{y} + row;
        if (sy < 0 || sy >= kit::kScreenHeight) {
            continue;
        }
        std::uint16_t* screen = kit::RowForDrawing(sy);
        const std::uint8_t* ink = text.ink.data() + static_cast<std::size_t>(row) * text.width;
        for (std::int32_t col = 0; col < text.width; ++col) {
            const std::int64_t sx = std::int64_t{x} + col;
            if (ink[col] != 0 && sx >= 0 && sx < kit::kScreenWidth) {
                screen[sx] = pixel;
            }
        }
    }
}

} // namespace

namespace kit {

bool OpenFont()
{
    if (TTF_Init() != 0) {
        Complain(std::string("cannot start the font library: ") + TTF_GetError());
        return false;
    }
    // This is set before the font search, so CloseFont still stops SDL2_ttf when no font is found.
    ttfStarted = true;
    font = OpenGameFont();
    if (font.font == nullptr) {
        Complain("no font found with Japanese glyphs (install fonts-ipafont-gothic)");
        return false;
    }
    return true;
}

// Each step is guarded, so this can run after a failed OpenFont or run twice.
void CloseFont()
{
    Cache().recent.clear();
    Cache().byText.clear();
    if (font.font != nullptr) {
        TTF_CloseFont(font.font);
        font = GameFont{};
    }
    if (ttfStarted) {
        TTF_Quit();
        ttfStarted = false;
    }
}

} // namespace kit

// Returns 0 when the text is drawn or is empty, which renders nothing. Returns -1 for a null text,
// when no font is open, or when rendering fails.
std::int32_t DrawTextAt(std::int32_t x, std::int32_t y, const char* text, Colour colour)
{
    if (text == nullptr || font.font == nullptr) {
        return -1;
    }
    if (text[0] == '\0') {
        return 0;
    }
    const RenderedText* rendered = Lookup(text);
    if (rendered == nullptr) {
        return -1;
    }
    Stamp(x, y, *rendered, colour);
    return 0;
}

std::int32_t DrawTextFormatted(std::int32_t x, std::int32_t y, Colour colour, const char* format, ...)
{
    if (format == nullptr) {
        return -1;
    }
    char line[512];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the full length it wanted, so a text of 512 bytes or more is cut to 511
    // and still drawn; only a negative result is an error.
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) {
        return -1;
    }
    // Longer texts are cut: nothing on a 1280-pixel line needs more.
    return DrawTextAt(x, y, line, colour);
}
