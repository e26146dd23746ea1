// PNG writing on libpng's write side; used only by the data tool and tests.
#include "png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

// Starts all zero, that is transparent black, 4 bytes a pixel, with the size computed in size_t.
RgbaPicture::RgbaPicture(std::int32_t w, std::int32_t h)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0)
{
}

void RgbaPicture::Set(std::int32_t x, std::int32_t y, std::uint8_t r, std::uint8_t g,
                      std::uint8_t b, std::uint8_t a)
{
    // Points outside the picture are silently ignored, so drawing code may run past the edges.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

const std::uint8_t* RgbaPicture::At(std::int32_t x, std::int32_t y) const
{
    // Unlike Set there is no bounds check: the caller must pass a point inside the picture.
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
}

namespace {

// Rows in the file's own sample layout.
std::vector<std::vector<png_byte>> encodeRows(const RgbaPicture& pic, PngLayout layout,
                                              std::vector<png_color>* palette,
                                              std::vector<png_byte>* alphas)
{
    // One vector per row in the file's own sample layout, so the row pointers handed to libpng can
    // refer to them directly.
    std::vector<std::vector<png_byte>> rows(pic.height);
    // Maps packed colour keys to palette indices in order of first appearance, scanning rows top
    // to bottom and left to right.
    std::map<std::uint32_t, png_byte> index;
    for (std::int32_t y = 0; y < pic.height; ++y) {
        std::vector<png_byte>& row = rows[y];
        for (std::int32_t x = 0; x < pic.width; ++x) {
            const std::uint8_t* p = pic.At(x, y);
            switch (layout) {
            case PngLayout::Rgb8:
                row.insert(row.end(), {p[0], p[1], p[2]});
                break;
            case PngLayout::Rgba8:
                row.insert(row.end(), {p[0], p[1], p[2], p[3]});
                break;
            case PngLayout::Rgb16:
                // Each 8-bit value v becomes v * 257, which scales back to v exactly.
                row.insert(row.end(), {p[0], p[0], p[1], p[1], p[2], p[2]});
                break;
            case PngLayout::Grey8:
                row.push_back(p[0]);
                break;
            case PngLayout::GreyAlpha8:
                row.insert(row.end(), {p[0], p[3]});
                break;
            case PngLayout::Palette8:
            case PngLayout::PaletteTrns8: {
                // With tRNS, colours of different alpha need entries of their own.
                const std::uint32_t alpha = layout == PngLayout::PaletteTrns8 ? p[3] : 0;
                // Without tRNS the alpha byte of the key is 0, so colours differing only in alpha
                // share an index; e.g. opaque red is key 0xFFFF0000 with tRNS and 0x00FF0000
                // without.
                std::uint32_t key = (alpha << 24) | (std::uint32_t{p[0]} << 16) |
                                    (std::uint32_t{p[1]} << 8) | p[2];
                auto it = index.find(key);
                if (it == index.end()) {
                    png_byte next = static_cast<png_byte>(index.size() & 0xFF);
                    it = index.emplace(key, next).first;
                    // PNG allows at most 256 palette entries, so colours met later get no entry of
                    // their own; palette and alphas grow together, one alpha per entry.
                    if (palette->size() < 256) {
                        palette->push_back(png_color{p[0], p[1], p[2]});
                        alphas->push_back(p[3]);
                    }
                }
                row.push_back(it->second);
                break;
            }
            }
        }
    }
    return rows;
}

// Rgb8 and Rgb16 share a colour type; the bit depth set in writeFile tells them apart.
int colourType(PngLayout layout)
{
    switch (layout) {
    case PngLayout::Rgb8:
    case PngLayout::Rgb16:
        return PNG_COLOR_TYPE_RGB;
    case PngLayout::Rgba8:
        return PNG_COLOR_TYPE_RGBA;
    case PngLayout::Grey8:
        return PNG_COLOR_TYPE_GRAY;
    case PngLayout::GreyAlpha8:
        return PNG_COLOR_TYPE_GRAY_ALPHA;
    case PngLayout::Palette8:
    case PngLayout::PaletteTrns8:
        return PNG_COLOR_TYPE_PALETTE;
    }
    return PNG_COLOR_TYPE_RGB;
}

// Kept apart from the C++ objects above: libpng's errors longjmp here.
bool writeFile(std::FILE* file, const RgbaPicture& pic, PngLayout layout, bool interlaced,
               png_bytep* rowPointers, const std::vector<png_color>& palette,
               const std::vector<png_byte>& alphas)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // On a libpng error in the calls below, control comes back here with setjmp nonzero, the
    // structures are destroyed and false is returned.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // 16 bits per channel only for Rgb16; every other layout, the palette ones included, uses 8.
    png_set_IHDR(png, info, static_cast<png_uint_32>(pic.width), static_cast<png_uint_32>(pic.height),
                 layout == PngLayout::Rgb16 ? 16 : 8, colourType(layout),
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (layout == PngLayout::Palette8 || layout == PngLayout::PaletteTrns8) {
        // PLTE is set before the info is written; the tRNS below holds one alpha per palette
        // entry, in the same order.
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (layout == PngLayout::PaletteTrns8) {
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    png_write_info(png, info);
    png_write_image(png, rowPointers);
    // The end is written with no info structure, so no extra chunks follow the image data.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const std::string& path, const RgbaPicture& picture, PngLayout layout,
              bool interlaced, std::string* why)
{
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    // Rows and their pointers are built before the file is opened; rows is not resized afterwards,
    // so each pointer stays valid through writeFile.
    std::vector<std::vector<png_byte>> rows = encodeRows(picture, layout, &palette, &alphas);
    std::vector<png_bytep> rowPointers;
    for (std::vector<png_byte>& row : rows) {
        rowPointers.push_back(row.data());
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        *why = std::strerror(errno);
        return false;
    }
    bool ok = writeFile(file, picture, layout, interlaced, rowPointers.data(), palette, alphas);
    // A failing fclose counts as failure too, since buffered bytes may not have reached the file.
    if (std::fclose(file) != 0) {
        ok = false;
    }
    // libpng's own message is not kept, so this reason is generic.
    if (!ok) {
        *why = "libpng failed to write it";
    }
    return ok;
}
