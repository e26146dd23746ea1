// The temporary sample-data copy and reading its pictures back.
#include "sample_dir.h"

#include "png_reader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifndef POBBIN_DATA_DIR
// When the build defines no data directory, this relative path is used, so it is resolved against
// whatever the working directory is when the result is opened.
#define POBBIN_DATA_DIR "data"
#endif

namespace fs = std::filesystem;

std::string SampleDataDir()
{
    return POBBIN_DATA_DIR;
}

SampleDir::SampleDir()
{
    // mkdtemp rewrites the trailing XXXXXX in place, so on success `pattern` holds the new
    // directory's name; on failure `directory` stays empty and nothing is copied.
    std::string pattern = (fs::temp_directory_path() / "pobbin-headless-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        directory = pattern;
        for (const fs::directory_entry& entry : fs::directory_iterator(SampleDataDir())) {
            // Only top-level entries are copied; copy_file without an error_code argument throws
            // on any entry it cannot copy.
            fs::copy_file(entry.path(), fs::path(directory) / entry.path().filename());
        }
    }
}

SampleDir::~SampleDir()
{
    std::error_code ignored;
    // A failed mkdtemp leaves nothing to remove; errors are swallowed so the destructor never
    // throws.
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
    // A missing or unreadable file gives empty Bytes, because the iterator starts at
    // end-of-stream.
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

void SampleDir::Write(const std::string& name, const Bytes& bytes) const
{
    // Truncation means a shorter write leaves no old tail, and empty bytes leave an empty file.
    std::ofstream file(PathOf(name), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void SampleDir::Remove(const std::string& name) const
{
    std::error_code ignored;
    // A missing file is ignored, so removing twice is harmless.
    fs::remove(PathOf(name), ignored);
}

RgbaPicture ReadPicture(const std::string& path)
{
    RgbaPicture picture;
    std::string why;
    // The reason is dropped; callers detect failure by a width of 0.
    return ReadPng(path, &picture, &why) ? picture : RgbaPicture{};
}
