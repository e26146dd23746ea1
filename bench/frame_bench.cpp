// The frame benchmark: one run on the real kit with SDL's dummy drivers, the
// sample data and the game's 25 creatures, timing a plain copy of one frame,
// a whole frame's phases and drawing, the present of a whole frame, and the
// start-up against a bare SDL program. Every figure is also given as a
// multiple of the copy.
#include "bare_startup.h"
#include "bench_timing.h"
#include "frame_values.h"
#include "kit.h"
#include "kit_test_hooks.h"
#include "phases.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Rounds alternate short blocks of each measurement, so that a busy machine
// weighs on the copy and the frame alike and the ratios stay meaningful.
constexpr int kRounds = 40;
constexpr int kCopiesPerRound = 50;
constexpr int kFramesPerRound = 100;
constexpr int kPresentsPerRound = 20;
constexpr int kWarmFrames = 120;
constexpr int kStartups = 9;
constexpr auto kPictureFiles = static_cast<long long>(std::size(bench::kPictures));
constexpr auto kSoundFiles = static_cast<long long>(std::size(bench::kSounds));

const char* const kKitChild = "--kit-startup";
const char* const kBareChild = "--bare-startup";

// Keeps the compiler from dropping a copy whose result nobody reads.
void Touch(void* p)
{
    asm volatile("" : : "r"(p) : "memory");
}

// The frame copy everything is measured against: one back buffer's bytes.
class FrameCopy {
public:
    double Median(int count)
    {
        return bench::MedianMicroseconds(count, [this] {
            std::memcpy(to.data(), from.data(), to.size());
            Touch(to.data());
        });
    }

private:
    static constexpr std::size_t kBytes = std::size_t{SCREEN_W} * SCREEN_H * 2;
    std::vector<std::uint8_t> from = std::vector<std::uint8_t>(kBytes, 1);
    std::vector<std::uint8_t> to = std::vector<std::uint8_t>(kBytes, 0);
};

// A busy frame: the first creature selected, so that its ring and card are
// drawn, the view on it, the pointer resting mid-screen.
void SelectFirstCreature(FrameValues& fv)
{
    Creature& c = fv.creatures[0];
    c.SetSelected(1);
    fv.sel = &c;
    fv.viewx = c.GetX() - SCREEN_W / 2;
    fv.viewy = c.GetY() - fv.viewh / 2;
    MoveMouseTo(SCREEN_W / 2, SCREEN_H / 2);
}

double MedianFrame(FrameValues& fv, int count)
{
    return bench::MedianMicroseconds(count, [&fv] { RunFrame(fv); });
}

// The present of a frame that changed everywhere, as while the view
// scrolls: an unchanged frame would send almost nothing.
double MedianPresent(int count)
{
    kit_hooks::PresentWholeFrames(true);
    const double median = bench::MedianMicroseconds(count, [] { PresentFrame(); });
    kit_hooks::PresentWholeFrames(false);
    return median;
}

struct Round {
    double copy = 0.0;
    double frame = 0.0;
    double present = 0.0;
};

std::vector<Round> MeasureFrames(FrameValues& fv)
{
    FrameCopy copy;
    kit_hooks::SkipPresents(true);
    MedianFrame(fv, kWarmFrames);
    std::vector<Round> rounds;
    for (int r = 0; r < kRounds; ++r) {
        Round round;
        round.copy = copy.Median(kCopiesPerRound);
        kit_hooks::SkipPresents(true);
        round.frame = MedianFrame(fv, kFramesPerRound);
        kit_hooks::SkipPresents(false);
        round.present = MedianPresent(kPresentsPerRound);
        rounds.push_back(round);
    }
    return rounds;
}

template <typename Figure>
double MedianOf(const std::vector<Round>& rounds, Figure figure)
{
    std::vector<double> values;
    for (const Round& round : rounds) {
        values.push_back(figure(round));
    }
    return bench::Median(values);
}

// The child's side: the kit from StartKit to the end of the first frame.
int KitStartupChild()
{
    kit_hooks::UseHeadlessRun();
    const double start = bench::NowMicroseconds();
    if (StartKit() != 0) {
        return 1;
    }
    FrameValues fv;
    if (StartUp(fv) != 0 || KeepRunning(fv) != 1) {
        EndKit();
        return 1;
    }
    RunFrame(fv);
    const double elapsed = bench::NowMicroseconds() - start;
    std::printf("%.1f %lld %lld\n", elapsed, static_cast<long long>(kit_hooks::ImageDecodes()),
                static_cast<long long>(kit_hooks::SampleDecodes()));
    EndKit();
    return 0;
}

int BareStartupChild()
{
    kit_hooks::UseDummyDrivers();
    const double elapsed = bench::BareStartupMicroseconds();
    if (elapsed < 0.0) {
        return 1;
    }
    std::printf("%.1f 0 0\n", elapsed);
    return 0;
}

struct StartupRun {
    double microseconds = -1.0;
    long long imageDecodes = 0;
    long long sampleDecodes = 0;
};

// Each start-up runs in a fresh copy of this program, so that neither side
// finds fonts, libraries or files already warm from the other.
StartupRun RunChild(const std::string& self, const char* mode)
{
    StartupRun run;
    const std::string command = "'" + self + "' " + mode;
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) {
        return run;
    }
    if (std::fscanf(child, "%lf %lld %lld", &run.microseconds, &run.imageDecodes,
                    &run.sampleDecodes) != 3) {
        run.microseconds = -1.0;
    }
    if (pclose(child) != 0) {
        run.microseconds = -1.0;
    }
    return run;
}

std::string SelfPath()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

void PrintFigure(const char* what, double microseconds, double copy)
{
    std::printf("%-36s %10.1f us %9.2f x copy\n", what, microseconds, microseconds / copy);
}

} // namespace

int main(int argc, char** argv)
{
    if (chdir(POBBIN_BENCH_DATA) != 0) {
        std::fprintf(stderr, "frame-bench: no data directory %s\n", POBBIN_BENCH_DATA);
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], kKitChild) == 0) {
        return KitStartupChild();
    }
    if (argc > 1 && std::strcmp(argv[1], kBareChild) == 0) {
        return BareStartupChild();
    }

    const std::string self = SelfPath();
    std::vector<double> kitStarts;
    std::vector<double> bareStarts;
    StartupRun lastKit;
    for (int i = 0; i < kStartups; ++i) {
        const StartupRun bare = RunChild(self, kBareChild);
        lastKit = RunChild(self, kKitChild);
        if (bare.microseconds < 0.0 || lastKit.microseconds < 0.0) {
            std::fprintf(stderr, "frame-bench: a start-up run failed\n");
            return 1;
        }
        bareStarts.push_back(bare.microseconds);
        kitStarts.push_back(lastKit.microseconds);
    }

    kit_hooks::UseHeadlessRun();
    if (StartKit() != 0) {
        return 1;
    }
    FrameValues fv;
    if (StartUp(fv) != 0) {
        EndKit();
        return 1;
    }
    SelectFirstCreature(fv);
    const std::vector<Round> rounds = MeasureFrames(fv);
    EndKit();

    const double copy = MedianOf(rounds, [](const Round& r) { return r.copy; });
    const double frame = MedianOf(rounds, [](const Round& r) { return r.frame; });
    const double present = MedianOf(rounds, [](const Round& r) { return r.present; });
    const double frameRatio = MedianOf(rounds, [](const Round& r) { return r.frame / r.copy; });
    const double wholeRatio =
        MedianOf(rounds, [](const Round& r) { return (r.frame + r.present) / r.copy; });
    const double kitStart = bench::Median(kitStarts);
    const double bareStart = bench::Median(bareStarts);
    PrintFigure("(a) copy of one 1280x800x2 frame", copy, copy);
    PrintFigure("(b) frame phases and drawing", frame, copy);
    PrintFigure("(c) whole-frame present and upload", present, copy);
    PrintFigure("    (b) + (c)", frame + present, copy);
    PrintFigure("(d) start-up to the first present", kitStart, copy);
    PrintFigure("(e) bare SDL start-up", bareStart, copy);
    std::printf("decodes for 25 creatures: %lld images (%lld files), %lld sounds (%lld files)\n",
                lastKit.imageDecodes, kPictureFiles, lastKit.sampleDecodes, kSoundFiles);
    std::printf("frame/memcpy: %.2f\n", frameRatio);
    std::printf("frame+present/memcpy: %.2f\n", wholeRatio);
    std::printf("startup/bare: %.2f\n", kitStart / bareStart);
    const bool shared =
        lastKit.imageDecodes == kPictureFiles && lastKit.sampleDecodes == kSoundFiles;
    return shared ? 0 : 1;
}
