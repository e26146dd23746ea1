// The benchmark's Xvfb with its runtime directory, and the CPU time of a
// process read from /proc.
#include "virtual_display.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace bench {

VirtualDisplay::VirtualDisplay(const char* xvfb, int width, int height)
{
    char dirTemplate[] = "/tmp/pobbin-bench-XXXXXX";
    if (mkdtemp(dirTemplate) != nullptr) {
        runtimeDir = dirTemplate;
    }
    server.Start(xvfb, "", width, height);
}

VirtualDisplay::~VirtualDisplay()
{
    server.Stop();
    if (!runtimeDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDir, ignored);
    }
}

void VirtualDisplay::UseForSdl() const
{
    setenv("DISPLAY", Name().c_str(), 1);
    if (!runtimeDir.empty()) {
        setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

double CpuSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are plain.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 > text.size()) {
        return -1.0;
    }
    std::istringstream fields(text.substr(nameEnd + 2));
    std::vector<std::string> values;
    std::string value;
    while (fields >> value) {
        values.push_back(value);
    }
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    if (values.size() < 13) {
        return -1.0;
    }
    const double ticks = std::stod(values[11]) + std::stod(values[12]);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace bench
