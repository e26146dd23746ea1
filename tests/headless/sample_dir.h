// A fresh temporary copy of the sample data, with helpers that replace one
// of its files by a broken or re-encoded one.
#pragma once

#include "png_chunks.h"
#include "png_writer.h"

#include <cstdint>
#include <string>
#include <vector>

using Bytes = PngBytes;

class SampleDir {
public:
    SampleDir();
    ~SampleDir();
    SampleDir(const SampleDir&) = delete;
    SampleDir& operator=(const SampleDir&) = delete;

    const std::string& Path() const { return directory; }
    std::string PathOf(const std::string& name) const;
    Bytes Read(const std::string& name) const;
    void Write(const std::string& name, const Bytes& bytes) const;
    void Remove(const std::string& name) const;

private:
    std::string directory;
};

// The sample data the build made.
std::string SampleDataDir();

// A PNG file read into 8-bit RGBA; an empty picture when it cannot be read.
RgbaPicture ReadPicture(const std::string& path);
