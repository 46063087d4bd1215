// How a menu looks: where its items lie (across the menu bar's strip, or down a popup menu with its
// columns for the check mark, the label, the accelerator text and the sub-menu arrow), and its painting
// into a pixel surface in the classic Windows look.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/src/menu_objects.h"
#include "platform/src/win_surface.h"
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

// The item of `menu` whose rectangle (in `items`) holds the point; -1 for none, and for a separator,
// which the pointer can never select.
int32_t item_at(const Menu* menu, const std::vector<RECT>& items, POINT point);

// The whole bar strip: menu background, the items' labels, the highlighted one (-1: none) in the
// highlight colour with white text. A null menu paints an empty strip.
void paint_menu_bar(PixelSurface& surface, const Menu* menu, int32_t highlighted);
// The whole popup: raised frame, items with check marks, labels with their mnemonics underlined,
// right-aligned accelerator texts and sub-menu arrows, etched separators, grey text for disabled items.
void paint_popup_menu(PixelSurface& surface, const Menu& menu, int32_t highlighted);

}  // namespace platform
