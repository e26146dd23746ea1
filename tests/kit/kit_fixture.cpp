// The headless kit fixture.
#include "kit_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

bool StartHeadlessKit()
{
    kit_hooks::UseHeadlessRun();
    // The headless hooks must be set before StartKit, and success is StartKit returning 0.
    return StartKit() == 0;
}

// Counts back-buffer pixels that are not 0, which is black in RGB565; an all-black frame gives 0.
std::int32_t LitPixels()
{
    const std::vector<std::uint16_t>& buffer = kit_hooks::BackBuffer();
    return static_cast<std::int32_t>(
        std::count_if(buffer.begin(), buffer.end(), [](std::uint16_t p) { return p != 0; }));
}

void KitTest::SetUp()
{
    // mkdtemp replaces XXXXXX in place, and a failing ASSERT here ends the test before the kit
    // starts.
    std::string pattern = ::testing::TempDir() + "kit-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
    ASSERT_TRUE(StartHeadlessKit());
}

void KitTest::TearDown()
{
    EndKit();
    std::error_code ignored;
    // Passing an error_code keeps a missing or unremovable directory from throwing in teardown.
    std::filesystem::remove_all(directory, ignored);
}

std::string KitTest::PathOf(const std::string& name) const
{
    return directory + "/" + name;
}

void KitTest::WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const
{
    // An output stream truncates by default, so an existing file is replaced whole.
    std::ofstream file(PathOf(name), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> KitTest::ReadBytes(const std::string& name) const
{
    std::ifstream file(PathOf(name), std::ios::binary);
    // A missing file yields an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}
