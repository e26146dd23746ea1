// The temporary sample-data copy and the PNG helpers the tests share.
#include "sample_dir.h"

#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifndef POBBIN_DATA_DIR
#define POBBIN_DATA_DIR "data"
#endif

namespace fs = std::filesystem;

namespace {

std::uint32_t Read32(const Bytes& b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

void Write32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (std::size_t i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
}

} // namespace

std::string SampleDataDir()
{
    return POBBIN_DATA_DIR;
}

SampleDir::SampleDir()
{
    std::string pattern = (fs::temp_directory_path() / "pobbin-headless-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        directory = pattern;
        for (const fs::directory_entry& entry : fs::directory_iterator(SampleDataDir())) {
            fs::copy_file(entry.path(), fs::path(directory) / entry.path().filename());
        }
    }
}

SampleDir::~SampleDir()
{
    std::error_code ignored;
    if (!directory.empty()) {
        fs::remove_all(directory, ignored);
    }
}

std::string SampleDir::PathOf(const std::string& name) const
{
    return directory + "/" + name;
}

Bytes SampleDir::Read(const std::string& name) const
{
    std::ifstream file(PathOf(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

void SampleDir::Write(const std::string& name, const Bytes& bytes) const
{
    std::ofstream file(PathOf(name), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void SampleDir::Remove(const std::string& name) const
{
    std::error_code ignored;
    fs::remove(PathOf(name), ignored);
}

RgbaPicture ReadPicture(const std::string& path)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    RgbaPicture picture(static_cast<std::int32_t>(image.width), static_cast<std::int32_t>(image.height));
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    return picture;
}

std::size_t FindChunk(const Bytes& png, const char* type)
{
    std::size_t at = 8;
    while (at + 8 <= png.size()) {
        if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4))) {
            return at;
        }
        at += 12 + Read32(png, at);
    }
    return 0;
}

Bytes WithClaimedSize(Bytes png, std::uint32_t width, std::uint32_t height)
{
    const std::size_t header = FindChunk(png, "IHDR");
    Write32(png, header + 8, width);
    Write32(png, header + 12, height);
    const uLong crc = crc32(0, png.data() + header + 4, 4 + 13);
    Write32(png, header + 8 + 13, static_cast<std::uint32_t>(crc));
    return png;
}
