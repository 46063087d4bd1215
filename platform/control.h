// What a child window knows of itself as a control of its parent.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform {

// The control identifier a child window was created with (the menu argument); 0 for a top-level window
// or a dead handle.
int32_t get_dlg_ctrl_id(HWND window);

}  // namespace platform
