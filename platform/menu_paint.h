// Menus painted into pixel surfaces in the classic Windows look.
#pragma once

#include <cstdint>

#include "platform/menu_table.h"
#include "platform/surface.h"

namespace platform {

// The whole bar strip: menu background, the items' labels, the highlighted one (-1: none) in the
// highlight colour with white text. A null menu paints an empty strip.
void paint_menu_bar(PixelSurface& surface, const Menu* menu, int32_t highlighted);
// The whole popup: raised frame, items with check marks, labels with their mnemonics underlined,
// right-aligned accelerator texts and sub-menu arrows, etched separators, grey text for disabled items.
void paint_popup_menu(PixelSurface& surface, const Menu& menu, int32_t highlighted);

}  // namespace platform
