// Menu mode: entering it for a bar or a popup, the levels of open popups, selection, choosing (a
// WM_COMMAND posted to the owner), leaving it, and the readdressing of the thread's input meanwhile.
#include "platform/menu_tracking.h"

#include "platform/menu.h"
#include "platform/menu_hooks.h"
#include "platform/menu_layout.h"
#include "platform/menu_table.h"
#include "platform/menu_windows.h"
#include "platform/queue.h"
#include "platform/window.h"
#include "platform/window_table.h"

namespace platform {
namespace {

// The message number of a button release to drop, set by swallow_release; route_menu_input clears
// it when it drops that release or when any new press arrives, so a stale value cannot eat a
// later, unrelated release.
int32_t swallowed = 0;  // the button release to drop, 0: none

// Whether the level's window is the bar (the bar is never destroyed with menu mode).
bool is_bar_level(const MenuTracking& state, size_t level) {
    // Only level 0 can be the bar, and only in a mode begun from the bar; in popup-only mode level
    // 0 is a popup and is destroyed like the rest.
    return state.bar && level == 0;
}

// Leaves whatever menu mode there is and starts a fresh one.
void begin(HWND owner, HWND top, bool bar) {
    // Ending first destroys the old popups and releases their capture before the state is
    // overwritten; the hover highlight is cleared so it cannot show beside a tracked selection.
    end_tracking();
    MenuTracking& state = tracking();
    state.owner = owner;
    state.top = top;
    state.bar = bar;
    clear_bar_hover();
}

// Null for a dead menu or an index out of range, -1 included, so callers turn any unusable index
// into "no item".
const MenuItem* item_of(const MenuLevel& level, int32_t item) {
    const Menu* menu = find_menu(level.menu);
    if (!menu || item < 0 || static_cast<size_t>(item) >= menu->items.size()) return nullptr;
    return &menu->items[static_cast<size_t>(item)];
}

bool is_mouse_message(uint32_t message) {
    return message >= static_cast<uint32_t>(WM_MOUSEMOVE) && message <= static_cast<uint32_t>(WM_MBUTTONUP);
}

bool is_key_message(uint32_t message) {
    return message >= static_cast<uint32_t>(WM_KEYDOWN) && message <= static_cast<uint32_t>(WM_SYSCHAR);
}

bool is_button_press(uint32_t message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

}  // namespace

MenuTracking& tracking() {
    // Allocated and never freed, so the state stays usable even while statics are being destroyed.
    static auto* instance = new MenuTracking;
    return *instance;
}

void start_bar_tracking(HWND top, int32_t item) {
    const Window* window = find_window(top);
    if (!window || !window->menu_bar) return;
    // Copied out of the record before begin, which may destroy windows while ending an older mode.
    const MenuLevel bar{window->menu, window->menu_bar, -1};
    begin(top, top, true);
    tracking().levels.push_back(bar);
    // With capture on the bar, pointer input anywhere reaches the bar window's procedure; an
    // unusable item leaves nothing selected.
    set_capture(bar.window);
    select_item(0, item);
}

void start_popup_tracking(HWND owner, HMENU menu, POINT at, uint32_t flags) {
    const HWND top = top_level_of(owner);
    begin(owner, top, false);
    const HWND window = open_popup_window(top, menu, at, flags, nullptr);
    // begin has already ended the old mode, so a popup that fails to open leaves menu mode
    // inactive.
    if (!window) return;
    MenuTracking& state = tracking();
    state.right_button_chooses = (flags & TPM_RIGHTBUTTON) != 0;
    state.levels.push_back(MenuLevel{menu, window, -1});
    set_capture(window);
    repaint_menu_window(window);
}

void end_tracking() {
    MenuTracking& state = tracking();
    if (!state.active()) return;
    // Taken out first: destroying a popup reports back here, and must find nothing left to close.
    const std::vector<MenuLevel> levels = std::move(state.levels);
    const bool bar = state.bar;
    state = MenuTracking{};
    const HWND capture = get_capture();
    for (const MenuLevel& level : levels) {
        // Capture is released only when a menu window holds it, so capture another window holds is
        // left alone.
        if (level.window == capture) release_capture();
    }
    // Innermost popups go first; the bar is only repainted, and with the state cleared and the
    // hover cleared by begin, it now shows no highlight.
    for (size_t i = levels.size(); i-- > 0;) {
        if (bar && i == 0) {
            repaint_menu_window(levels[i].window);
        } else {
            destroy_window(levels[i].window);
        }
    }
}

void close_levels(size_t keep) {
    MenuTracking& state = tracking();
    while (state.levels.size() > keep) {
        const HWND window = state.levels.back().window;
        // Popped before the destroy, so the WM_DESTROY that reaches menu_window_destroyed finds no
        // level for the window and does not end menu mode.
        state.levels.pop_back();
        destroy_window(window);
    }
}

void select_item(size_t level, int32_t item) {
    MenuTracking& state = tracking();
    if (level >= state.levels.size()) return;
    state.levels[level].selected = item_of(state.levels[level], item) ? item : -1;
    repaint_menu_window(state.levels[level].window);
}

bool open_selected(size_t level, bool select_first) {
    MenuTracking& state = tracking();
    if (level >= state.levels.size()) return false;
    // A copy, since close_levels and push_back change the vector.
    const MenuLevel from = state.levels[level];
    const MenuItem* item = item_of(from, from.selected);
    if (!item || !item->has_submenu() || !item->enabled() || !find_menu(item->submenu)) return false;
    const HMENU submenu = item->submenu;
    close_levels(level + 1);
    // The item's box in the top-level window's client coordinates; a bar item spanning x 40..80 in
    // the bar at y -20 gives {40,-20,80,0}, so its popup opens at (40,0), just below the strip.
    const RECT box = item_rects_in_top(from)[static_cast<size_t>(from.selected)];
    HWND window = 0;
    if (is_bar_level(state, level)) {
        window = open_popup_window(state.top, submenu, POINT{box.left, box.bottom}, TPM_LEFTALIGN, nullptr);
    } else if (const Window* parent = find_window(from.window)) {
        // Beside the item, the frames overlapping so the first items line up; left of it when the
        // window has no room on the right.
        const RECT beside{parent->rect.left + kPopupBorder, parent->rect.top, parent->rect.right, parent->rect.bottom};
        // With the parent popup's right edge at 200, the sub-menu starts at x 197, and its top
        // lies one border above the item so its first item lines up; flipped left, it ends at the
        // parent's left plus the border.
        window = open_popup_window(state.top, submenu, POINT{parent->rect.right - kPopupBorder, box.top - kPopupBorder},
                                   TPM_LEFTALIGN, &beside);
    }
    if (!window) return false;
    state.levels.push_back(MenuLevel{submenu, window, -1});
    if (select_first) state.levels.back().selected = next_selectable(state.levels.size() - 1, -1, 1);
    repaint_menu_window(window);
    return true;
}

void choose(size_t level, int32_t item) {
    MenuTracking& state = tracking();
    if (level >= state.levels.size()) return;
    const MenuItem* entry = item_of(state.levels[level], item);
    if (!entry || entry->separator() || !entry->enabled() || entry->has_submenu()) return;
    const HWND owner = state.owner;
    const uint32_t id = entry->id;
    // Owner and id are taken before end_tracking resets the state; only the id's low 16 bits reach
    // wParam.
    end_tracking();
    post_message(owner, WM_COMMAND, static_cast<WPARAM>(id & 0xFFFFu), 0);
}

int32_t highlighted_item(HWND menu_window) {
    const int32_t level = level_of(menu_window);
    // A tracked level's selection wins; otherwise the bar's hover.
    if (level >= 0) return tracking().levels[static_cast<size_t>(level)].selected;
    return bar_hover(menu_window);
}

int32_t level_of(HWND menu_window) {
    const std::vector<MenuLevel>& levels = tracking().levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (menu_window && levels[i].window == menu_window) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t next_selectable(size_t level, int32_t from, int32_t direction) {
    const MenuTracking& state = tracking();
    if (level >= state.levels.size()) return -1;
    const Menu* menu = find_menu(state.levels[level].menu);
    const int32_t count = menu ? static_cast<int32_t>(menu->items.size()) : 0;
    if (count == 0) return -1;
    // Starting just outside the list makes the first step land on item 0 going forward, or on the
    // last going back.
    const int32_t start = from >= 0 ? from : (direction > 0 ? -1 : count);
    for (int32_t step = 1; step <= count; ++step) {
        // The double modulo keeps negative values in range: with 5 items, from 0 going back gives
        // ((-1 % 5) + 5) % 5 = 4; count steps reach every item once, `from` itself last.
        const int32_t index = ((start + direction * step) % count + count) % count;
        if (!menu->items[static_cast<size_t>(index)].separator()) return index;
    }
    return -1;
}

void swallow_release(int32_t message) {
    swallowed = message;
}

// False drops the message; anything but mouse or key input passes unchanged.
bool route_menu_input(MSG& msg) {
    const bool mouse = is_mouse_message(msg.message);
    if (!mouse && !is_key_message(msg.message)) return true;
    if (swallowed && msg.message == static_cast<uint32_t>(swallowed)) {
        swallowed = 0;
        return false;
    }
    if (is_button_press(msg.message)) swallowed = 0;
    const MenuTracking& state = tracking();
    // Key releases and input already addressed to a menu window go on as they are.
    if (!state.active() || msg.message == static_cast<uint32_t>(WM_KEYUP) || level_of(msg.hwnd) >= 0) return true;
    const HWND root = state.levels[0].window;
    if (mouse) {
        POINT origin{0, 0};
        client_to_screen(root, &origin);
        // The position is recomputed from the screen point: with the root's client origin at
        // (100,80), a pointer at (130,95) becomes (30,15).
        msg.lParam = MAKELPARAM(msg.pt.X - origin.X, msg.pt.Y - origin.Y);
    }
    msg.hwnd = root;
    return true;
}

void menu_destroyed(HMENU menu) {
    for (const MenuLevel& level : tracking().levels) {
        if (level.menu == menu) {
            end_tracking();
            return;
        }
    }
}

void menu_window_destroyed(HWND window) {
    if (level_of(window) >= 0) end_tracking();
}

int32_t track_popup_menu(HMENU menu, uint32_t flags, int32_t x, int32_t y, int32_t, HWND owner, const RECT*) {
    if (flags & TPM_RETURNCMD) return 0;
    const Window* top = find_window(top_level_of(owner));
    if (!find_menu(menu) || !top) return 0;
    // The screen point is made relative to the top-level window's rect; 1 only when a popup
    // actually opened.
    start_popup_tracking(owner, menu, POINT{x - top->rect.left, y - top->rect.top}, flags);
    return tracking().active() ? 1 : 0;
}

}  // namespace platform
