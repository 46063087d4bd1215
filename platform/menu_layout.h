// Where a menu's items lie: across the menu bar's strip, or down a popup menu with its columns for the
// check mark, the label, the accelerator text and the sub-menu arrow.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/menu_table.h"
#include "platform/types.h"

namespace platform {

// The height of the strip a menu bar takes above the client area.
constexpr int32_t kMenuStripHeight = 20;

// Popup geometry: the raised frame, and the columns inside it.
constexpr int32_t kPopupBorder = 3;
constexpr int32_t kCheckColumn = 20;  // left of the label: the check mark
constexpr int32_t kArrowColumn = 18;  // right of the accelerator: the sub-menu arrow

// Each bar item's rectangle in the bar's coordinates (a null menu has none).
std::vector<RECT> bar_item_rects(const Menu* menu);

struct PopupLayout {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<RECT> items;  // in the popup's coordinates
};
PopupLayout popup_layout(const Menu& menu);

// The index of the rectangle holding the point, or -1.
int32_t item_at(const std::vector<RECT>& items, POINT point);

}  // namespace platform
