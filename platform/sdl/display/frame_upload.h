// The back buffer put on screen at the window's real size: straight into
// the window's surface where the software renderer allows it, otherwise
// through the screen texture. Only what changed since the last present is
// scaled and sent, except after the window was exposed or made again.
#pragma once

#include "letterbox.h"

#include <SDL_events.h>
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

namespace kit {

// Once the screen texture is made in this format: what the upload keeps
// between frames set afresh, with the conversion table for a 32-bit
// format and the letterbox fitted to the renderer's output.
void StartUpload(std::uint32_t textureFormat, bool softwareRenderer);
// Where the picture lies in the output now, for the pointer; all zero
// without a display.
const Letterbox& CurrentLetterbox();
// Fits the letterbox to the renderer's present output size; a no-op while
// that size stays the same.
void RefreshLetterbox();
// Uploads the frame; true when it went straight into the window's surface
// (show it with ShowSurface), false when it was drawn with the renderer
// (show it with SDL_RenderPresent).
bool UploadFrame();
// Sends the parts of the window's surface that the last upload changed.
void ShowSurface();
// What ShowSurface sends for the last upload into the window's surface.
const std::vector<SDL_Rect>& SentRects();
// Notes the events after which the whole window must be sent again (an
// expose, a new size) or the texture filled again (a lost render device).
void WatchWindowEvent(const SDL_Event& event);
// Drops what the upload keeps between frames; CloseDisplay calls it.
void ResetUpload();

} // namespace kit
