// The back buffer put on screen at the window's real size: straight into
// the window's surface where the software renderer allows it, otherwise
// through the screen texture. Only what changed since the last present is
// scaled and sent, except after the window was exposed or made again.
#pragma once

#include <SDL_events.h>
#include <SDL_rect.h>

#include <vector>

namespace kit {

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
// Drops what the upload keeps between frames.
void ResetUpload();

} // namespace kit
