// Small drawing helpers for the sample art: colours, a seeded generator,
// value noise, filled shapes and a box-filter shrink.
#pragma once

#include "png_writer.h"

#include <cstdint>

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// xorshift32 with a fixed seed, so that every run draws the same art.
class SampleRandom {
public:
    explicit SampleRandom(std::uint32_t seed);
    std::uint32_t Next();
    // Uniform in lo..hi inclusive.
    std::int32_t Between(std::int32_t lo, std::int32_t hi);
    // Uniform in 0..1.
    float Unit();

private:
    std::uint32_t state_ = 1;
};

// Smooth value noise in 0..1 over cells of the given size; seed picks the field.
float ValueNoise(float x, float y, float cell, std::uint32_t seed);
// Three octaves of ValueNoise, still in 0..1.
float LayeredNoise(float x, float y, float cell, std::uint32_t seed);
// Hash of one pixel, in 0..1: fine grain that costs next to nothing.
float PixelGrain(std::int32_t x, std::int32_t y, std::uint32_t seed);

Rgb Mix(Rgb a, Rgb b, float t);
// Brightens (amount > 0) or darkens (amount < 0) by up to 255 a channel.
Rgb Shade(Rgb c, float amount);
Rgb PixelAt(const RgbaPicture& pic, std::int32_t x, std::int32_t y);
void PutPixel(RgbaPicture& pic, std::int32_t x, std::int32_t y, Rgb c);
// Mixes c into the pixel by alpha in 0..1; ignores points outside the picture.
void BlendPixel(RgbaPicture& pic, std::int32_t x, std::int32_t y, Rgb c, float alpha);

// Right and bottom exclusive, clipped to the picture.
void FillRect(RgbaPicture& pic, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1, Rgb c);
void FrameRect(RgbaPicture& pic, std::int32_t x0, std::int32_t y0, std::int32_t x1,
               std::int32_t y1, Rgb c);
void FillEllipse(RgbaPicture& pic, float cx, float cy, float rx, float ry, Rgb c);
// A filled ellipse lit from the top left: light on that side, dark on the other.
void FillShadedEllipse(RgbaPicture& pic, float cx, float cy, float rx, float ry, Rgb c,
                       float light);
// A soft shadow: the ellipse darkened by alpha, fading towards its rim.
void DropShadow(RgbaPicture& pic, float cx, float cy, float rx, float ry, float alpha);

// The picture scaled down to w x h by averaging each target pixel's source box.
RgbaPicture ShrinkBoxFilter(const RgbaPicture& src, std::int32_t w, std::int32_t h);

// Moves every pixel off the colours the game draws with and finds on the
// screen: pure green (texts, dots, outlines), the selection ellipse and the
// sprite key. A colour counts as taken when each channel lies within 8 of it,
// so that the 16-bit screen never shows it either.
void KeepOffReservedColours(RgbaPicture& pic);
bool IsReservedColour(Rgb c);
