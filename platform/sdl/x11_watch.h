// The X side of the game's window: errors on it, its destruction from
// outside, a lost display connection, and the focus that a window manager
// leaves to nobody when it goes.
#pragma once

#include <SDL.h>

namespace kit {

// The exit status when the connection to the display is lost.
constexpr int kLostDisplayStatus = 2;

// Right after the window is made (X11 only; other drivers: nothing).
// From then on an X error on the window, or its destruction, is noted for
// the message pump instead of ending the process; a lost connection to the
// display ends it at once with one line on stderr, the lock removed.
void WatchWindow(SDL_Window* window);
// Every event the pump reads; it looks only at SDL_SYSWMEVENT.
void NoteWindowSystemEvent(const SDL_Event& event);
// True once the window has gone under the game.
bool WindowLost();
// While play is paused for the lost focus: a window left viewable on the
// root with the focus held by nobody (its window manager gone) takes it.
void ClaimFocusLeftToNobody();
// Before SDL destroys the window: SDL can take a window already gone for
// one still shown, and its hide would then wait for good for an unmap
// that came long ago; this hands the wait one.
void ReadyLostWindowForTearDown();
// After the window is destroyed and before SDL_Quit: takes in the errors
// that SDL's tear-down of a window already gone still causes.
void StopWatchingWindow();

} // namespace kit
