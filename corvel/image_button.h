// Image buttons: child windows of the "IMAGEBUTTON" class showing a normal, hover or pressed bitmap,
// shaped by the normal bitmap's non-magenta pixels, reporting a click to their parent.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace corvel {

platform::LRESULT HOVERBUTTONHANDLER(platform::HWND WND, int32_t IMSG, platform::WPARAM WPARAM,
                                     platform::LPARAM LPARAM);

}  // namespace corvel
