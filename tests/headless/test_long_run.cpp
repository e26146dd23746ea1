// The whole 24-minute session on the real kit, headless, on a manual clock
// that advances 1000/60 ms per present: it ends by the limit, holds as many
// images at its last frame as at its first, and its memory stays flat.
#include "kit.h"
#include "kit_test_hooks.h"
#include "sample_dir.h"
#include "win_main.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

// 24 minutes at 60 presents a second; the clock starts before any present.
constexpr std::int64_t kExpectedPresents = 24 * 60 * 60;
constexpr std::int64_t kSettledPresent = 600;
constexpr long kRssSlackKb = 2 * 1024;
// AddressSanitizer holds freed blocks back in its quarantine, so resident
// memory there climbs with every allocation and tells nothing of leaks
// (which its leak check reports at exit).
#ifdef __SANITIZE_ADDRESS__
constexpr bool kRssIsTheGames = false;
#else
constexpr bool kRssIsTheGames = true;
#endif

struct Watch {
    std::int64_t presents = 0;
    std::int32_t firstImages = -1;
    std::int32_t lastImages = -1;
    std::int32_t fewestImages = 0;
    std::int32_t mostImages = 0;
    long settledKb = 0;
    long lastKb = 0;
};

Watch watch;

long ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

// The test is linked with the linker's --wrap on PresentFrame's symbol
// (the C++ name _Z12PresentFramev), so every present of the game passes
// here first and then goes on to the kit's own.
extern "C" std::int32_t __real__Z12PresentFramev();
extern "C" std::int32_t __wrap__Z12PresentFramev()
{
    const std::int32_t images = kit_hooks::LiveImages();
    ++watch.presents;
    if (watch.presents == 1) {
        watch.firstImages = images;
        watch.fewestImages = images;
        watch.mostImages = images;
    }
    watch.lastImages = images;
    watch.fewestImages = std::min(watch.fewestImages, images);
    watch.mostImages = std::max(watch.mostImages, images);
    if (watch.presents == kSettledPresent) {
        watch.settledKb = ResidentKb();
    }
    if (watch.presents == kExpectedPresents) {
        watch.lastKb = ResidentKb();
    }
    return __real__Z12PresentFramev();
}

namespace {

TEST(LongRun, WholeSessionEndsByTheLimitWithNothingLeftBehind)
{
    SampleDir dir;
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    kit_hooks::UseHeadlessRun();
    char commandLine[] = "";
    const auto start = std::chrono::steady_clock::now();
    const std::int32_t status = WinMain(nullptr, nullptr, commandLine, 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%lld presents in %.1f s; images %d at the first, %d at the last; RSS %ld KB at %lld, %ld KB at the end\n",
                static_cast<long long>(watch.presents), seconds, watch.firstImages, watch.lastImages,
                watch.settledKb, static_cast<long long>(kSettledPresent), watch.lastKb);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(watch.presents, kExpectedPresents);
    // The 53 images of start-up; the view image never outlives its layer.
    EXPECT_EQ(watch.firstImages, 53);
    EXPECT_EQ(watch.lastImages, watch.firstImages);
    EXPECT_EQ(watch.fewestImages, watch.firstImages);
    EXPECT_EQ(watch.mostImages, watch.firstImages);
    EXPECT_GT(watch.settledKb, 0);
    if (kRssIsTheGames) {
        EXPECT_LE(watch.lastKb, watch.settledKb + kRssSlackKb);
    }
    EXPECT_EQ(chdir(SampleDataDir().c_str()), 0);
}

} // namespace
