// Menu objects: the handle table, appending items, check and enable states, destruction with the
// sub-menus a menu owns, and item texts taken apart ("&" mnemonic marks, the tab before the accelerator
// text, Windows-1252 letters folded to upper case so that a mnemonic matches either case).
#include "platform/src/menu_objects.h"

#include <memory>

#include "platform/menu.h"
#include "platform/src/menu_mode.h"
#include "platform/src/vocabulary.h"

namespace platform {
namespace {

HandleTable<Menu, HandleKind::Menu>& menus() {
    return module_state<HandleTable<Menu, HandleKind::Menu>>();
}

// Whether `menu` is `inside` or lies somewhere below it.
bool contains(HMENU inside, HMENU menu) {
    if (inside == menu) return true;
    const Menu* record = find_menu(inside);
    if (!record) return false;
    for (const MenuItem& item : record->items) {
        if (item.has_submenu() && contains(item.submenu, menu)) return true;
    }
    return false;
}

// The item by position, or by command identifier searched depth first through the sub-menus.
MenuItem* find_item(HMENU menu, uint32_t item, uint32_t flags) {
    Menu* record = find_menu(menu);
    if (!record) return nullptr;
    if (flags & MF_BYPOSITION) return item < record->items.size() ? &record->items[item] : nullptr;
    for (MenuItem& entry : record->items) {
        if (entry.has_submenu()) {
            if (MenuItem* found = find_item(entry.submenu, item, flags)) return found;
        } else if (!entry.separator() && entry.id == item) {
            return &entry;
        }
    }
    return nullptr;
}

// Replaces the bits of `mask` in the item's flags; the previous bits, or -1 without an item.
int32_t change_flags(HMENU menu, uint32_t item, uint32_t flags, uint32_t mask) {
    MenuItem* entry = find_item(menu, item, flags);
    if (!entry) return -1;
    const uint32_t previous = entry->flags & mask;
    entry->flags = (entry->flags & ~mask) | (flags & mask);
    return static_cast<int32_t>(previous);
}

// Removes the "&" marks of a text; the index of the first marked character, or -1.
int32_t strip_marks(const std::string& raw, std::string& out) {
    int32_t mnemonic = -1;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        if (i + 1 >= raw.size()) break;  // a mark with nothing after it marks nothing
        if (raw[i + 1] == '&') {
            out += '&';
        } else if (mnemonic < 0) {
            mnemonic = static_cast<int32_t>(out.size());
            out += raw[i + 1];
        } else {
            out += raw[i + 1];
        }
        ++i;
    }
    return mnemonic;
}

}  // namespace

bool MenuItem::separator() const {
    return (flags & MF_SEPARATOR) != 0;
}

bool MenuItem::has_submenu() const {
    return (flags & MF_POPUP) != 0 && !separator();
}

bool MenuItem::enabled() const {
    return (flags & (MF_GRAYED | MF_DISABLED)) == 0;
}

bool MenuItem::checked() const {
    return (flags & MF_CHECKED) != 0;
}

Menu* find_menu(HMENU menu) {
    return menus().get(menu);
}

HMENU create_menu() {
    return menus().add(std::make_unique<Menu>());
}

// A popup is the same record as a bar: a menu becomes a bar by being shown in a window's strip.
HMENU create_popup_menu() {
    return create_menu();
}

int32_t append_menu(HMENU menu, uint32_t flags, uint32_t id_or_submenu, const char* text) {
    Menu* record = find_menu(menu);
    if (!record) return 0;
    MenuItem item;
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    if (item.separator()) {
        item.flags &= ~MF_POPUP;
        record->items.push_back(item);
        return 1;
    }
    if (!text) return 0;
    if (item.has_submenu()) {
        if (!find_menu(id_or_submenu) || contains(id_or_submenu, menu)) return 0;
        item.submenu = id_or_submenu;
    } else {
        item.id = id_or_submenu;
    }
    item.text = text;
    record->items.push_back(item);
    return 1;
}

int32_t check_menu_item(HMENU menu, uint32_t item, uint32_t flags) {
    return change_flags(menu, item, flags, MF_CHECKED);
}

int32_t enable_menu_item(HMENU menu, uint32_t item, uint32_t flags) {
    return change_flags(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

int32_t get_menu_state(HMENU menu, uint32_t item, uint32_t flags) {
    const MenuItem* entry = find_item(menu, item, flags);
    if (!entry) return -1;
    uint32_t state = entry->flags;
    if (entry->has_submenu()) {
        const Menu* submenu = find_menu(entry->submenu);
        const uint32_t count = submenu ? static_cast<uint32_t>(submenu->items.size()) : 0;
        state |= (count < 0xFF ? count : 0xFF) << 8;
    }
    return static_cast<int32_t>(state);
}

int32_t get_menu_item_count(HMENU menu) {
    const Menu* record = find_menu(menu);
    return record ? static_cast<int32_t>(record->items.size()) : -1;
}

HMENU get_sub_menu(HMENU menu, int32_t position) {
    const Menu* record = find_menu(menu);
    if (!record || position < 0 || static_cast<size_t>(position) >= record->items.size()) return 0;
    const MenuItem& item = record->items[static_cast<size_t>(position)];
    return item.has_submenu() ? item.submenu : 0;
}

int32_t destroy_menu(HMENU menu) {
    if (!find_menu(menu)) return 0;
    menu_destroyed(menu);
    // Taken out of the table first: a sub-menu that is somehow reached twice is then simply stale.
    const std::unique_ptr<Menu> record = menus().remove(menu);
    for (const MenuItem& item : record->items) {
        if (item.has_submenu()) destroy_menu(item.submenu);
    }
    return 1;
}

MenuLabel parse_menu_text(const std::string& raw) {
    MenuLabel label;
    const size_t tab = raw.find('\t');
    label.mnemonic = strip_marks(raw.substr(0, tab), label.text);
    if (tab != std::string::npos) strip_marks(raw.substr(tab + 1), label.accelerator);
    return label;
}

uint8_t mnemonic_key(uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
    // Latin-1 small letters sit 0x20 above their capitals, except the division sign and y-diaeresis.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<uint8_t>(c - 0x20);
    switch (c) {
        case 0x9A:  // s caron
        case 0x9C:  // oe
        case 0x9E:  // z caron
            return static_cast<uint8_t>(c - 0x10);
        case 0xFF:  // y diaeresis
            return 0x9F;
        default:
            return c;
    }
}

uint8_t item_mnemonic(const MenuItem& item) {
    if (item.separator()) return 0;
    const MenuLabel label = parse_menu_text(item.text);
    if (label.mnemonic < 0) return 0;
    return mnemonic_key(static_cast<uint8_t>(label.text[static_cast<size_t>(label.mnemonic)]));
}

}  // namespace platform
