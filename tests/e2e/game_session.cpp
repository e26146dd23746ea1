// One run of the real game under Xvfb; see game_session.h.
#include "game_session.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A screen that shows the game has far more lit pixels than a black one,
// or than the bare white root; the game picture has almost no white.
bool ShowsSomething(const Picture& shot)
{
    // Samples every eighth pixel both ways: a 640 by 480 shot gives 80 × 60 = 4800 samples, and
    // more than 2400 of them must be neither near black nor within 4 of white.
    int lit = 0;
    int seen = 0;
    for (int y = 0; y < shot.Height(); y += 8) {
        for (int x = 0; x < shot.Width(); x += 8) {
            const Rgba c = shot.At(x, y);
            ++seen;
            if (c.r + c.g + c.b > 30 && !Near(c, Rgba{255, 255, 255, 255}, 4)) {
                ++lit;
            }
        }
    }
    return seen > 0 && lit * 2 > seen;
}

// mkdtemp rewrites the X's in place, which is why it is given the string's own buffer. An empty
// result means failure, and Start reports it.
std::string MakeScratchDirectory()
{
    std::string pattern = (fs::temp_directory_path() / "pobbin-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return "";
    }
    return pattern;
}

} // namespace

// The speed is reported while the present count can still be read. The game stops before the
// screen it draws on, and the scratch directory with its log and count goes last.
GameSession::~GameSession()
{
    ReportSpeed();
    game_.Stop();
    screen_.Stop();
    if (!scratch_.empty()) {
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }
}

// Every failure leaves the reason in error_ and returns false. The scratch directory is removed by
// the destructor either way, and true is returned only once the first picture is in first_.
bool GameSession::Start(const std::string& name, AudioChoice audio, const ScreenSetup& setup)
{
    name_ = name;
    scratch_ = MakeScratchDirectory();
    if (scratch_.empty()) {
        error_ = "cannot make a scratch directory";
        return false;
    }
    // The game's single-instance lock lives here, so parallel runs never meet.
    const std::string runtime = RuntimeDir();
    // The result is not checked: a directory that already exists serves as well.
    mkdir(runtime.c_str(), 0700);

    if (!screen_.Start(scratch_, setup)) {
        error_ = screen_.LastError();
        return false;
    }
    // A known resting place, the screen's middle: in no edge band and no
    // click region's way.
    if (!screen_.MoveTo(setup.width / 2, setup.height / 2)) {
        error_ = screen_.LastError();
        return false;
    }

    SpawnRequest request;
    request.argv = {POBBIN_GAME};
    request.workDir = POBBIN_DATA_DIR;
    request.logPath = scratch_ + "/game.log";
    // The count file lives in scratch, and the game is told where it is through the environment.
    presents_ = PresentCount(scratch_ + "/presents");
    request.setEnv = {{"DISPLAY", screen_.Display()},
                      {"XDG_RUNTIME_DIR", runtime},
                      {PresentCount::kVariable, presents_.Path()}};
    // The game must find the real X11 driver by itself.
    request.unsetEnv = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
    if (audio == AudioChoice::Dummy) {
        request.setEnv.emplace_back("SDL_AUDIODRIVER", "dummy");
    } else {
        request.unsetEnv.emplace_back("SDL_AUDIODRIVER");
    }
    if (!game_.Start(request, &error_)) {
        return false;
    }
    return WaitForFirstPicture();
}

// One deadline bounds every wait and capture in the startup, so a window that never shows cannot
// hold the test longer than that.
bool GameSession::WaitForFirstPicture()
{
    // The window shows once presented, and a window manager may still be
    // placing it then: look until the screen shows the game.
    const auto deadline = PresentCount::Deadline();
    if (!WaitForPresents(1, deadline)) {
        error_ = "no picture: " + error_;
        return false;
    }
    Picture shot;
    while (true) {
        if (!Shot("startup", &shot)) {
            return false;
        }
        if (ShowsSomething(shot)) {
            break;
        }
        if (PresentCount::Clock::now() >= deadline) {
            error_ = "the screen showed no picture for a minute of presents. " + Keep(shot) +
                     "\nwindows:\n" + screen_.WindowTree();
            return false;
        }
        // Each new look waits for a newer present, so no frame is judged twice.
        if (!WaitForPresents(Presents() + 1, deadline)) {
            error_ = "no picture: " + error_;
            return false;
        }
    }
    // Two presents more, so that nothing half-drawn is judged.
    return WaitForPresents(Presents() + 2, deadline) && Shot("first", &first_);
}

// Records the first positive count and when it was seen, the base for ReportSpeed. Every wait
// calls this, so the base is taken as early as the waits allow.
std::int64_t GameSession::Presents()
{
    const std::int64_t count = presents_.Now();
    if (firstCount_ < 0 && count > 0) {
        firstCount_ = count;
        firstAt_ = std::chrono::system_clock::now();
    }
    return count;
}

bool GameSession::WaitForPresents(std::int64_t n, PresentCount::Clock::time_point deadline)
{
    // The predicate ends the wait as soon as the game exits, rather than at the deadline.
    const std::int64_t seen = presents_.WaitFor(n, deadline, [this] { return !game_.Running(); });
    Presents();
    if (seen >= n) {
        return true;
    }
    if (!game_.Running()) {
        error_ = "the game ended after " + std::to_string(seen) + " presents: " +
                 game_.WaitFor(0ms).Describe() + "\n" + LogTail();
    } else {
        error_ = "the game made " + std::to_string(seen) + " presents, not " + std::to_string(n) +
                 ", within a minute";
    }
    return false;
}

// The rate from the first count seen to the last present, for a slow
// machine to show in the log.
void GameSession::ReportSpeed()
{
    // An empty name means Start was never called, so there is nothing to report.
    if (name_.empty()) {
        return;
    }
    std::string label = "e2e-" + name_;
    std::replace(label.begin(), label.end(), '_', '-');
    std::chrono::system_clock::time_point last;
    const std::int64_t count = presents_.Now();
    const double seconds =
        firstCount_ >= 0 && presents_.LastPresentAt(&last)
            ? std::chrono::duration<double>(last - firstAt_).count()
            : 0.0;
    // With firstCount_ at 1, a count of 121 and 4.0 s, this prints "30.0 presents a second (120 in
    // 4.0 s)".
    if (seconds <= 0.0 || count <= firstCount_) {
        std::printf("%s: too few presents to tell a rate (%lld)\n", label.c_str(),
                    static_cast<long long>(count));
    } else {
        std::printf("%s: %.1f presents a second (%lld in %.1f s)\n", label.c_str(),
                    static_cast<double>(count - firstCount_) / seconds,
                    static_cast<long long>(count - firstCount_), seconds);
    }
    std::fflush(stdout);
}

bool GameSession::Shot(const std::string& label, Picture* picture)
{
    ++shots_;
    // The running number keeps the files in capture order, for example "3-startup.png".
    const std::string path = scratch_ + "/" + std::to_string(shots_) + "-" + label + ".png";
    if (!screen_.Capture(path, picture)) {
        error_ = screen_.LastError();
        return false;
    }
    return true;
}

// Copies the screenshot and the game log out of scratch, which the destructor deletes. Only a
// failure to copy the screenshot is reported.
std::string GameSession::Keep(const Picture& picture)
{
    std::error_code failed;
    const fs::path dir = POBBIN_ARTIFACT_DIR;
    fs::create_directories(dir, failed);
    const fs::path shot = dir / (name_ + "-" + fs::path(picture.Path()).filename().string());
    const fs::path log = dir / (name_ + "-game.log");
    fs::copy_file(picture.Path(), shot, fs::copy_options::overwrite_existing, failed);
    std::error_code logFailed;
    fs::copy_file(scratch_ + "/game.log", log, fs::copy_options::overwrite_existing, logFailed);
    if (failed) {
        return "(the screenshot " + picture.Path() + " could not be kept: " + failed.message() +
               ")";
    }
    return "screenshot kept at " + shot.string() + ", game log at " + log.string();
}

std::string GameSession::Output() const
{
    std::ifstream in(scratch_ + "/game.log");
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string GameSession::LogTail() const
{
    std::string tail = Output();
    constexpr std::size_t kMaxTail = 2000;
    // Keeps the last 2000 characters, marked with a leading "...".
    if (tail.size() > kMaxTail) {
        tail = "..." + tail.substr(tail.size() - kMaxTail);
    }
    return "game output:\n" + tail;
}

bool LoadDataImage(const std::string& name, Picture* picture, std::string* error)
{
    // Names are taken relative to the game's data directory, the same one the game runs in.
    return picture->Load(std::string(POBBIN_DATA_DIR) + "/" + name, error);
}
