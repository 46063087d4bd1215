// Image buttons: child windows of the "IMAGEBUTTON" class showing a normal, hover or pressed bitmap,
// shaped by the normal bitmap's non-magenta pixels, reporting a click to their parent.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace corvel {

// What a button takes off the position it is created at, on creation: the share of its parent's window
// rectangle that a Windows frame and caption would add. A host that wants a button at a point of the
// parent's client area creates it at that point plus this, from the parent's outer corner.
constexpr platform::POINT image_button_allowance = {3, 19};

platform::LRESULT HOVERBUTTONHANDLER(platform::HWND WND, int32_t IMSG, platform::WPARAM WPARAM,
                                     platform::LPARAM LPARAM);

}  // namespace corvel
