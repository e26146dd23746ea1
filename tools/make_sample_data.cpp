// make-sample-data OUTDIR: writes the game's seven image and sound files,
// the same bytes on every run.
#include "png_writer.h"
#include "sample_art.h"
#include "wav_writer.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Pictures are stored as 8-bit RGB without interlacing, so any alpha the picture holds is dropped.
bool SavePicture(const std::string& dir, const char* name, const RgbaPicture& pic)
{
    const std::string path = dir + "/" + name;
    std::string why;
    if (!WritePng(path, pic, PngLayout::Rgb8, false, &why)) {
        std::fprintf(stderr, "make-sample-data: cannot write %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

// Sounds are mono 16-bit PCM at kSoundRate.
bool SaveSound(const std::string& dir, const char* name, const std::vector<float>& samples)
{
    const std::string path = dir + "/" + name;
    std::string why;
    if (!WriteWav(path, samples, kSoundRate, 1, WavFormat::Pcm16, &why)) {
        std::fprintf(stderr, "make-sample-data: cannot write %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output directory; anything else prints usage and exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-data OUTDIR\n");
        return 1;
    }
    const std::string dir = argv[1];
    // The park and the creature are drawn once each because the panel and the info card are built
    // from them as well as saved.
    const RgbaPicture park = DrawPark();
    const RgbaPicture creature = DrawCreature();
    // The && chain stops at the first file that fails, leaving files already written in place and
    // the rest unwritten; the exit status is then 1.
    const bool written = SavePicture(dir, "park.png", park) &&
                         SavePicture(dir, "topbar.png", DrawTopBar()) &&
                         SavePicture(dir, "comback.png", DrawPanel(park)) &&
                         SavePicture(dir, "pobbin.png", creature) &&
                         SavePicture(dir, "imgcmd.png", DrawInfoCard(creature)) &&
                         SaveSound(dir, "walks2[0].wav", MakeFootstep()) &&
                         SaveSound(dir, "walks2[1].wav", MakeChirp());
    return written ? 0 : 1;
}
