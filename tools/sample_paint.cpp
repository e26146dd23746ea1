// Drawing helpers for the sample art.
#include "sample_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// An integer mixing hash: xor-shifts and multiplies spread the bits of x, y and seed, and the same
// inputs always give the same value, which keeps the art identical from run to run.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float HashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    // The top 24 bits divided by 2^24 - 1 give a float in [0, 1]; 24 bits fit a float's mantissa
    // exactly.
    return static_cast<float>(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                   seed) >> 8) / 16777215.0f;
}

std::uint8_t ClampChannel(float v)
{
    // Clamped to [0, 255] and rounded to nearest: 254.6 gives 255, -3 gives 0, 300 gives 255.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

bool Near(Rgb c, std::int32_t r, std::int32_t g, std::int32_t b)
{
    return std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8;
}

}  // namespace

// A zero state would stay zero under the xor-shifts, so seed 0 is replaced by 1.
SampleRandom::SampleRandom(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}

std::uint32_t SampleRandom::Next()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

std::int32_t SampleRandom::Between(std::int32_t lo, std::int32_t hi)
{
    // Inclusive of both ends: Between(1, 6) takes Next() modulo 6 and adds 1, giving 1 to 6.
    const std::uint32_t span = static_cast<std::uint32_t>(hi - lo) + 1u;
    return lo + static_cast<std::int32_t>(Next() % span);
}

float SampleRandom::Unit()
{
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float ValueNoise(float x, float y, float cell, std::uint32_t seed)
{
    const float fx = x / cell;
    const float fy = y / cell;
    const float flx = std::floor(fx);
    const float fly = std::floor(fy);
    const std::int32_t ix = static_cast<std::int32_t>(flx);
    const std::int32_t iy = static_cast<std::int32_t>(fly);
    float tx = fx - flx;
    float ty = fy - fly;
    // Smoothstep easing, 3t^2 - 2t^3, gives zero slope at cell borders; e.g. x = 15 with cell 10
    // gives ix 1 and t 0.5, which eases to 0.5.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    // Bilinear blend of the hashed values at the cell's four corners; floor keeps negative
    // coordinates in the right cell.
    const float top = HashUnit(ix, iy, seed) * (1.0f - tx) + HashUnit(ix + 1, iy, seed) * tx;
    const float bottom =
        HashUnit(ix, iy + 1, seed) * (1.0f - tx) + HashUnit(ix + 1, iy + 1, seed) * tx;
    return top * (1.0f - ty) + bottom * ty;
}

float LayeredNoise(float x, float y, float cell, std::uint32_t seed)
{
    // Three layers at cell, cell / 2.5 and cell / 6 with weights summing to 1, so the result stays
    // within [0, 1].
    return 0.55f * ValueNoise(x, y, cell, seed) + 0.3f * ValueNoise(x, y, cell / 2.5f, seed + 1) +
           0.15f * ValueNoise(x, y, cell / 6.0f, seed + 2);
}

float PixelGrain(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    return HashUnit(x, y, seed);
}

Rgb Mix(Rgb a, Rgb b, float t)
{
    return Rgb{ClampChannel(a.r + (b.r - a.r) * t), ClampChannel(a.g + (b.g - a.g) * t),
               ClampChannel(a.b + (b.b - a.b) * t)};
}

Rgb Shade(Rgb c, float amount)
{
    return Rgb{ClampChannel(c.r + amount), ClampChannel(c.g + amount), ClampChannel(c.b + amount)};
}

Rgb PixelAt(const RgbaPicture& pic, std::int32_t x, std::int32_t y)
{
    const std::uint8_t* p = pic.At(x, y);
    return Rgb{p[0], p[1], p[2]};
}

void PutPixel(RgbaPicture& pic, std::int32_t x, std::int32_t y, Rgb c)
{
    pic.Set(x, y, c.r, c.g, c.b);
}

void BlendPixel(RgbaPicture& pic, std::int32_t x, std::int32_t y, Rgb c, float alpha)
{
    // PixelAt does not check bounds, so the point is tested here before it is read.
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) {
        return;
    }
    PutPixel(pic, x, y, Mix(PixelAt(pic, x, y), c, alpha));
}

void FillRect(RgbaPicture& pic, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1, Rgb c)
{
    // Half-open: x0 to x1 - 1 and y0 to y1 - 1, clipped to the picture; an empty or inverted
    // rectangle draws nothing.
    for (std::int32_t y = std::max(y0, 0); y < std::min(y1, pic.height); ++y) {
        for (std::int32_t x = std::max(x0, 0); x < std::min(x1, pic.width); ++x) {
            PutPixel(pic, x, y, c);
        }
    }
}

void FrameRect(RgbaPicture& pic, std::int32_t x0, std::int32_t y0, std::int32_t x1,
               std::int32_t y1, Rgb c)
{
    // Four one-pixel strips along the inside edge of the same half-open rectangle: top, bottom,
    // left and right.
    FillRect(pic, x0, y0, x1, y0 + 1, c);
    FillRect(pic, x0, y1 - 1, x1, y1, c);
    FillRect(pic, x0, y0, x0 + 1, y1, c);
    FillRect(pic, x1 - 1, y0, x1, y1, c);
}

namespace {

// Calls paint (x, y, dx, dy) for every pixel inside the ellipse, where dx and
// dy are the pixel's offsets from the centre scaled to the unit circle.
template <typename Paint>
void ForEachInEllipse(const RgbaPicture& pic, float cx, float cy, float rx, float ry, Paint paint)
{
    // The bounding box, clipped to the picture; pixels are tested at their centres (+0.5), so a
    // pixel is inside when its scaled offset has length at most 1.
    const std::int32_t y0 = std::max(0, static_cast<std::int32_t>(std::floor(cy - ry)));
    const std::int32_t y1 = std::min(pic.height - 1, static_cast<std::int32_t>(std::ceil(cy + ry)));
    const std::int32_t x0 = std::max(0, static_cast<std::int32_t>(std::floor(cx - rx)));
    const std::int32_t x1 = std::min(pic.width - 1, static_cast<std::int32_t>(std::ceil(cx + rx)));
    for (std::int32_t y = y0; y <= y1; ++y) {
        const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
        for (std::int32_t x = x0; x <= x1; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            if (dx * dx + dy * dy <= 1.0f) {
                paint(x, y, dx, dy);
            }
        }
    }
}

}  // namespace

void FillEllipse(RgbaPicture& pic, float cx, float cy, float rx, float ry, Rgb c)
{
    ForEachInEllipse(pic, cx, cy, rx, ry,
                     [&](std::int32_t x, std::int32_t y, float, float) { PutPixel(pic, x, y, c); });
}

void FillShadedEllipse(RgbaPicture& pic, float cx, float cy, float rx, float ry, Rgb c,
                       float light)
{
    ForEachInEllipse(pic, cx, cy, rx, ry, [&](std::int32_t x, std::int32_t y, float dx, float dy) {
        // Lit from the top left; the rim darkens a little all round.
        const float facing = -(dx + dy) * 0.5f;
        const float rim = dx * dx + dy * dy;
        PutPixel(pic, x, y, Shade(c, light * facing - light * 0.5f * rim * rim));
    });
}

void DropShadow(RgbaPicture& pic, float cx, float cy, float rx, float ry, float alpha)
{
    ForEachInEllipse(pic, cx, cy, rx, ry, [&](std::int32_t x, std::int32_t y, float dx, float dy) {
        // fade is 1 at the centre and 0 at the rim; doubling it and capping at 1 gives full alpha
        // wherever dx^2 + dy^2 <= 0.5, fading to none at the edge.
        const float fade = 1.0f - (dx * dx + dy * dy);
        BlendPixel(pic, x, y, Rgb{20, 30, 15}, alpha * std::min(1.0f, fade * 2.0f));
    });
}

RgbaPicture ShrinkBoxFilter(const RgbaPicture& src, std::int32_t w, std::int32_t h)
{
    RgbaPicture out(w, h);
    for (std::int32_t ty = 0; ty < h; ++ty) {
        // Target row ty covers source rows ty * H / h up to (ty + 1) * H / h, computed in 64 bits;
        // e.g. 1600 rows shrunk to 100 gives 16 rows each.
        const std::int32_t sy0 = static_cast<std::int32_t>(std::int64_t{ty} * src.height / h);
        // At least one source row, so a target larger than its source still reads one pixel per
        // target pixel.
        const std::int32_t sy1 = std::max(
            sy0 + 1, static_cast<std::int32_t>(std::int64_t{ty + 1} * src.height / h));
        for (std::int32_t tx = 0; tx < w; ++tx) {
            const std::int32_t sx0 = static_cast<std::int32_t>(std::int64_t{tx} * src.width / w);
            const std::int32_t sx1 = std::max(
                sx0 + 1, static_cast<std::int32_t>(std::int64_t{tx + 1} * src.width / w));
            std::uint32_t sum[3] = {0, 0, 0};
            for (std::int32_t y = sy0; y < sy1; ++y) {
                for (std::int32_t x = sx0; x < sx1; ++x) {
                    const std::uint8_t* p = src.At(x, y);
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            // Rounded mean: adding n / 2 before dividing rounds halves up; source alpha is ignored
            // and the output keeps Set's default alpha of 255.
            const std::uint32_t n = static_cast<std::uint32_t>((sy1 - sy0) * (sx1 - sx0));
            out.Set(tx, ty, static_cast<std::uint8_t>((sum[0] + n / 2) / n),
                    static_cast<std::uint8_t>((sum[1] + n / 2) / n),
                    static_cast<std::uint8_t>((sum[2] + n / 2) / n));
        }
    }
    return out;
}

bool IsReservedColour(Rgb c)
{
    return Near(c, 0, 255, 0) || Near(c, 171, 155, 253) || Near(c, 255, 0, 255);
}

void KeepOffReservedColours(RgbaPicture& pic)
{
    for (std::int32_t y = 0; y < pic.height; ++y) {
        for (std::int32_t x = 0; x < pic.width; ++x) {
            Rgb c = PixelAt(pic, x, y);
            // Each of the three colours has a bright blue or green channel;
            // pulling that channel down by 24 leaves the neighbourhood.
            while (IsReservedColour(c)) {
                // E.g. (250, 4, 250) is near (255, 0, 255); blue is the larger, so it becomes
                // (250, 4, 226) and the loop ends.
                if (c.b > c.g) {
                    c.b = static_cast<std::uint8_t>(c.b - 24);
                } else {
                    c.g = static_cast<std::uint8_t>(c.g - 24);
                }
            }
            PutPixel(pic, x, y, c);
        }
    }
}
