// The game's one window on the outside world: display, images, drawing,
// text, sound, input, time and random numbers, as plain free functions.
// The game links one implementation of this header: the SDL kit for play,
// the recording fake for unit tests. Nothing here names a library type.
#pragma once

#include <cstdint>

// A handle names an image or a sound held by the kit; -1 means failure.
using ImageHandle = std::int32_t;
using SoundHandle = std::int32_t;
// A colour in the screen's pixel format (RGB565 in the low 16 bits).
using Colour = std::uint32_t;
// What the start-up code hands to the entry function; the game reads none of it.
using KitInstance = void*;

// The one draw target the game uses: the back buffer shown by PresentFrame.
constexpr std::int32_t KIT_BACK_BUFFER = 0;
// Key code of the Escape key for IsKeyHeld.
constexpr std::int32_t KIT_KEY_ESCAPE = 1;
// Bit of the left button in ReadMouseButtons' mask.
constexpr std::int32_t KIT_LEFT_BUTTON = 1;
// Play type for StartSound: start, return at once, play once.
constexpr std::int32_t KIT_PLAY_ONCE = 1;

// --- start and end -----------------------------------------------------
// Window, display, sound, input and default font; seeds the random
// generator from ReadMilliseconds. 0 on success, -1 (with one line on
// stderr saying why) on failure, also when another copy already runs.
std::int32_t StartKit();
// Releases every image, sound, font and device the kit holds, and the
// instance lock. 0.
std::int32_t EndKit();

// --- messages ----------------------------------------------------------
// Handles pending window messages. -1 once the program must end (window
// closed, SIGTERM, SIGINT or SIGHUP); while the window is inactive it
// returns only when it is active again or the program must end. 0 otherwise.
std::int32_t PumpMessages();

// --- screen ------------------------------------------------------------
// A back buffer of width x height; the game passes 1280, 800, 16, 60. 0 or -1.
std::int32_t SetScreenMode(std::int32_t width, std::int32_t height, std::int32_t bits,
                           std::int32_t refresh);
// Pixels of exactly this colour in images loaded afterwards are skipped when
// drawn with the transparent flag. 0.
std::int32_t SetColourKey(std::int32_t r, std::int32_t g, std::int32_t b);
// 1 shows the mouse cursor, 0 hides it; repeating a flag does nothing. 0.
std::int32_t SetCursorShown(std::int32_t flag);
// Selects where drawing goes; only KIT_BACK_BUFFER exists. 0, or -1.
std::int32_t SetDrawTarget(std::int32_t target);
// The colour value of (r, g, b), each 0..255, in the screen's format.
Colour MakeColour(std::int32_t r, std::int32_t g, std::int32_t b);

// --- images ------------------------------------------------------------
// Loads a PNG file into a new handle, taking the current colour key; -1 on
// failure, with one line on stderr naming the file and the reason.
ImageHandle LoadImageFile(const char* name);
// Writes the image's size; -1 with the outputs unwritten for a bad handle.
std::int32_t QueryImageSize(ImageHandle image, std::int32_t* width, std::int32_t* height);
// A new handle naming a rectangle of source, sharing its pixels, clipped to
// the source's right and bottom edges; -1 for a negative x or y, one
// outside the source, a bad source or a full table (32,768 live images).
ImageHandle MakeSubImage(std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, ImageHandle source);
// Frees a handle and its table place; a sub-image's source stays. 0 or -1.
std::int32_t ReleaseImage(ImageHandle image);
// Draws the image 1:1 with its top-left at (x, y), clipped to the screen;
// with transparent set, colour-key pixels are skipped. 0, or -1 for a bad handle.
std::int32_t DrawImage(std::int32_t x, std::int32_t y, ImageHandle image,
                       std::int32_t transparent);

// --- drawing -----------------------------------------------------------
// Fills the draw target with black. 0.
std::int32_t ClearDrawTarget();
// Sets one pixel (nothing off screen). 0.
std::int32_t DrawDot(std::int32_t x, std::int32_t y, Colour colour);
// Outline (fill 0) or filled (fill 1) rectangle; x2 and y2 are exclusive. 0.
std::int32_t DrawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           Colour colour, std::int32_t fill);
// Outline (fill 0) or filled (fill 1) ellipse by centre and radii. 0.
std::int32_t DrawEllipse(std::int32_t cx, std::int32_t cy, std::int32_t rx, std::int32_t ry,
                         Colour colour, std::int32_t fill);

// --- text --------------------------------------------------------------
// Draws Shift-JIS text in the default font (monospaced Japanese gothic,
// 16 pixels high, weight 600, no anti-aliasing) with its top-left at
// (x, y). 0 or -1.
std::int32_t DrawTextAt(std::int32_t x, std::int32_t y, const char* text, Colour colour);
// Formats with printf conventions, then draws like DrawTextAt. 0 or -1.
std::int32_t DrawTextFormatted(std::int32_t x, std::int32_t y, Colour colour, const char* format,
                               ...) __attribute__((format(printf, 4, 5)));

// --- present -----------------------------------------------------------
// Shows the back buffer on the next beat of 1/60 s: the display's retrace
// where it keeps that beat, else the clock. 0.
std::int32_t PresentFrame();

// --- sound -------------------------------------------------------------
// Loads a WAV file wholly into memory with `buffers` playback buffers of its
// own (1 to 64; others are taken as the nearest); -1 on failure, with one
// line on stderr naming the file and the reason.
SoundHandle LoadSoundFile(const char* name, std::int32_t buffers);
// Plays the sound once from the start on its next buffer in turn,
// restarting that buffer if it still plays. 0, or -1 for a bad handle.
std::int32_t StartSound(SoundHandle sound, std::int32_t playType, std::int32_t fromStart);
// 1 if any of the sound's buffers plays, 0 if none, -1 for a bad handle.
std::int32_t IsSoundPlaying(SoundHandle sound);

// --- input -------------------------------------------------------------
// The pointer in 1280 x 800 screen pixels as of the last PumpMessages, not
// clamped (the letterbox bars read outside the screen). 0.
std::int32_t ReadMousePosition(std::int32_t* x, std::int32_t* y);
// Moves the pointer, clamped to 0..1280 and 0..800 inclusive. 0.
std::int32_t MoveMouseTo(std::int32_t x, std::int32_t y);
// Mask of the mouse buttons held as of the last PumpMessages; bit 0
// (KIT_LEFT_BUTTON) is the left.
std::int32_t ReadMouseButtons();
// 1 if the key was held as of the last PumpMessages, else 0; key code 1
// (KIT_KEY_ESCAPE) is Escape.
std::int32_t IsKeyHeld(std::int32_t keyCode);

// --- time and chance ---------------------------------------------------
// The system's millisecond counter (its uptime) masked to 31 bits
// (0 .. 2^31 - 1, then 0 again, every 24.8 days).
std::int32_t ReadMilliseconds();
// Uniform integer 0..max inclusive from the kit's one MT19937 generator;
// each call takes exactly one draw. A negative max gives 0 (still one draw).
std::int32_t RandomUpTo(std::int32_t max);
