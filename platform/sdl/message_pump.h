// The message pump: the end of play asked for by the window or a signal,
// and the pause while the window has lost focus or is minimised.
#pragma once

namespace kit {

// At the end of StartKit: nothing asked to end yet, the window focused and
// active, the pointer kept on it.
void StartPump();

} // namespace kit
