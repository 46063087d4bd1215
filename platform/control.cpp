// Control identifiers of child windows, read from the window records.
#include "platform/control.h"

#include "platform/window_table.h"

namespace platform {

int32_t get_dlg_ctrl_id(HWND window) {
    const Window* record = find_window(window);
    return record && record->parent ? record->id : 0;
}

}  // namespace platform
