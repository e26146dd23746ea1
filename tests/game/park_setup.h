// Shared set-up for the start-up, loop and drawing tests: the fake kit with
// the game's seven files registered, the layout images in chosen sizes.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creature_fixture.h"
#include "fake_kit.h"
#include "phases.h"

struct ParkSizes {
    std::int32_t parkw = 2000;
    std::int32_t parkh = 1500;
    std::int32_t combackh = 200;
    std::int32_t topbarh = 30;
};

// A fresh fake with every file present but `missing`, and the pointer
// resting away from the screen edges, so that no phase but the ones under
// test moves the view.
inline void AddGameFiles(const ParkSizes& s = ParkSizes{}, const std::string& missing = "")
{
    struct Image {
        const char* name;
        std::int32_t width;
        std::int32_t height;
    };
    const Image layout[] = {
        {"park.png", s.parkw, s.parkh},
        {"comback.png", 1280, s.combackh},
        {"topbar.png", 1280, s.topbarh},
    };
    fake::Reset();
    for (const Image& image : layout) {
        if (missing != image.name) {
            fake::AddImageFile(image.name, image.width, image.height);
        }
    }
    AddCreatureFiles(31, 40, missing);
    fake::SetMouse(640, 300);
}

inline std::int32_t CountOf(const std::string& name)
{
    return static_cast<std::int32_t>(fake::LogOf(name).size());
}

// The log after the last entry whose name is one of `names` (comma
// separated), or all of it when there is none.
inline std::vector<std::string> LogAfterLast(const std::string& names)
{
    const std::vector<std::string>& log = fake::Log();
    const std::string list = "," + names + ",";
    std::size_t from = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (list.find("," + log[i].substr(0, log[i].find('(')) + ",") != std::string::npos) {
            from = i + 1;
        }
    }
    return std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(from), log.end());
}

// Index of the first or last log entry called `name`, or -1.
inline std::int64_t FirstIndexOf(const std::string& name)
{
    const std::vector<std::string>& log = fake::Log();
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].rfind(name + "(", 0) == 0) {
            return static_cast<std::int64_t>(i);
        }
    }
    return -1;
}

inline std::int64_t LastIndexOf(const std::string& name)
{
    const std::int64_t after = static_cast<std::int64_t>(LogAfterLast(name).size());
    const std::int64_t size = static_cast<std::int64_t>(fake::Log().size());
    return after == size ? -1 : size - after - 1;
}

// A game whose start-up has run, with the log cleared after it.
class StartedGame : public ::testing::Test {
protected:
    void Start(const ParkSizes& sizes = ParkSizes{})
    {
        AddGameFiles(sizes);
        ASSERT_EQ(StartUp(fv), 0);
        fake::ClearLog();
    }

    FrameValues fv;
};
