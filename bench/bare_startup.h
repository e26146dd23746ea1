// The yardstick for the game's start-up: a bare SDL program that opens the
// same window, decodes each data file once and presents one frame.
#pragma once

namespace bench {

// The game's seven data files.
inline const char* const kPictures[] = {"park.png", "comback.png", "topbar.png", "pobbin.png",
                                        "imgcmd.png"};
inline const char* const kSounds[] = {"walks2[0].wav", "walks2[1].wav"};

// Microseconds from the first SDL call to the first present, or a negative
// value (with a line on stderr) when a step fails. Run it in a fresh process
// from the data directory, so that no library has warmed up before it.
double BareStartupMicroseconds();

} // namespace bench
