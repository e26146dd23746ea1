// What the kit's start gives the rest of the kit: whether StartKit has
// succeeded and EndKit not yet been called.
#pragma once

namespace kit {

bool KitStarted();

} // namespace kit
