// The RGB565 frame scaled into a 32-bit window surface on the CPU: by
// whole factors pixel for pixel (1:1 included), otherwise with linear
// filtering, which keeps every thin stroke visible when shrinking and the
// pixels even when enlarging. Any part of the output can be scaled alone,
// with the same pixels as scaling the whole.
#pragma once

#include "letterbox.h"

#include <SDL_rect.h>

#include <cstdint>
#include <vector>

namespace kit {

// Whether a 32-bit pixel format with these channel masks has four 8-bit
// channels, which the filter blends byte by byte.
bool BlendsAsBytes(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask);

class PictureScaler {
public:
    // Rows a scale works in; one for each thread that scales at once.
    struct Scratch {
        std::vector<std::uint32_t> left;
        std::vector<std::uint32_t> right;
        std::vector<std::uint32_t> lower;
        std::vector<std::uint32_t> upper;
    };

    // Weights for this letterbox; cheap to repeat with the same one.
    void Prepare(const Letterbox& box);
    // The output pixels that read any of the picture's pixels in `picture`
    // (a rectangle inside 1280 x 800), with the neighbours the filter
    // blends; empty (0 x 0) where no output pixel reads them.
    SDL_Rect OutputArea(const SDL_Rect& picture) const;
    // Writes the output pixels of `area` (inside the picture's rectangle)
    // into the surface `to` of the letterbox's output size, from the
    // 1280 x 800 frame `from`, each pixel turned into the surface's format
    // by `table`. Safe on several threads at once, each with its scratch,
    // for areas that do not meet.
    void ScaleArea(const std::uint16_t* from, const std::uint32_t* table, void* to, int pitch,
                   const SDL_Rect& area, Scratch& scratch) const;
    // The output outside the picture's rectangle, in `black`.
    void PaintBars(void* to, int pitch, std::uint32_t black) const;
    // The whole output: the picture and its bars.
    void Scale(const std::uint16_t* from, const std::vector<std::uint32_t>& table, void* to,
               int pitch, std::uint32_t black);

private:
    // Destination pixel i blends source pixels index and index + 1, the
    // second with weight / 256.
    struct Tap {
        std::int32_t index = 0;
        std::uint32_t weight = 0;
    };

    void ScaleWhole(const std::uint16_t* from, const std::uint32_t* table, void* to, int pitch,
                    const SDL_Rect& area) const;
    void ScaleLinear(const std::uint16_t* from, const std::uint32_t* table, void* to, int pitch,
                     const SDL_Rect& area, Scratch& scratch) const;
    // Source row `row`, converted and scaled across for the picture's
    // columns first .. first + count - 1, into `out`.
    void ScaleRow(const std::uint16_t* from, const std::uint32_t* table, std::int32_t row,
                  std::int32_t first, std::int32_t count, Scratch& scratch,
                  std::uint32_t* out) const;

    Letterbox box_;
    bool prepared_ = false;
    std::vector<Tap> rows_;
    std::vector<std::int32_t> rowIndex_;
    std::vector<std::int32_t> columnIndex_;
    // Four per destination pixel, one for each byte.
    std::vector<std::uint16_t> columnWeights_;
    Scratch scratch_;
};

} // namespace kit
