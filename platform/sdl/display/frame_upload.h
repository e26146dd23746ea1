// The back buffer put on screen at the window's real size: straight into
// the window's surface where the software renderer allows it, otherwise
// through the screen texture.
#pragma once

namespace kit {

// Fits the letterbox to the renderer's present output size; a no-op while
// that size stays the same.
void RefreshLetterbox();
// Uploads the frame; true when it went straight into the window's surface
// (show it with SDL_UpdateWindowSurface), false when it was drawn with the
// renderer (show it with SDL_RenderPresent).
bool UploadFrame();
// Drops what the upload keeps between frames.
void ResetUpload();

} // namespace kit
