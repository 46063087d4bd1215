// The keyboard in menus: arrows, Return, Escape and mnemonics in menu mode, and the default processing
// of the system keys that enters it (a lone Alt press, F10, Alt with a letter), as on Windows.
#include <vector>

#include "platform/queue.h"
#include "platform/src/menu_hooks.h"
#include "platform/src/menu_mode.h"
#include "platform/src/menu_objects.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {
namespace {

size_t innermost() {
    return menu_mode().open.levels.size() - 1;
}

// Along the bar to the next item, its popup opened with its first item selected when one was open.
void along_bar(int32_t direction) {
    const MenuMode& mode = menu_mode();
    const bool was_open = mode.open.levels.size() > 1;
    close_levels(1);
    select_item(0, mode.next_selectable(0, mode.open.levels[0].selected, direction));
    if (was_open) open_selected(0, true);
}

// The selected item taken: a sub-menu opens with its first item selected, a command is chosen.
void take_selected(size_t level) {
    const MenuMode& mode = menu_mode();
    const MenuItem* item = mode.selected(level);
    if (!item) return;
    if (item->has_submenu()) {
        open_selected(level, true);
    } else {
        choose(level, mode.open.levels[level].selected);
    }
}

void escape() {
    if (menu_mode().open.levels.size() == 1) {
        end_menu_mode();
    } else {
        close_levels(innermost());  // one level at a time; from the bar's popup back to the bar
    }
}

void arrow(int32_t key) {
    const MenuMode& mode = menu_mode();
    const size_t level = innermost();
    const int32_t selected = mode.open.levels[level].selected;
    const bool submenu = level > 0 && !mode.is_bar(level - 1);
    switch (key) {
        case VK_LEFT:
            if (mode.is_bar(level)) {
                select_item(0, mode.next_selectable(0, selected, -1));
            } else if (submenu) {
                close_levels(level);
            } else if (mode.is_bar(0)) {
                along_bar(-1);
            }
            return;
        case VK_RIGHT:
            if (mode.is_bar(level)) {
                select_item(0, mode.next_selectable(0, selected, 1));
            } else if (!open_selected(level, true) && mode.is_bar(0)) {
                along_bar(1);
            }
            return;
        default:
            if (mode.is_bar(level)) {
                open_selected(0, true);
            } else {
                select_item(level, mode.next_selectable(level, selected, key == VK_DOWN ? 1 : -1));
            }
            return;
    }
}

void key_down(int32_t key) {
    switch (key) {
        case VK_ESCAPE:
            escape();
            return;
        case VK_F10:
            end_menu_mode();
            return;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            arrow(key);
            return;
        case VK_RETURN:
            take_selected(innermost());
            return;
        default:
            return;
    }
}

// A mnemonic typed at a level: the one item that has it is taken; among several, the next is selected.
bool mnemonic(size_t level, uint8_t character) {
    const MenuMode& mode = menu_mode();
    const uint8_t key = mnemonic_key(character);
    const Menu* menu = find_menu(mode.open.levels[level].menu);
    if (!menu || !key) return false;
    std::vector<int32_t> matches;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        if (item_mnemonic(menu->items[i]) == key) matches.push_back(static_cast<int32_t>(i));
    }
    if (matches.empty()) return false;
    if (matches.size() > 1) {
        const int32_t selected = mode.open.levels[level].selected;
        int32_t next = matches.front();
        for (int32_t match : matches) {
            if (match > selected) {
                next = match;
                break;
            }
        }
        select_item(level, next);
        return true;
    }
    close_levels(level + 1);
    select_item(level, matches.front());
    take_selected(level);
    return true;
}

// WM_SYSCOMMAND SC_KEYMENU: the bar in keyboard mode (its first item selected), or with a character,
// the bar item with that mnemonic taken. In menu mode already, it leaves it.
void key_menu(HWND top, uint8_t character) {
    const Window* window = find_window(top);
    if (!window || !window->menu_bar) return;
    const MenuMode& mode = menu_mode();
    if (mode.active()) {
        end_menu_mode();
        return;
    }
    start_bar_mode(top, -1);
    if (!mode.active()) return;
    if (character == 0) {
        select_item(0, mode.next_selectable(0, -1, 1));
        if (mode.open.levels[0].selected < 0) end_menu_mode();
    } else if (!mnemonic(0, character)) {
        end_menu_mode();
    }
}

}  // namespace

void menu_key(int32_t message, WPARAM wparam, LPARAM) {
    MenuMode& mode = menu_mode();
    if (!mode.active()) return;
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (wparam == VK_MENU) {
                mode.open.alt_pressed = true;
                return;
            }
            mode.open.alt_pressed = false;
            key_down(wparam);
            return;
        case WM_SYSKEYUP:
            // Alt pressed and released alone in menu mode leaves it, as it entered.
            if (wparam == VK_MENU && mode.open.alt_pressed) end_menu_mode();
            return;
        case WM_CHAR:
        case WM_SYSCHAR:
            mnemonic(innermost(), static_cast<uint8_t>(wparam));
            return;
        default:
            return;
    }
}

bool menu_default_processing(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    const HWND top = top_level_of(window);
    MenuMode& mode = menu_mode();
    switch (message) {
        case WM_SYSKEYDOWN:
            mode.alt_watch = wparam == VK_MENU ? top : 0;
            return false;
        case WM_KEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            mode.alt_watch = 0;
            return false;
        case WM_SYSKEYUP: {
            const bool lone_alt = wparam == VK_MENU && mode.alt_watch == top;
            if (wparam == VK_MENU) mode.alt_watch = 0;
            if (!lone_alt && wparam != VK_F10) return false;
            send_message(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
            return true;
        }
        case WM_SYSCHAR:
            if (!(static_cast<uint32_t>(lparam) & kKeyAltHeld)) return false;
            send_message(top, WM_SYSCOMMAND, SC_KEYMENU, wparam & 0xFF);
            return true;
        case WM_SYSCOMMAND:
            if ((wparam & 0xFFF0) != SC_KEYMENU) return false;
            key_menu(top, static_cast<uint8_t>(lparam));
            return true;
        case WM_ACTIVATE:
            // Another window has the keyboard: an Alt held here is released there, and menus close.
            if ((wparam & 0xFFFF) != WA_INACTIVE) return false;
            if (mode.open.top == top) end_menu_mode();
            menu_pointer_left(top);
            mode.alt_watch = 0;
            return false;
        case WM_MOUSEMOVE:
            // Menu windows keep their motion from default processing: this is another window, so the
            // pointer has left the bar.
            menu_pointer_left(top);
            return false;
        default:
            return false;
    }
}

}  // namespace platform
