// The back buffer put on screen at the window's real size: straight into
// the window's surface where the software renderer allows it, otherwise
// through the screen texture.
#pragma once

#include "letterbox.h"

#include <cstdint>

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
// (show it with SDL_UpdateWindowSurface), false when it was drawn with the
// renderer (show it with SDL_RenderPresent).
bool UploadFrame();
// Drops what the upload keeps between frames; CloseDisplay calls it.
void ResetUpload();

} // namespace kit
