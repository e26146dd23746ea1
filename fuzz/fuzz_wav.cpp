// Fuzzes the kit's sound load path (size and chunk checks, then SDL2_mixer's
// decoder) on raw bytes, handed over as a file in memory under the dummy
// audio driver.
#include "input_checks.h"
#include "kit_test_parts.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int g_file = -1;
std::string g_path;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    kit::OpenSound();
    g_file = memfd_create("fuzz-wav", 0);
    if (g_file < 0) {
        std::perror("memfd_create");
        std::exit(1);
    }
    g_path = "/proc/self/fd/" + std::to_string(g_file);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (ftruncate(g_file, 0) != 0 ||
        pwrite(g_file, data, size, 0) != static_cast<ssize_t>(size)) {
        std::perror("writing the input");
        std::exit(1);
    }
    if (!fuzz::SoundFileHolds(g_path.c_str())) {
        std::abort();
    }
    return 0;
}
