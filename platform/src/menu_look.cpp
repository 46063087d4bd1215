// Menu geometry and painting: bar items side by side, popup items one below the other, separators thin,
// the popup as wide as its widest label and accelerator text; the classic look's system colours, text
// from the interface font with the mnemonic underlined, and the small marks (check, sub-menu arrow,
// etched separator, raised frame) drawn by pixel.
#include "platform/src/menu_look.h"

#include <algorithm>
#include <string>

#include "platform/src/gdi_text.h"
#include "platform/src/win_table.h"
#include "platform/sys.h"

namespace platform {
namespace {

constexpr int32_t kBarItemPadding = 7;  // each side of a bar item's text
constexpr int32_t kBarSeparatorWidth = 6;
constexpr int32_t kItemPadding = 6;  // above and below a popup item's text together
constexpr int32_t kMinItemHeight = 18;
constexpr int32_t kSeparatorHeight = 9;
constexpr int32_t kAcceleratorGap = 18;  // between the longest label and the accelerator texts
constexpr int32_t kMinLabelWidth = 40;

int32_t item_height() {
    return std::max(kMinItemHeight, text_line_height() + kItemPadding);
}

// The check mark, 7 by 7, as rows of columns (one bit per column, the leftmost bit first).
constexpr uint8_t kCheckMark[7] = {0x02, 0x06, 0x8E, 0xDC, 0xF8, 0x70, 0x20};
constexpr int32_t kMarkSize = 7;

uint32_t colour_of(int32_t index) {
    return surface_colour(get_sys_color(index));
}

void fill_pixel(PixelSurface& surface, int32_t x, int32_t y, uint32_t colour) {
    surface.fill(RECT{x, y, x + 1, y + 1}, colour);
}

void check_mark(PixelSurface& surface, int32_t left, int32_t top, uint32_t colour) {
    for (int32_t row = 0; row < kMarkSize; ++row) {
        for (int32_t column = 0; column < kMarkSize; ++column) {
            if (kCheckMark[row] & (0x80 >> column)) fill_pixel(surface, left + column, top + row, colour);
        }
    }
}

// A triangle pointing right, 4 pixels wide and 7 high.
void submenu_arrow(PixelSurface& surface, int32_t left, int32_t top, uint32_t colour) {
    for (int32_t column = 0; column < 4; ++column) {
        surface.fill(RECT{left + column, top + column, left + column + 1, top + kMarkSize - column}, colour);
    }
}

// A label with its top-left at (x, y) and its mnemonic underlined below the baseline.
void draw_label(PixelSurface& surface, int32_t x, int32_t y, const MenuLabel& label, uint32_t colour,
                const RECT& clip) {
    draw_text(surface, x, y, label.text, colour, clip);
    if (label.mnemonic < 0) return;
    const size_t at = static_cast<size_t>(label.mnemonic);
    const int32_t start = x + text_width(label.text.substr(0, at));
    const int32_t end = x + text_width(label.text.substr(0, at + 1));
    const int32_t line = y + text_ascent() + 1;
    const RECT underline{std::max(start, clip.left), line, std::min(end, clip.right), line + 1};
    if (line >= clip.top && line < clip.bottom) surface.fill(underline, colour);
}

uint32_t ink_of(const MenuItem& item, bool highlighted) {
    if (!item.enabled()) return colour_of(COLOR_GRAYTEXT);
    return colour_of(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
}

int32_t text_top_in(const RECT& box) {
    return box.top + (height_of(box) - text_line_height()) / 2;
}

// An etched line across the middle of the box: shadow above highlight.
void etched_separator(PixelSurface& surface, const RECT& box) {
    const int32_t y = box.top + height_of(box) / 2 - 1;
    surface.fill(RECT{box.left + 1, y, box.right - 1, y + 1}, colour_of(COLOR_BTNSHADOW));
    surface.fill(RECT{box.left + 1, y + 1, box.right - 1, y + 2}, colour_of(COLOR_BTNHIGHLIGHT));
}

void popup_item(PixelSurface& surface, const MenuItem& item, const RECT& box, bool highlighted) {
    if (item.separator()) {
        etched_separator(surface, box);
        return;
    }
    if (highlighted) surface.fill(box, colour_of(COLOR_HIGHLIGHT));
    const uint32_t ink = ink_of(item, highlighted);
    const MenuLabel label = parse_menu_text(item.text);
    const int32_t text_top = text_top_in(box);
    const int32_t mark_top = box.top + (height_of(box) - kMarkSize) / 2;
    if (item.checked()) check_mark(surface, box.left + (kCheckColumn - kMarkSize) / 2, mark_top, ink);
    const int32_t accelerator_right = box.right - kArrowColumn;
    draw_label(surface, box.left + kCheckColumn, text_top, label, ink,
               RECT{box.left, box.top, accelerator_right, box.bottom});
    draw_text(surface, accelerator_right - text_width(label.accelerator), text_top, label.accelerator, ink, box);
    if (item.has_submenu()) submenu_arrow(surface, box.right - kArrowColumn + 7, mark_top, ink);
}

// The classic raised frame: light outer top-left, dark outer bottom-right, and inside them the
// highlight and the shadow.
void raised_frame(PixelSurface& surface) {
    const int32_t w = surface.width;
    const int32_t h = surface.height;
    const auto edges = [&](int32_t inset, int32_t top_left, int32_t bottom_right) {
        surface.fill(RECT{inset, inset, w - inset, inset + 1}, colour_of(top_left));
        surface.fill(RECT{inset, inset, inset + 1, h - inset}, colour_of(top_left));
        surface.fill(RECT{inset, h - inset - 1, w - inset, h - inset}, colour_of(bottom_right));
        surface.fill(RECT{w - inset - 1, inset, w - inset, h - inset}, colour_of(bottom_right));
    };
    edges(0, COLOR_BTNFACE, COLOR_3DDKSHADOW);
    edges(1, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

}  // namespace

std::vector<RECT> bar_item_rects(const Menu* menu) {
    std::vector<RECT> rects;
    if (!menu) return rects;
    int32_t left = 0;
    for (const MenuItem& item : menu->items) {
        const int32_t width =
            item.separator() ? kBarSeparatorWidth : text_width(parse_menu_text(item.text).text) + 2 * kBarItemPadding;
        rects.push_back(RECT{left, 0, left + width, kMenuStripHeight});
        left += width;
    }
    return rects;
}

PopupLayout popup_layout(const Menu& menu) {
    PopupLayout layout;
    int32_t label_width = kMinLabelWidth;
    int32_t accelerator_width = 0;
    for (const MenuItem& item : menu.items) {
        if (item.separator()) continue;
        const MenuLabel label = parse_menu_text(item.text);
        label_width = std::max(label_width, text_width(label.text));
        accelerator_width = std::max(accelerator_width, text_width(label.accelerator));
    }
    if (accelerator_width > 0) accelerator_width += kAcceleratorGap;
    layout.width = 2 * kPopupBorder + kCheckColumn + label_width + accelerator_width + kArrowColumn;
    int32_t top = kPopupBorder;
    for (const MenuItem& item : menu.items) {
        const int32_t height = item.separator() ? kSeparatorHeight : item_height();
        layout.items.push_back(RECT{kPopupBorder, top, layout.width - kPopupBorder, top + height});
        top += height;
    }
    layout.height = top + kPopupBorder;
    return layout;
}

int32_t item_at(const Menu* menu, const std::vector<RECT>& items, POINT point) {
    if (!menu) return -1;
    for (size_t i = 0; i < items.size() && i < menu->items.size(); ++i) {
        if (contains(items[i], point)) return menu->items[i].separator() ? -1 : static_cast<int32_t>(i);
    }
    return -1;
}

void paint_menu_bar(PixelSurface& surface, const Menu* menu, int32_t highlighted) {
    surface.fill(RECT{0, 0, surface.width, surface.height}, colour_of(COLOR_MENU));
    if (!menu) return;
    const std::vector<RECT> rects = bar_item_rects(menu);
    for (size_t i = 0; i < rects.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.separator()) continue;
        const RECT& box = rects[i];
        const bool lit = static_cast<int32_t>(i) == highlighted;
        if (lit) surface.fill(box, colour_of(COLOR_HIGHLIGHT));
        const MenuLabel label = parse_menu_text(item.text);
        const int32_t left = box.left + (width_of(box) - text_width(label.text)) / 2;
        draw_label(surface, left, text_top_in(box), label, ink_of(item, lit), box);
    }
}

void paint_popup_menu(PixelSurface& surface, const Menu& menu, int32_t highlighted) {
    surface.fill(RECT{0, 0, surface.width, surface.height}, colour_of(COLOR_MENU));
    raised_frame(surface);
    const PopupLayout layout = popup_layout(menu);
    for (size_t i = 0; i < layout.items.size(); ++i) {
        popup_item(surface, menu.items[i], layout.items[i], static_cast<int32_t>(i) == highlighted);
    }
}

}  // namespace platform
