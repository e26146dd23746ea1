// Writes a tiny file of each kind the decoders accept into <dir>/png,
// <dir>/wav and <dir>/sjis, as a starting corpus for the fuzzers.
#include "png_writer.h"
#include "wav_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds a gradient so neighbouring pixels differ in every channel. For 5 by 3 the largest x + y
// is 6, giving a shade of 240 with no wrap. Pixel (2, 1), for example, gets 120, 135, 90 with
// alpha 215. Pixel (0, 0) is then overwritten with the key colour.
RgbaPicture SmallPicture(std::int32_t width, std::int32_t height)
{
    RgbaPicture picture(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const auto shade = static_cast<std::uint8_t>(40 * (x + y));
            picture.Set(x, y, shade, static_cast<std::uint8_t>(255 - shade), 90,
                        static_cast<std::uint8_t>(255 - 20 * x));
        }
    }
    // The game's colour key, so that keyed pixels show up in the corpus.
    picture.Set(0, 0, 255, 0, 255);
    return picture;
}

// Five layouts, each plain and interlaced, give ten files such as rgb16-interlaced.png, plus
// one-pixel.png: eleven in all. The first failure prints the path and reason and stops; files
// already written stay.
bool WritePngs(const std::string& dir)
{
    const struct {
        PngLayout layout;
        const char* name;
    } layouts[] = {
        {PngLayout::Rgb8, "rgb8"},     {PngLayout::Rgba8, "rgba8"},
        {PngLayout::Rgb16, "rgb16"},   {PngLayout::Grey8, "grey8"},
        {PngLayout::Palette8, "palette8"},
    };
    const RgbaPicture picture = SmallPicture(5, 3);
    // Shared by every write; it is read only right after a write has failed.
    std::string why;
    for (const auto& l : layouts) {
        for (const bool interlaced : {false, true}) {
            const std::string path =
                dir + "/" + l.name + (interlaced ? "-interlaced" : "") + ".png";
            if (!WritePng(path, picture, l.layout, interlaced, &why)) {
                std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
                return false;
            }
        }
    }
    // For a 1 by 1 picture the key overwrite replaces the only pixel, so this file holds nothing
    // but a keyed pixel.
    const std::string onePixel = dir + "/one-pixel.png";
    if (!WritePng(onePixel, SmallPicture(1, 1), PngLayout::Rgb8, false, &why)) {
        std::fprintf(stderr, "%s: %s\n", onePixel.c_str(), why.c_str());
        return false;
    }
    return true;
}

// One buffer of 64 samples of a sine with amplitude 0.5 and a step of 0.4 radians, reused for all
// four kinds; only the format, rate and channel count differ between files.
bool WriteWavs(const std::string& dir)
{
    std::vector<float> samples(64, 0.0f);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.4f);
    }
    const struct {
        WavFormat format;
        std::int32_t rate;
        std::int32_t channels;
        const char* name;
    } kinds[] = {
        {WavFormat::Pcm8, 8000, 1, "pcm8-mono"},
        {WavFormat::Pcm16, 44100, 2, "pcm16-stereo"},
        {WavFormat::Pcm16, 48000, 1, "pcm16-48k"},
        {WavFormat::Float32, 22050, 2, "float32"},
    };
    for (const auto& k : kinds) {
        const std::string path = dir + "/" + k.name + ".wav";
        std::string why;
        if (!WriteWav(path, samples, k.rate, k.channels, k.format, &why)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
            return false;
        }
    }
    return true;
}

// Writes text0.txt to text4.txt in binary mode, so the bytes reach the file unchanged.
bool WriteTexts(const std::string& dir)
{
    // ASCII, kana and kanji, 0x5C as a second byte, a bad byte, a cut pair.
    const char* texts[] = {
        "Pobbin Points : 0",
        "\x90\xac\x91\xcc\x83\x7c\x83\x72\x83\x93",
        "a\\b~c \x83\x5c\x95\x5c",
        "\xff\x41\x80\xa0\xfd",
        "ok\x83",
    };
    int index = 0;
    for (const char* text : texts) {
        const std::string path = dir + "/text" + std::to_string(index++) + ".txt";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            std::perror(path.c_str());
            return false;
        }
        // The copy stops at the first zero byte, so a seed text cannot contain one.
        const std::string bytes = text;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // The file is closed even after a short write, and only then is the failure reported.
        if (std::fclose(file) != 0 || !written) {
            std::perror(path.c_str());
            return false;
        }
    }
    return true;
}

// An existing path counts as success, so the seeds can be written again into the same directory;
// the mode is still subject to the process umask.
bool MakeDir(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(path.c_str());
        return false;
    }
    return true;
}

} // namespace

// Exits with 2 on wrong usage, 1 on any failure and 0 when every file is written. The && chain
// stops at the first failing step, so later directories and files are not made.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-seeds <dir>\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = MakeDir(dir) && MakeDir(dir + "/png") && MakeDir(dir + "/wav") &&
                    MakeDir(dir + "/sjis") && WritePngs(dir + "/png") &&
                    WriteWavs(dir + "/wav") && WriteTexts(dir + "/sjis");
    return ok ? 0 : 1;
}
