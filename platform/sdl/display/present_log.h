// A count of the presents shown, for tests that watch the running game:
// with POBBIN_PRESENT_LOG naming a file, each present appends a newline to
// it, so that the file's size is the number of presents so far.
#pragma once

namespace kit {

// Opens the file the variable names, if it is set; a file that cannot be
// opened is said in one line and play goes on without the count.
void OpenPresentLog();
// A newline for a present that has just been shown.
void NotePresent();
void ClosePresentLog();

} // namespace kit
