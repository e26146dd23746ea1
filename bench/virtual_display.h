// A virtual X server of the benchmark's own, on a display number it picks
// itself, with a private runtime directory; stopped when the object goes.
#pragma once

#include "xvfb_server.h"

#include <sys/types.h>

#include <string>

namespace bench {

class VirtualDisplay {
public:
    // Starts Xvfb at width x height x 24; Name() is empty if it did not come up.
    explicit VirtualDisplay(const char* xvfb, int width = 1280, int height = 800);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& Name() const { return server.Display(); }
    // Why Name() is empty.
    const std::string& Error() const { return server.LastError(); }
    pid_t Pid() const { return server.Pid(); }
    // Points DISPLAY, XDG_RUNTIME_DIR and SDL's drivers (X11 video, dummy
    // audio) at this server for the process and its children.
    void UseForSdl() const;

private:
    std::string runtimeDir;
    XvfbServer server;
};

// utime + stime of a process in seconds, from /proc/<pid>/stat; -1 if unreadable.
double CpuSeconds(pid_t pid);

} // namespace bench
