// The real program without a display (it refuses to start, with one line
// why) and without a sound device (it plays on silently).
#include "child_run.h"
#include "sample_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

std::vector<std::string> OwnLines(const std::string& said)
{
    std::vector<std::string> lines = LinesOf(said);
    // Sound libraries may add lines of their own; the program's carry its name.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("pobbin-park: ", 0) != 0; }),
                lines.end());
    return lines;
}

TEST(Devices, NoDisplayFailsTheKitStart)
{
    SampleDir dir;
    ChildRun run = HeadlessRun(dir.Path());
    run.unset = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    // Like an unset one, a relative runtime directory makes libwayland's
    // connect print a line of its own; this one keeps the game's lock in
    // the test's own directory.
    run.set.push_back({"XDG_RUNTIME_DIR", "."});
    const ChildResult r = RunChild(run);
    EXPECT_FALSE(r.hung);
    EXPECT_EQ(r.status, 255);
    const std::vector<std::string> lines = LinesOf(r.said);
    ASSERT_EQ(lines.size(), 1u) << r.said;
    EXPECT_NE(lines[0].find("display"), std::string::npos) << lines[0];
}

TEST(Devices, NoSoundDevicePlaysSilently)
{
    std::vector<std::string> drivers = {"no-such-driver"};
    // ALSA stands for a missing device only where there is no sound card.
    if (!std::filesystem::exists("/dev/snd")) {
        drivers.push_back("alsa");
    }
    for (const std::string& driver : drivers) {
        SampleDir dir;
        ChildRun run = HeadlessRun(dir.Path());
        run.set.push_back({"SDL_AUDIODRIVER", driver});
        // A second of play at the game's own pace.
        run.terminateAfterPresents = 60;
        const ChildResult r = RunChild(run);
        EXPECT_FALSE(r.hung) << driver;
        EXPECT_EQ(r.status, 0) << driver;
        const std::vector<std::string> lines = OwnLines(r.said);
        ASSERT_EQ(lines.size(), 1u) << driver << ": " << r.said;
        EXPECT_NE(lines[0].find("playing silently"), std::string::npos) << lines[0];
    }
}

} // namespace
