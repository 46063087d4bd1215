// Menu geometry from the interface font's measures: bar items side by side, popup items one below the
// other, separators thin, the popup as wide as its widest label and accelerator text.
#include "platform/menu_layout.h"

#include <algorithm>

#include "platform/text.h"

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

int32_t item_at(const std::vector<RECT>& items, POINT point) {
    for (size_t i = 0; i < items.size(); ++i) {
        const RECT& r = items[i];
        if (point.X >= r.left && point.X < r.right && point.Y >= r.top && point.Y < r.bottom) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

}  // namespace platform
