// The RGB565 frame scaled into a 32-bit window surface on the CPU: by
// whole factors pixel for pixel, otherwise with linear filtering, which
// keeps every thin stroke visible when shrinking and the pixels even when
// enlarging. The bars around the picture are painted black on every frame.
#pragma once

#include "letterbox.h"

#include <cstdint>
#include <vector>

namespace kit {

// Whether a 32-bit pixel format with these channel masks has four 8-bit
// channels, which the filter blends byte by byte.
bool BlendsAsBytes(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask);

class PictureScaler {
public:
    // Weights for this letterbox; cheap to repeat with the same one.
    void Prepare(const Letterbox& box);
    // Writes the 1280 x 800 frame `from`, each pixel turned into the
    // surface's format by `table`, into the surface `to` of the letterbox's
    // output size, and `black` into its bars.
    void Scale(const std::uint16_t* from, const std::vector<std::uint32_t>& table, void* to,
               int pitch, std::uint32_t black);

private:
    // Destination pixel i blends source pixels index and index + 1, the
    // second with weight / 256.
    struct Tap {
        std::int32_t index = 0;
        std::uint32_t weight = 0;
    };

    void ScaleWhole(const std::uint16_t* from, const std::vector<std::uint32_t>& table, void* to,
                    int pitch);
    void ScaleLinear(const std::uint16_t* from, const std::vector<std::uint32_t>& table, void* to,
                     int pitch);
    // Source row `row`, converted and scaled to the picture's width, into `out`.
    void ScaleRow(const std::uint16_t* from, const std::vector<std::uint32_t>& table,
                  std::int32_t row, std::uint32_t* out);
    void PaintBars(void* to, int pitch, std::uint32_t black) const;

    Letterbox box_;
    bool prepared_ = false;
    std::vector<Tap> rows_;
    std::vector<std::int32_t> columnIndex_;
    // Four per destination pixel, one for each byte.
    std::vector<std::uint16_t> columnWeights_;
    std::vector<std::uint32_t> left_;
    std::vector<std::uint32_t> right_;
    std::vector<std::uint32_t> lower_;
    std::vector<std::uint32_t> upper_;
};

} // namespace kit
