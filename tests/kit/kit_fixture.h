// A started kit under SDL's dummy drivers on a manual clock, with a fresh
// directory for the files a test writes.
#pragma once

#include "kit.h"
#include "kit_test_hooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class KitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the test's own directory.
    std::string PathOf(const std::string& name) const;
    // Writes raw bytes; for broken files.
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> ReadBytes(const std::string& name) const;

    std::string directory;
};

// Starts the kit headless; false if it could not start.
bool StartHeadlessKit();

// How many pixels of the back buffer are not black.
std::int32_t LitPixels();
