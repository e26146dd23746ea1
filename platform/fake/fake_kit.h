// Scripting and inspection of the recording fake kit that unit tests link in
// place of the SDL kit: a hand-driven clock, scripted input, random numbers
// and pump results, image sizes by file name, and a log of every call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fake {

// Back to a fresh state: empty log, clock 0, pointer (0, 0), no buttons or
// keys, no images or sounds, every script empty.
void Reset();

// --- what the kit answers ---
void SetStartResult(std::int32_t result);
// Pump results, one per call; once the queue is empty the pump returns 0.
void QueuePump(std::int32_t result);
// The counter as ReadMilliseconds reports it (masked to 31 bits).
void SetMilliseconds(std::int64_t ms);
void AdvanceMilliseconds(std::int64_t ms);
// Added to the counter by every PresentFrame (0 by default).
void SetMillisecondsPerPresent(std::int64_t ms);
void SetMouse(std::int32_t x, std::int32_t y);
void SetButtons(std::int32_t mask);
void SetKeyHeld(std::int32_t keyCode, bool held);
// Random results, one per RandomUpTo call; once empty, `fallback` (clamped
// into 0..max) is returned. Each call is logged with its max.
void QueueRandom(std::int32_t value);
void SetRandomFallback(std::int32_t value);
// Files that load: an image of that size, or a sound. Any other name fails.
void AddImageFile(const std::string& name, std::int32_t width, std::int32_t height);
void AddSoundFile(const std::string& name);
// Whether a sound reports itself as playing (valid handles only).
void SetSoundPlaying(std::int32_t sound, bool playing);
// Called at the end of every PresentFrame with the number of presents so
// far, so a test can change input between frames.
void OnPresent(std::function<void(std::int32_t presents)> hook);

// --- what the game did ---
// Every call in order, as "Name(arg,arg,...)"; texts appear as given,
// formatted text as formatted.
const std::vector<std::string>& Log();
// Only the entries whose name is one of `names` (comma separated, e.g.
// "DrawImage,DrawTextAt").
std::vector<std::string> LogOf(const std::string& names);
void ClearLog();
std::int32_t LiveImages();
std::int32_t Presents();
// Where MoveMouseTo last put the pointer (after the kit's clamp).
std::int32_t MouseX();
std::int32_t MouseY();

} // namespace fake
