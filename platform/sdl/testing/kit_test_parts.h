// The kit's inner parts that tests and fuzzers check on their own, apart
// from the flat interface: the letterbox geometry, the frame conversion
// and scaler, the PNG decoder, the sample decode (with the mixer's
// opening), the emboldening and the Shift-JIS conversion. The kit's other
// headers stay inside it; these are reached from here by their place in
// the kit, so that a test names no internal folder itself. The present's
// tests also write the back buffer and send events to the window directly.
#pragma once

#include "../base/back_buffer.h"
#include "../base/kit_state.h"
#include "../display/frame_convert.h"
#include "../display/letterbox.h"
#include "../display/picture_scaler.h"
#include "../images/png_decode.h"
#include "../sound/kit_sound.h"
#include "../sound/sample_decode.h"
#include "../text/ink_embolden.h"
#include "../text/sjis_text.h"
