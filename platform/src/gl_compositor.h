// Child windows seen: drawn over their top-level window's GL frame just before it is presented.
#pragma once

#include "platform/types.h"

namespace platform {

// Draws the visible child windows of a top-level window (recursively; later children above earlier
// ones), each clipped to its window region and to its parent's shown area, over the frame of the current
// context. The client area lies below the menu strip, if there is one; menu windows (the bar, popups)
// may show anywhere in the drawable, the strip included. Does nothing, and makes no GL call, without a
// visible child or when the current context is not the layer's drawing into this window.
void composite_children(HWND top);

}  // namespace platform
