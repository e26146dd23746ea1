// PNG decoding on libpng with limits set before the header is read, and
// the setjmp kept in a frame that owns no C++ objects.
#include "png_decode.h"

#include "base/file_check.h"
#include "base/rgb565.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kit {

namespace {

// Far more than any image within the pixel budget needs compressed.
constexpr std::uint64_t kMaxPngBytes = 256ull * 1024 * 1024;
constexpr std::size_t kHeaderBytes = 33;

// Plain data only: libpng's longjmp passes over the frame that uses it.
struct PngJob {
    const unsigned char* bytes;
    std::size_t size;
    std::size_t position;
    png_structp png;
    png_infop info;
    png_uint_32 width;
    png_uint_32 height;
    // One RGB row, or the whole image when it is interlaced.
    unsigned char* rgb;
    png_bytep* rows;
    ColourKey key;
    // The screen pixels, owned by the caller; the key mask, made on the
    // first keyed pixel, since most images have none.
    std::uint16_t* pixels;
    std::uint8_t* keyed;
    bool truncated;
    char message[160];
};

void ReadFromMemory(png_structp png, png_bytep data, std::size_t length)
{
    PngJob* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (length > job->size - job->position) {
        job->truncated = true;
        png_error(png, "unexpected end of file");
    }
    std::memcpy(data, job->bytes + job->position, length);
    job->position += length;
}

void OnError(png_structp png, png_const_charp message)
{
    PngJob* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings (unknown or damaged ancillary chunks, extra data) do not stop an
// image from loading; the kit itself names the chunks it went without.
void OnWarning(png_structp, png_const_charp) {}

void AskForRgb8(png_structp png, png_infop info)
{
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (depth == 16) {
        png_set_scale_16(png);
    }
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Palette expansion turns a tRNS chunk into alpha as well; both go.
    if ((type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        png_set_strip_alpha(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// 0 with the header read and job->width and job->height set; 1 with
// job->message set and the read structs gone.
int ReadHeader(PngJob* job)
{
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, OnError, OnWarning);
    if (job->png == nullptr) {
        std::snprintf(job->message, sizeof job->message, "out of memory");
        return 1;
    }
    job->info = png_create_info_struct(job->png);
    if (job->info == nullptr) {
        png_destroy_read_struct(&job->png, nullptr, nullptr);
        std::snprintf(job->message, sizeof job->message, "out of memory");
        return 1;
    }
    if (setjmp(png_jmpbuf(job->png))) {
        png_destroy_read_struct(&job->png, &job->info, nullptr);
        return 1;
    }
    png_set_read_fn(job->png, job, ReadFromMemory);
    png_set_user_limits(job->png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_cache_max(job->png, 256);
    png_set_chunk_malloc_max(job->png, 8u * 1024 * 1024);
    // Critical chunks' checksums have been checked already, up to IEND; an
    // ancillary chunk that fails its checksum is dropped, libpng's default.
    png_set_crc_action(job->png, PNG_CRC_QUIET_USE, PNG_CRC_WARN_DISCARD);
    png_read_info(job->png, job->info);
    job->width = png_get_image_width(job->png, job->info);
    job->height = png_get_image_height(job->png, job->info);
    AskForRgb8(job->png, job->info);
    if (png_get_rowbytes(job->png, job->info) != static_cast<std::size_t>(job->width) * 3) {
        png_error(job->png, "unexpected pixel layout");
    }
    return 0;
}

// Row y of RGB into the screen format, marking the key's pixels.
void ConvertRow(PngJob* job, png_uint_32 y, const unsigned char* rgb)
{
    const std::size_t first = std::size_t{y} * job->width;
    std::uint16_t* to = job->pixels + first;
    const ColourKey& key = job->key;
    for (png_uint_32 x = 0; x < job->width; ++x) {
        const unsigned char* p = rgb + std::size_t{x} * 3;
        to[x] = PackRgb565(p[0], p[1], p[2]);
        if (!key.set || p[0] != key.r || p[1] != key.g || p[2] != key.b) {
            continue;
        }
        if (job->keyed == nullptr) {
            job->keyed = static_cast<std::uint8_t*>(
                std::calloc(std::size_t{job->width} * job->height, 1));
            if (job->keyed == nullptr) {
                png_error(job->png, "out of memory");
            }
        }
        job->keyed[first + x] = 1;
    }
}

// After ReadHeader: 0 with job->pixels filled; 1 with job->message set.
// The read structs are gone either way.
int ReadPixels(PngJob* job)
{
    if (setjmp(png_jmpbuf(job->png))) {
        png_destroy_read_struct(&job->png, &job->info, nullptr);
        return 1;
    }
    const std::size_t rowBytes = std::size_t{job->width} * 3;
    // A plain image goes row by row through one buffer; an interlaced one
    // needs all its rows at hand for the later passes.
    if (png_get_interlace_type(job->png, job->info) == PNG_INTERLACE_NONE) {
        job->rgb = static_cast<unsigned char*>(std::malloc(rowBytes));
        if (job->rgb == nullptr) {
            png_error(job->png, "out of memory");
        }
        for (png_uint_32 y = 0; y < job->height; ++y) {
            png_read_row(job->png, job->rgb, nullptr);
            ConvertRow(job, y, job->rgb);
        }
    } else {
        job->rgb = static_cast<unsigned char*>(std::malloc(rowBytes * job->height));
        job->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * job->height));
        if (job->rgb == nullptr || job->rows == nullptr) {
            png_error(job->png, "out of memory");
        }
        for (png_uint_32 y = 0; y < job->height; ++y) {
            job->rows[y] = job->rgb + rowBytes * y;
        }
        png_read_image(job->png, job->rows);
        for (png_uint_32 y = 0; y < job->height; ++y) {
            ConvertRow(job, y, job->rows[y]);
        }
    }
    png_destroy_read_struct(&job->png, &job->info, nullptr);
    return 0;
}

std::uint32_t BigEndian32(const unsigned char* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Checks the signature and the header's size ahead of libpng, so that a
// bomb is named by its size and refused before anything is allocated.
bool CheckHeader(const unsigned char* bytes, std::size_t size, std::string* reason)
{
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        *reason = "not a PNG file";
        return false;
    }
    if (size < kHeaderBytes) {
        *reason = "truncated image header";
        return false;
    }
    if (std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        *reason = "corrupt image data (no header)";
        return false;
    }
    const std::uint32_t width = BigEndian32(bytes + 16);
    const std::uint32_t height = BigEndian32(bytes + 20);
    if (width > kMaxImageSide || height > kMaxImageSide ||
        std::uint64_t{width} * height > kMaxImagePixels) {
        *reason = "image too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    return true;
}

// Critical chunks (IHDR, PLTE, IDAT, IEND and any other whose type starts
// with a capital) make the image; ancillary ones (text, time, gamma and
// the like) only add to it.
bool IsCritical(const unsigned char* type)
{
    return (type[0] & 0x20) == 0;
}

// A chunk type as it can be shown in a message.
std::string TypeName(const unsigned char* type)
{
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = type[i];
        name += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? static_cast<char>(c) : '?';
    }
    return name;
}

// Walks the chunks up to IEND checking lengths and checksums: libpng
// inflates image data before it sees the checksum, so a damaged critical
// chunk would otherwise be reported as whatever zlib makes of it. A
// damaged ancillary chunk is libpng's to skip, as it does by default; its
// type goes into *damaged.
bool CheckChunks(const unsigned char* bytes, std::size_t size, std::vector<std::string>* damaged,
                 std::string* reason)
{
    std::size_t at = 8;
    while (at + 12 <= size) {
        const std::uint64_t length = BigEndian32(bytes + at);
        if (length > size - at - 12) {
            *reason = "truncated image data";
            return false;
        }
        const unsigned char* type = bytes + at + 4;
        const uLong crc = crc32(0, type, static_cast<uInt>(length + 4));
        if (crc != BigEndian32(type + 4 + length)) {
            if (IsCritical(type)) {
                *reason = "corrupt image data (CRC error)";
                return false;
            }
            damaged->push_back(TypeName(type));
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            return true;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    return true;
}

// The one line a user reads about the chunks an image loaded without.
std::string SkippedWarning(const std::vector<std::string>& damaged)
{
    if (damaged.empty()) {
        return "";
    }
    std::string types = damaged.front();
    for (std::size_t i = 1; i < damaged.size(); ++i) {
        types += ", " + damaged[i];
    }
    const char* chunks = damaged.size() == 1 ? " chunk" : " chunks";
    return "damaged " + types + chunks + " skipped (CRC error)";
}

std::string ReasonFor(const PngJob& job)
{
    const std::string message = job.message;
    if (job.truncated || message.find("Not enough image data") != std::string::npos) {
        return "truncated image data";
    }
    if (message.find("CRC") != std::string::npos) {
        return "corrupt image data (CRC error)";
    }
    if (message == "out of memory") {
        return message;
    }
    return "corrupt image data (" + message + ")";
}

} // namespace

bool DecodePngBytes(const unsigned char* bytes, std::size_t size, const ColourKey& key,
                    DecodedImage* out, std::string* reason)
{
    if (bytes == nullptr || size == 0) {
        *reason = "empty file";
        return false;
    }
    if (size > kMaxPngBytes) {
        *reason = "file too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::vector<std::string> damaged;
    if (!CheckHeader(bytes, size, reason) || !CheckChunks(bytes, size, &damaged, reason)) {
        return false;
    }
    PngJob job = {bytes, size,    0,       nullptr, nullptr, 0,     0, nullptr,
                  nullptr, key, nullptr, nullptr, false,   {}};
    if (ReadHeader(&job) != 0) {
        *reason = ReasonFor(job);
        return false;
    }
    std::vector<std::uint16_t> pixels;
    try {
        pixels.resize(std::size_t{job.width} * job.height);
    } catch (const std::bad_alloc&) {
        png_destroy_read_struct(&job.png, &job.info, nullptr);
        *reason = "out of memory";
        return false;
    }
    job.pixels = pixels.data();
    const bool ok = ReadPixels(&job) == 0;
    if (ok) {
        out->width = static_cast<std::int32_t>(job.width);
        out->height = static_cast<std::int32_t>(job.height);
        out->pixels.swap(pixels);
        out->keyed.clear();
        out->warning = SkippedWarning(damaged);
        if (job.keyed != nullptr) {
            out->keyed.assign(job.keyed, job.keyed + out->pixels.size());
        }
    } else {
        *reason = ReasonFor(job);
    }
    std::free(job.keyed);
    std::free(job.rows);
    std::free(job.rgb);
    return ok;
}

bool DecodePngFile(const char* name, const ColourKey& key, DecodedImage* out, std::string* reason)
{
    std::vector<unsigned char> bytes;
    if (!CheckMediaFile(name, kMaxPngBytes, reason) ||
        !ReadMediaFile(name, kMaxPngBytes, &bytes, reason)) {
        return false;
    }
    return DecodePngBytes(bytes.data(), bytes.size(), key, out, reason);
}

} // namespace kit
