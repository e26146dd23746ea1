// Reads a PNG file back into 8-bit RGBA, for the tests that look at the
// sample data, at the kit's files and at screenshots.
#pragma once

#include "png_writer.h"

#include <string>

// false with *why naming the file and the reason; a header claiming more
// than 16M pixels is refused as broken before anything is allocated.
bool ReadPng(const std::string& path, RgbaPicture* picture, std::string* why);
