// The recording fake kit: every kit operation logs itself and answers from
// the script that the test set up.
#include "fake_kit.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <sstream>

#include "kit.h"

namespace {

// Only a size is kept, never pixels, both for files a test registers and for live handles.
struct FakeImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Every fake operation works on this single record, and tests script it through the fake
// namespace.
struct FakeState {
    std::int32_t startResult = 0;
    // Results for PumpMessages in order; once they are used up the pump returns 0.
    std::deque<std::int32_t> pumps;
    std::int64_t ms = 0;
    // Added to ms at every PresentFrame, so a test can let time pass frame by frame.
    std::int64_t msPerPresent = 0;
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    std::int32_t buttons = 0;
    std::set<std::int32_t> keys;
    std::deque<std::int32_t> randoms;
    // Used by RandomUpTo whenever the queue above is empty.
    std::int32_t randomFallback = 0;
    std::map<std::string, FakeImage> imageFiles;
    std::set<std::string> soundFiles;
    // Live handles, both loaded images and sub-images; EndKit and ReleaseImage remove them.
    std::map<std::int32_t, FakeImage> images;
    // Sound handles come from this counter, starting at 1, and are never reused until Reset.
    std::int32_t nextSound = 1;
    std::set<std::int32_t> sounds;
    // Changed only by SetSoundPlaying; StartSound does not add to it.
    std::set<std::int32_t> playing;
    std::function<void(std::int32_t)> presentHook;
    std::int32_t presents = 0;
    std::vector<std::string> log;
};

FakeState& state()
{
    // A function-local static, built on first use and shared by the whole test program; Reset
    // replaces it wholesale.
    static FakeState s;
    return s;
}

// Entries read Name(a,b) with no spaces. For example, record("DrawDot", {"3", "4", "2016"}) logs
// DrawDot(3,4,2016), and an empty list gives StartKit().
void record(const char* name, std::initializer_list<std::string> args)
{
    std::string entry = name;
    entry += '(';
    bool first = true;
    for (const std::string& a : args) {
        if (!first) {
            entry += ',';
        }
        entry += a;
        first = false;
    }
    entry += ')';
    state().log.push_back(entry);
}

std::string str(std::int64_t v)
{
    return std::to_string(v);
}

// The lowest free handle. The real kit hands out its most recently freed
// place first; the game frees one handle at a time (each frame's view), and
// there the two agree.
std::int32_t freeImageHandle()
{
    std::int32_t h = 0;
    while (state().images.count(h) != 0) {
        ++h;
    }
    return h;
}

} // namespace

namespace fake {

// Clears everything, including the log, the hook, the queues and registered files, and sets the
// sound counter back to 1.
void Reset()
{
    state() = FakeState{};
}
void SetStartResult(std::int32_t result)
{
    state().startResult = result;
}
void QueuePump(std::int32_t result)
{
    state().pumps.push_back(result);
}
void SetMilliseconds(std::int64_t ms)
{
    state().ms = ms;
}
void AdvanceMilliseconds(std::int64_t ms)
{
    state().ms += ms;
}
void SetMillisecondsPerPresent(std::int64_t ms)
{
    state().msPerPresent = ms;
}
void SetMouse(std::int32_t x, std::int32_t y)
{
    state().mouseX = x;
    state().mouseY = y;
}
void SetButtons(std::int32_t mask)
{
    state().buttons = mask;
}
void SetKeyHeld(std::int32_t keyCode, bool held)
{
    if (held) {
        state().keys.insert(keyCode);
    } else {
        state().keys.erase(keyCode);
    }
}
void QueueRandom(std::int32_t value)
{
    state().randoms.push_back(value);
}
void SetRandomFallback(std::int32_t value)
{
    state().randomFallback = value;
}
void AddImageFile(const std::string& name, std::int32_t width, std::int32_t height)
{
    state().imageFiles[name] = FakeImage{width, height};
}
void AddSoundFile(const std::string& name)
{
    state().soundFiles.insert(name);
}
void SetSoundPlaying(std::int32_t sound, bool playing)
{
    if (playing) {
        state().playing.insert(sound);
    } else {
        state().playing.erase(sound);
    }
}
void OnPresent(std::function<void(std::int32_t)> hook)
{
    state().presentHook = std::move(hook);
}
const std::vector<std::string>& Log()
{
    return state().log;
}
// Names are split on commas without trimming, and each entry is matched by its text before the
// first '('. LogOf("DrawDot,PresentFrame") keeps only those two kinds, in log order.
std::vector<std::string> LogOf(const std::string& names)
{
    std::set<std::string> wanted;
    std::stringstream in(names);
    std::string one;
    while (std::getline(in, one, ',')) {
        wanted.insert(one);
    }
    std::vector<std::string> out;
    for (const std::string& entry : state().log) {
        if (wanted.count(entry.substr(0, entry.find('('))) != 0) {
            out.push_back(entry);
        }
    }
    return out;
}
void ClearLog()
{
    state().log.clear();
}
std::int32_t LiveImages()
{
    return static_cast<std::int32_t>(state().images.size());
}
std::int32_t Presents()
{
    return state().presents;
}
std::int32_t MouseX()
{
    return state().mouseX;
}
std::int32_t MouseY()
{
    return state().mouseY;
}

} // namespace fake

// --- the kit operations ---

std::int32_t StartKit()
{
    record("StartKit", {});
    return state().startResult;
}

// Keeps the log and the registered files, so a test can still inspect a run after the game ends
// the kit.
std::int32_t EndKit()
{
    record("EndKit", {});
    state().images.clear();
    state().sounds.clear();
    state().playing.clear();
    return 0;
}

std::int32_t PumpMessages()
{
    record("PumpMessages", {});
    if (state().pumps.empty()) {
        return 0;
    }
    std::int32_t r = state().pumps.front();
    state().pumps.pop_front();
    return r;
}

std::int32_t SetScreenMode(std::int32_t width, std::int32_t height, std::int32_t bits,
                           std::int32_t refresh)
{
    record("SetScreenMode", {str(width), str(height), str(bits), str(refresh)});
    return 0;
}

std::int32_t SetColourKey(std::int32_t r, std::int32_t g, std::int32_t b)
{
    record("SetColourKey", {str(r), str(g), str(b)});
    return 0;
}

std::int32_t SetCursorShown(std::int32_t flag)
{
    record("SetCursorShown", {str(flag)});
    return 0;
}

// Only the back buffer is accepted; any other target returns -1.
std::int32_t SetDrawTarget(std::int32_t target)
{
    record("SetDrawTarget", {str(target)});
    return target == KIT_BACK_BUFFER ? 0 : -1;
}

Colour MakeColour(std::int32_t r, std::int32_t g, std::int32_t b)
{
    record("MakeColour", {str(r), str(g), str(b)});
    // RGB565, as the real kit's screen format.
    return static_cast<Colour>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xF8) >> 3));
}

// Every load of a registered name gets a new handle with the file's size, even when the same name
// is already loaded.
ImageHandle LoadImageFile(const char* name)
{
    record("LoadImageFile", {name});
    auto file = state().imageFiles.find(name);
    if (file == state().imageFiles.end()) {
        return -1;
    }
    std::int32_t h = freeImageHandle();
    state().images[h] = file->second;
    return h;
}

// For an unknown handle, including -1, the outputs are left untouched, so a caller's
// zero-initialised sizes stay 0.
std::int32_t QueryImageSize(ImageHandle image, std::int32_t* width, std::int32_t* height)
{
    record("QueryImageSize", {str(image)});
    auto it = state().images.find(image);
    if (it == state().images.end()) {
        return -1;
    }
    *width = it->second.width;
    *height = it->second.height;
    return 0;
}

// Rejects a missing source and a corner that is negative or outside it, and trims the size to what
// remains. For example, a 2000 by 1500 source with corner (1000, 900) and size 1280 by 600 gives
// 1000 by 600.
ImageHandle MakeSubImage(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         ImageHandle source)
{
    record("MakeSubImage", {str(x), str(y), str(width), str(height), str(source)});
    auto it = state().images.find(source);
    if (it == state().images.end() || x < 0 || y < 0 || x >= it->second.width ||
        y >= it->second.height) {
        return -1;
    }
    FakeImage sub{std::min(width, it->second.width - x), std::min(height, it->second.height - y)};
    std::int32_t h = freeImageHandle();
    state().images[h] = sub;
    return h;
}

std::int32_t ReleaseImage(ImageHandle image)
{
    record("ReleaseImage", {str(image)});
    // A handle that is unknown or already released returns -1.
    return state().images.erase(image) != 0 ? 0 : -1;
}

std::int32_t DrawImage(std::int32_t x, std::int32_t y, ImageHandle image, std::int32_t transparent)
{
    // Logged even for a bad handle such as -1, so a failed sub-image still shows in the log.
    record("DrawImage", {str(x), str(y), str(image), str(transparent)});
    return state().images.count(image) != 0 ? 0 : -1;
}

std::int32_t ClearDrawTarget()
{
    record("ClearDrawTarget", {});
    return 0;
}

std::int32_t DrawDot(std::int32_t x, std::int32_t y, Colour colour)
{
    record("DrawDot", {str(x), str(y), str(colour)});
    return 0;
}

std::int32_t DrawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           Colour colour, std::int32_t fill)
{
    record("DrawRectangle", {str(x1), str(y1), str(x2), str(y2), str(colour), str(fill)});
    return 0;
}

std::int32_t DrawEllipse(std::int32_t cx, std::int32_t cy, std::int32_t rx, std::int32_t ry,
                         Colour colour, std::int32_t fill)
{
    record("DrawEllipse", {str(cx), str(cy), str(rx), str(ry), str(colour), str(fill)});
    return 0;
}

std::int32_t DrawTextAt(std::int32_t x, std::int32_t y, const char* text, Colour colour)
{
    record("DrawTextAt", {str(x), str(y), text, str(colour)});
    return 0;
}

std::int32_t DrawTextFormatted(std::int32_t x, std::int32_t y, Colour colour, const char* format,
                               ...)
{
    // Text longer than 255 characters is cut in the log entry.
    char text[256] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    record("DrawTextFormatted", {str(x), str(y), str(colour), text});
    return 0;
}

std::int32_t PresentFrame()
{
    record("PresentFrame", {});
    // The clock moves before the hook runs, so the hook sees the new time. The hook receives the
    // count starting at 1; with 16 ms per present, three presents move the clock by 48 ms.
    state().ms += state().msPerPresent;
    ++state().presents;
    if (state().presentHook) {
        state().presentHook(state().presents);
    }
    return 0;
}

SoundHandle LoadSoundFile(const char* name, std::int32_t buffers)
{
    // The buffer count is only logged.
    record("LoadSoundFile", {name, str(buffers)});
    if (state().soundFiles.count(name) == 0) {
        return -1;
    }
    std::int32_t h = state().nextSound++;
    state().sounds.insert(h);
    return h;
}

std::int32_t StartSound(SoundHandle sound, std::int32_t playType, std::int32_t fromStart)
{
    record("StartSound", {str(sound), str(playType), str(fromStart)});
    return state().sounds.count(sound) != 0 ? 0 : -1;
}

// Returns -1 for a handle that never loaded, 1 while a test marks it playing, else 0.
std::int32_t IsSoundPlaying(SoundHandle sound)
{
    record("IsSoundPlaying", {str(sound)});
    if (state().sounds.count(sound) == 0) {
        return -1;
    }
    return state().playing.count(sound) != 0 ? 1 : 0;
}

std::int32_t ReadMousePosition(std::int32_t* x, std::int32_t* y)
{
    record("ReadMousePosition", {});
    *x = state().mouseX;
    *y = state().mouseY;
    return 0;
}

std::int32_t MoveMouseTo(std::int32_t x, std::int32_t y)
{
    record("MoveMouseTo", {str(x), str(y)});
    // The bounds are inclusive, so a warp to 1280 or 800, one past the screen's last column and
    // row, is kept as given.
    state().mouseX = std::clamp(x, 0, 1280);
    state().mouseY = std::clamp(y, 0, 800);
    return 0;
}

std::int32_t ReadMouseButtons()
{
    record("ReadMouseButtons", {});
    return state().buttons;
}

std::int32_t IsKeyHeld(std::int32_t keyCode)
{
    record("IsKeyHeld", {str(keyCode)});
    return state().keys.count(keyCode) != 0 ? 1 : 0;
}

std::int32_t ReadMilliseconds()
{
    record("ReadMilliseconds", {});
    // Masks to 31 bits. For example, after SetMilliseconds(2^31 + 5) this reads 5, which lets a
    // test drive the clock across a counter restart.
    return static_cast<std::int32_t>(state().ms & 0x7FFFFFFF);
}

std::int32_t RandomUpTo(std::int32_t max)
{
    record("RandomUpTo", {str(max)});
    std::int32_t v = state().randomFallback;
    if (!state().randoms.empty()) {
        v = state().randoms.front();
        state().randoms.pop_front();
    }
    // Queued or fallback values are clamped to 0..max, and a negative max gives 0; a queued 9 with
    // max 3 returns 3.
    return std::clamp(v, 0, std::max(max, 0));
}
