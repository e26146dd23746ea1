// SIGHUP, a closed terminal, ends play the way SIGTERM and SIGINT do.
#pragma once

namespace kit {

// From StartKit on: SIGHUP is noted for the message pump instead of ending
// the process, unless it was set aside already (nohup ignores it).
void CatchHangup();
// Back to what SIGHUP did before CatchHangup; EndKit calls it.
void ReleaseHangup();
// True once SIGHUP has arrived since CatchHangup.
bool HungUp();

} // namespace kit
