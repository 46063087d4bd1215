// Where the pointer is as the layer knows it, for get_cursor_pos: told by the events, by the layer's own
// warps and by the system's global reading whenever that reading changes.
#pragma once

#include "platform/types.h"

namespace platform {

// An event in one of the layer's windows put the pointer at this screen position.
void pointer_seen(POINT screen);

}  // namespace platform
